// Step back by checkpoints and re-execution: what the machine session notes while it runs, and how
// it finds a past step again.
#include "console.h"
#include "machine.h"

void machine::enregistre(bool oui) {
    points.active(oui);
    memoire.modifie = 0;
}

etat_court machine::etat_actuel() const {
    etat_court e;
    e.PC = inter.PC;
    e.X = inter.X;
    e.A = inter.A;
    e.tmpA = inter.tmpA;
    e.CCR = inter.CCR;
    for (int p = 0; p < NB_PORTS; p++) {
        e.valeur[p] = ports[p].valeur;
        e.direction[p] = ports[p].direction;
        e.registre[p] = memoire.read_byte(ports[p].adresse_port_valeur);
    }
    return e;
}

void machine::pose_etat(const etat_court& e) {
    inter.PC = e.PC;
    inter.X = e.X;
    inter.A = e.A;
    inter.tmpA = e.tmpA;
    inter.CCR = e.CCR;
    for (int p = 0; p < NB_PORTS; p++) {
        ports[p].valeur = e.valeur[p];
        ports[p].direction = e.direction[p];
        memoire.write_byte(ports[p].adresse_port_valeur, e.registre[p]);
    }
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
