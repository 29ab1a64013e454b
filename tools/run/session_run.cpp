#include "session_run.h"

#include "pupitre.h"
#include "trace_instructions.h"

#include <algorithm>

namespace {

void pose_registre(machine& m, const valeur_registre& r) {
    switch (r.registre) {
    case REGISTRE_A: m.inter.set_A_value(static_cast<uint8_t>(r.valeur)); break;
    case REGISTRE_X: m.inter.set_X_value(r.valeur); break;
    case REGISTRE_PC: m.inter.set_PC_value(r.valeur); break;
    case REGISTRE_CCR: m.inter.set_CCR_value(static_cast<uint8_t>(r.valeur)); break;
    }
}

struct suivi_run {
    const deroulement_run* deroulement;
    size_t prochaine_entree = 0;
    tampon_lignes* trace;
    const observateur_pas* observe;
    char ligne[TAILLE_LIGNE_TRACE];
    size_t longueur = 0;
};

std::vector<entree_pas> par_pas(const std::vector<entree_pas>& entrees) {
    std::vector<entree_pas> triees = entrees;
    std::stable_sort(triees.begin(), triees.end(),
                     [](const entree_pas& a, const entree_pas& b) { return a.pas < b.pas; });
    return triees;
}

// The inputs due at step pas, from prochaine on (entrees sorted by step).
void pose_entrees(machine& m, const std::vector<entree_pas>& entrees, size_t& prochaine,
                  uint64_t pas) {
    for (; prochaine < entrees.size() && entrees[prochaine].pas == pas; prochaine++)
        m.ports[entrees[prochaine].port].pose_entrees(entrees[prochaine].valeur);
}

void avant_pas(void* contexte, machine& m, uint64_t pas) {
    suivi_run& s = *static_cast<suivi_run*>(contexte);
    if (s.trace) s.longueur = debut_ligne_trace(m, pas, s.ligne);
}

// A switch flipped during the run: the inputs change between the step's two reactions, as a
// click on a port's button in a running pass of the window.
void apres_sorties(void* contexte, machine& m, uint64_t pas) {
    suivi_run& s = *static_cast<suivi_run*>(contexte);
    pose_entrees(m, s.deroulement->entrees, s.prochaine_entree, pas);
}

void apres_pas(void* contexte, machine& m, uint64_t pas) {
    suivi_run& s = *static_cast<suivi_run*>(contexte);
    if (s.observe) s.observe->apres_pas(s.observe->contexte, m, pas);
    if (!s.trace) return;
    size_t longueur = fin_ligne_trace(m, s.ligne, s.longueur);
    s.trace->ajoute(s.ligne, longueur);
    // The machine's own console lines, when let through, interleave with the trace in order.
    if (console_active()) s.trace->vide();
}

} // namespace

void demarre(machine& m, const depart_run& depart) {
    demarre_session(m); // as the window starts a loaded program

    for (const valeur_registre& r : depart.registres) pose_registre(m, r);
    for (const bloc_memoire& b : depart.memoire)
        m.ecrit(b.adresse, b.octets.data(), b.octets.size());
    for (const valeur_port& p : depart.ports) m.ports[p.port].pose_entrees(p.valeur);
    m.reagit_entrees(-1, -1);
}

resultat_execution deroule(machine& m, const deroulement_run& deroulement, tampon_lignes* trace,
                           const observateur_pas* observe) {
    for (uint16_t adresse : deroulement.arrets) m.arrets.set(adresse);
    if (!trace && !observe && deroulement.entrees.empty()) return execute(m, deroulement.budget);
    deroulement_run trie = deroulement;
    trie.entrees = par_pas(deroulement.entrees);
    suivi_run etat;
    etat.deroulement = &trie;
    etat.trace = trace;
    etat.observe = observe;
    suivi_execution suivi;
    suivi.contexte = &etat;
    suivi.avant_pas = trace ? avant_pas : nullptr;
    suivi.apres_sorties = deroulement.entrees.empty() ? nullptr : apres_sorties;
    suivi.apres_pas = trace || observe ? apres_pas : nullptr;
    resultat_execution r = execute(m, deroulement.budget, &suivi);
    if (trace) trace->vide();
    return r;
}

deroulement_en_cours::deroulement_en_cours(machine& m, const deroulement_run& deroulement,
                                           const observateur_pas* observe)
    : m_(m), budget_(deroulement.budget ? deroulement.budget : 1),
      entrees_(par_pas(deroulement.entrees)), observe_(observe) {
    for (uint16_t adresse : deroulement.arrets) m.arrets.set(adresse);
    suivi_.contexte = this;
    suivi_.apres_sorties = entrees_.empty() ? nullptr : apres_sorties;
    suivi_.apres_pas = observe ? apres_pas : nullptr;
}

// The hooks see a slice's own step numbers; faits_ is the run's count before the slice.
void deroulement_en_cours::apres_sorties(void* contexte, machine& m, uint64_t pas) {
    deroulement_en_cours& d = *static_cast<deroulement_en_cours*>(contexte);
    pose_entrees(m, d.entrees_, d.prochaine_entree_, d.faits_ + pas);
}

void deroulement_en_cours::apres_pas(void* contexte, machine& m, uint64_t pas) {
    deroulement_en_cours& d = *static_cast<deroulement_en_cours*>(contexte);
    d.observe_->apres_pas(d.observe_->contexte, m, d.faits_ + pas);
}

bool deroulement_en_cours::avance(uint64_t n) {
    if (fini_ || n == 0) return fini_;
    uint64_t lot = n < budget_ - faits_ ? n : budget_ - faits_;
    bool suivi = suivi_.apres_sorties || suivi_.apres_pas;
    resultat_execution r = suivi ? execute(m_, lot, &suivi_) : execute(m_, lot);
    faits_ += r.pas;
    // A slice that used up its lot before the budget is no stop: the run goes on from there, as
    // nothing touched the machine in between.
    if (r.arret == ARRET_BUDGET && faits_ < budget_) return false;
    fini_ = true;
    resultat_ = {r.arret, faits_};
    return true;
}
