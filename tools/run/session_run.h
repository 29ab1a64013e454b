// A headless run of the machine session with the window's rules: the start that the window's
// first handled pass makes, inputs that change during the run, the trace of each instruction.
#ifndef QUORVEL_RUN_SESSION_RUN_H
#define QUORVEL_RUN_SESSION_RUN_H

#include "execution.h"
#include "machine.h"
#include "reglages.h"
#include "sortie_run.h"

// Once the program is loaded: the rest of the load's pass (react_in of the three ports), the
// registers, memory and input bits asked for, then one more react_in, as the window's pass after
// a memory fill or a click makes it.
void demarre(machine& m, const depart_run& depart);

// Called after each whole step, pas counting from 1 (grading checks values that must hold).
struct observateur_pas {
    void* contexte = nullptr;
    void (*apres_pas)(void* contexte, const machine& m, uint64_t pas) = nullptr;
};

// The stop addresses of deroulement.arrets, then the run; trace: one line per instruction, or
// null; observe: null, or told of each step.
resultat_execution deroule(machine& m, const deroulement_run& deroulement, tampon_lignes* trace,
                           const observateur_pas* observe = nullptr);

#endif
