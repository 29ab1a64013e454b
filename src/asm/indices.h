// What the assembler adds for a first-week student: hints after the errors that other
// processors' habits and one-letter slips cause, and the warnings for what assembles but surely
// does not do what was meant.
#ifndef QUORVEL_ASM_INDICES_H
#define QUORVEL_ASM_INDICES_H

#include <string>

// The hint for a word that names no instruction and no directive: a habit of another processor
// ("BRA"), or the mnemonics one letter away ("LAOD"); empty when none fits.
std::string indice_mnemonique(const std::string& mot);

// The hint for an instruction's operand that is refused: "#5", or "A" after a shift. Empty when
// none fits.
std::string indice_operande(int instruction, const std::string& texte);

// message, then "; " and the hint when there is one.
std::string avec_indice(const std::string& message, const std::string& indice);

// "AND 1 lit la case $0001; pour la valeur 1, ecrire ANDI 1": a direct operand written as a small
// number, on an instruction that has an immediate form, is far more often a forgotten I than a
// read of the first cells. Empty when the line is not of that kind.
std::string avertissement_valeur_directe(int instruction, int mode, const std::string& texte,
                                         long valeur);

// Whether the instruction has a mode 1 that reads its operand byte (ADDI 5), not one that only
// prints a message (STOREI) or ignores the mode bits (NOPI).
bool a_une_forme_immediate(int instruction);

#endif
