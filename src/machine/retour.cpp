// Step back by checkpoints and re-execution: what the machine session notes while it runs, and how
// it finds a past step again.
#include "console.h"
#include "machine.h"

void machine::enregistre(bool oui) {
    points.active(oui);
    memoire.modifie = 0;
}

etat_court machine::etat_actuel() const {
    return etat_de(inter, memoire, ports);
}

void machine::pose_etat(const etat_court& e) {
    remet_etat(e, inter, memoire, ports);
    // Values put back without a reaction: the next step reacts on every port.
    memoire.ports_ecrits = 0xFF;
}

void machine::note_avant_pas() {
    if (points.actif()) {
        note_reprise();
        return;
    }
    memoire.modifie = 0;
    if (histo.actif()) note_historique();
}

void machine::note_reprise() {
    if (!points.a_un_point() || compteur_pas >= points.prochain()) {
        points.ajoute_point(compteur_pas, etat_actuel(), memoire.mem);
    } else {
        evenement_reprise e;
        e.pas = compteur_pas;
        e.genre = EVENEMENT_ETAT;
        e.etat = etat_actuel();
        points.note(e);
    }
    memoire.modifie = 0;
}

void machine::applique(const evenement_reprise& e) {
    if (e.genre == EVENEMENT_REMPLISSAGE)
        ecrit_cellules(e.adresse, e.valeur, e.nombre);
    else
        pose_etat(e.etat);
}

int machine::retour_par_reprise(uint64_t cible) {
    if (!points.a_un_point() || cible < points.debut() || cible >= compteur_pas) return 0;
    // What followed the target step is forgotten: a step made again is recorded anew.
    const point_reprise* p = points.oublie_apres(cible);
    for (uint32_t a = 0; a < 65536; a++) memoire.mem[a] = p->memoire[a];
    pose_etat(p->etat);
    compteur_pas = p->pas;
    reexecute(cible, p->journal);
    memoire.modifie = 0;
    return 1;
}

// From a restored checkpoint: the events noted after it at its own step, then the steps up to
// jusqua, each followed by the events of its step. A step as the silent run makes it: the console
// says nothing of what was already said once, and a link never sees the past again.
void machine::reexecute(uint64_t jusqua, size_t evenement) {
    console_muette muette;
    const std::vector<evenement_reprise>& journal = points.journal();
    size_t i = evenement;
    for (; i < journal.size() && journal[i].pas == compteur_pas; i++) applique(journal[i]);
    while (compteur_pas < jusqua) {
        uint64_t fin = i < journal.size() && journal[i].pas < jusqua ? journal[i].pas : jusqua;
        while (compteur_pas < fin) {
            inter.step();
            compteur_pas++;
            reagit_sorties_marquees();
        }
        for (; i < journal.size() && journal[i].pas == compteur_pas; i++) applique(journal[i]);
    }
}
