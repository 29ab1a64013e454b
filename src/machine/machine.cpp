#include "machine.h"

// clang-format off
const config_port configuration_ports[NB_PORTS] = {
    //  name     register  forced outputs  forced inputs
    {'A', "PortA", 0x1000, 0xF8,           0x00}, // bits 7-3 outputs, 2-0 inputs
    {'B', "PortB", 0x1002, 0x00,           0x00}, // the switches
    {'C', "PortC", 0x1004, 0xFF,           0x00}, // the lights
};
// clang-format on

int port_par_lettre(char lettre) {
    for (int p = 0; p < NB_PORTS; p++)
        if (configuration_ports[p].lettre == lettre || configuration_ports[p].lettre + 32 == lettre)
            return p;
    return -1;
}

machine::machine() {
    inter.learn_mem(&memoire);
    inter.init_registers();
    for (int p = 0; p < NB_PORTS; p++) {
        const config_port& c = configuration_ports[p];
        ports[p].marque = static_cast<uint8_t>(1 << p);
        ports[p].configure(c.nom, c.adresse, "", 0, c.masque_forc_sortie, c.masque_forc_entree,
                           &memoire);
    }
}

int machine::charge_fichier(const std::string& chemin, std::string& raison) {
    if (!memoire.load_binaire(chemin, raison)) return 0;
    demarre_programme();
    return 1;
}

int machine::charge_octets(const std::vector<uint8_t>& fichier, std::string& raison) {
    if (!memoire.load_octets(fichier.data(), fichier.size(), raison)) return 0;
    demarre_programme();
    return 1;
}

void machine::demarre_programme() {
    inter.init_registers();
    compteur_pas = 0;
    etiquettes.clear();
    histo.vide();
    // The previous program's lights and port cells must not leak into this one: react_in ORs
    // the value into the register, so the value itself starts again.
    for (port_machine& port : ports) port.valeur = 0;
    points.vide();
    memoire.modifie = 0;
}

void machine::recommence() {
    arrets.reset();
    compteur_pas = 0;
    histo.vide();
    points.vide();
    for (port_machine& port : ports) port.valeur = 0;
    memoire.modifie = 0;
    memoire.ports_ecrits = 0xFF; // every port reacts once, as after a load
}

void machine::remplit(uint16_t adresse, uint8_t valeur, int32_t nombre) {
    if (nombre <= 0) return;
    if (points.actif()) {
        evenement_reprise e;
        e.pas = compteur_pas;
        e.genre = EVENEMENT_REMPLISSAGE;
        e.adresse = adresse;
        e.valeur = valeur;
        e.nombre = nombre;
        points.note(e);
        // The fill may reach a port's register, which its next reaction reads.
        memoire.modifie = 1;
    } else if (histo.actif()) {
        int32_t n_max = nombre > 65536 ? 65536 : nombre;
        for (int32_t n = 0; n < n_max; n++)
            histo.note_ecriture(memoire, static_cast<uint16_t>(adresse + n), valeur);
    }
    ecrit_cellules(adresse, valeur, nombre);
}

void machine::ecrit_cellules(uint16_t adresse, uint8_t valeur, int32_t nombre) {
    // Past 65536 writes every cell already holds the value: stop there rather than freeze.
    int32_t n_max = nombre > 65536 ? 65536 : nombre;
    for (int32_t n = 0; n < n_max; n++)
        memoire.write_byte(static_cast<uint16_t>(adresse + n), valeur);
}

void machine::ecrit(uint16_t adresse, const uint8_t* octets, size_t nombre) {
    for (size_t i = 0; i < nombre; i++) remplit(static_cast<uint16_t>(adresse + i), octets[i], 1);
}

void machine::note_historique() {
    histo.note_instruction(inter, memoire, ports);
}

int machine::retour_arriere() {
    if (points.actif()) return compteur_pas > 0 ? retour_par_reprise(compteur_pas - 1) : 0;
    if (!histo.defait(inter, memoire, ports)) return 0;
    if (compteur_pas > 0) compteur_pas--;
    // The ports' values were put back without a reaction.
    memoire.ports_ecrits = 0xFF;
    return 1;
}

int machine::revient_au_pas(uint64_t pas) {
    if (pas >= compteur_pas || compteur_pas - pas > pas_annulables()) return 0;
    if (points.actif()) return retour_par_reprise(pas);
    while (compteur_pas > pas) retour_arriere();
    return 1;
}

uint64_t machine::pas_annulables() const {
    if (!points.actif()) return histo.taille();
    return points.a_un_point() ? compteur_pas - points.debut() : 0;
}
