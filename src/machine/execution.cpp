#include "execution.h"

const char* nom_arret(arret_execution arret) {
    switch (arret) {
    case ARRET_ADRESSE: return "adresse";
    case ARRET_BOUCLE: return "boucle";
    default: return "budget";
    }
}

namespace {

// Steps 2 on of a silent run, in stretches between two due checkpoints, so that a step pays for
// nothing but itself and the stop test; the step count is kept here and written back.
resultat_execution course_silencieuse(machine& m, uint64_t budget) {
    const uint64_t avant = m.compteur_pas - 1; // the step count before the run's first step
    arret_execution arret;
    for (uint64_t pas = 2;; pas++) {
        // Before step pas the count is avant + pas - 1.
        if (avant + pas - 1 >= m.points.prochain()) {
            m.compteur_pas = avant + pas - 1;
            m.note_reprise();
        }
        uint64_t prochain = m.points.prochain();
        uint64_t fin = prochain - avant < budget ? prochain - avant : budget;
        for (;; pas++) {
            uint16_t pc_avant = m.inter.PC_value();
            m.pas_de_course();
            if (arret_apres_pas(m, pc_avant, pas, fin, arret)) break;
        }
        m.compteur_pas = avant + pas;
        if (arret != ARRET_BUDGET || pas >= budget) return {arret, pas};
    }
}

// The headless run: nothing but the steps and the stop test. The first step meets what a host did
// before the run; after it, nothing but the run itself changes the machine, so a silent run takes
// the shortest step. The console only closes during a run, and a link only breaks: a run that
// starts with the full step may keep it.
resultat_execution execute_nu(machine& m, uint64_t budget) {
    arret_execution arret;
    uint16_t pc_avant = m.inter.PC_value();
    m.pas();
    if (arret_apres_pas(m, pc_avant, 1, budget, arret)) return {arret, 1};
    if (m.course_silencieuse()) return course_silencieuse(m, budget);
    for (uint64_t pas = 2;; pas++) {
        pc_avant = m.inter.PC_value();
        m.pas();
        if (arret_apres_pas(m, pc_avant, pas, budget, arret)) return {arret, pas};
    }
}

resultat_execution execute_suivi(machine& m, uint64_t budget, const suivi_execution& s) {
    arret_execution arret;
    for (uint64_t pas = 1;; pas++) {
        uint16_t pc_avant = m.inter.PC_value();
        if (s.avant_pas) s.avant_pas(s.contexte, m, pas);
        m.execute_instruction();
        m.reagit_sorties();
        if (s.apres_sorties) s.apres_sorties(s.contexte, m, pas);
        m.reagit_entrees(-1, -1);
        if (s.apres_pas) s.apres_pas(s.contexte, m, pas);
        if (arret_apres_pas(m, pc_avant, pas, budget, arret)) return {arret, pas};
    }
}

} // namespace

resultat_execution execute_muet(machine& m, uint64_t budget) {
    console_muette muette;
    return execute(m, budget);
}

resultat_execution execute(machine& m, uint64_t budget, const suivi_execution* suivi) {
    if (budget == 0) budget = 1; // never before the first step
    return suivi ? execute_suivi(m, budget, *suivi) : execute_nu(m, budget);
}
