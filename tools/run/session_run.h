// A headless run of the machine session with the window's rules: the start that the window's
// first handled pass makes, inputs that change during the run, the trace of each instruction.
#ifndef QUORVEL_RUN_SESSION_RUN_H
#define QUORVEL_RUN_SESSION_RUN_H

#include "execution.h"
#include "machine.h"
#include "reglages.h"
#include "sortie_run.h"

#include <vector>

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

// The same run as deroule without a trace, made in slices by a host that keeps answering: the
// steps, the inputs and the stop are those of one deroule, and the observer is told the run's
// own step numbers. The machine and the observer must outlive it.
class deroulement_en_cours {
  public:
    deroulement_en_cours(machine& m, const deroulement_run& deroulement,
                         const observateur_pas* observe = nullptr);
    deroulement_en_cours(const deroulement_en_cours&) = delete; // the hooks point to it
    deroulement_en_cours& operator=(const deroulement_en_cours&) = delete;
    // Runs at most n more steps; true once the run has stopped (then resultat()).
    bool avance(uint64_t n);
    bool fini() const { return fini_; }
    uint64_t pas_faits() const { return faits_; }
    const resultat_execution& resultat() const { return resultat_; }

  private:
    static void apres_sorties(void* contexte, machine& m, uint64_t pas);
    static void apres_pas(void* contexte, machine& m, uint64_t pas);

    machine& m_;
    uint64_t budget_;
    std::vector<entree_pas> entrees_; // sorted by step
    size_t prochaine_entree_ = 0;
    const observateur_pas* observe_;
    suivi_execution suivi_;
    uint64_t faits_ = 0;
    bool fini_ = false;
    resultat_execution resultat_{ARRET_BUDGET, 0};
};

#endif
