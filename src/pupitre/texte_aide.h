// The Help window's text: the controls, the keys, breakpoints, step back and speed, the memory
// fill, the program files, the assembler's language and the instruction set. Shared by the
// window and the page.
#ifndef QUORVEL_TEXTE_AIDE_H
#define QUORVEL_TEXTE_AIDE_H

#include "interpreteur.h"

#include <string>
#include <vector>

// What each instruction does, in a few words, by instruction number.
extern const char* const effet_instruction[NB_INSTRUCTIONS];

// The instruction's row of the table: mnemonic, instruction byte, modes, effect and flags, from
// the processor's own tables.
std::string ligne_instruction(int n);

// The text as logical lines, before wrapping; a line may start with the window's browser format
// codes ("@b" bold, "@c" centred, "@f" fixed pitch).
std::vector<std::string> lignes_aide();

#endif
