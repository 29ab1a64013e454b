// The instructions that execution can never reach: right after an unconditional B, with no label
// to branch to them in between.
#ifndef QUORVEL_ASM_INATTEIGNABLES_H
#define QUORVEL_ASM_INATTEIGNABLES_H

#include "assembleur.h"

#include <vector>

// The warnings, one for the first instruction of each stretch that cannot be reached, from the
// lines and bytes that the two passes have placed.
std::vector<diagnostic_asm> avertissements_inatteignables(const programme_asm& programme);

#endif
