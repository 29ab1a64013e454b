// One ordinary case graded in slices, so that a host keeps answering during a long case: its two
// starts one after the other, each on a fresh machine, with exactly the steps, inputs, stops and
// held values of a run in one go. note_cas is this run to its end.
#ifndef QUORVEL_CORRECTION_CAS_EN_COURS_H
#define QUORVEL_CORRECTION_CAS_EN_COURS_H

#include "cas.h"
#include "notation.h"
#include "programme.h"
#include "session_run.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cas_en_cours {
  public:
    // c (not drawn against a reference) and copie must outlive the object.
    cas_en_cours(const cas_exercice& c, const programme_lu& copie);
    cas_en_cours(const cas_en_cours&) = delete; // its observer points into it
    cas_en_cours& operator=(const cas_en_cours&) = delete;
    // Runs at most pas more steps, the second start after the first, the console silenced
    // meanwhile; true once both starts are done.
    bool avance(uint64_t pas);
    bool fini() const { return depart_ >= NB_DEPARTS; }
    // Steps made so far, both starts together.
    uint64_t pas_faits() const { return pas_faits_ + (run_ ? run_->pas_faits() : 0); }
    // Once fini(): the result of note_cas.
    resultat_cas resultat() const { return resultat_; }

  private:
    // With tenu: for each value, the last step after which it was wrong, and its lines then.
    struct suivi_tenu {
        const attendu_cas* attendu;
        std::vector<uint64_t> faux_au_pas; // 0: never wrong
        std::vector<std::vector<std::string>> ecarts;
    };
    static void observe_tenu(void* contexte, const machine& m, uint64_t pas);

    void demarre_depart();
    void termine_depart();

    const cas_exercice& cas_;
    const programme_lu& copie_;
    deroulement_run deroulement_; // the case's, with its stops resolved in copie
    int depart_ = 0;
    std::unique_ptr<machine> m_;
    suivi_tenu tenu_;
    observateur_pas observe_;
    std::unique_ptr<deroulement_en_cours> run_;
    uint64_t pas_faits_ = 0; // of the starts done
    resultat_cas resultat_;
};

namespace notation_interne {

// An ordinary case, both starts, in one go.
resultat_cas note_cas(const cas_exercice& c, const programme_lu& copie);

} // namespace notation_interne

#endif
