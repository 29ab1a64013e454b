// Debugging on the panel: step back, breakpoints, and the pace of run mode. The history and the
// stop addresses belong to the machine session; these are the texts and the views around them.
#include "adresses.h"
#include "appariement.h"
#include "console.h"
#include "execution.h"
#include "nombres.h"
#include "pupitre.h"
#include "textes_affichables.h"

#include <bitset>
#include <cstdio>
#include <string>

void pupitre::retour_arriere() {
    play = 0;
    if (!session.retour_arriere()) {
        signale("retour arriere: rien a defaire");
        return;
    }
    signale("retour arriere: encore " + std::to_string(session.pas_annulables()) + " pas");
    // Every view at once, as after a step: the register fields then hold the restored values,
    // which the next pass reads back unchanged.
    rafraichit_apres_pas();
}

void pupitre::arret_sur_point() {
    if (!session.sur_un_arret()) return;
    play = 0;
    char ligne[32];
    std::snprintf(ligne, sizeof ligne, "point d'arret en $%04x", session.inter.PC_value());
    signale(ligne);
}

void pupitre::bascule_point(uint16_t adresse) {
    session.arrets.flip(adresse);
    rafraichit_desassemble();
}

// A breakpoint in the old source's bytes goes where its line went, at the same distance from the
// line's first byte; it is dropped when the line is gone, or when an instruction's line no longer
// produces one or is too short for it. The others stay where they are.
void pupitre::suit_points(const source_en_memoire& ancienne) {
    std::vector<std::string> anciennes, nouvelles;
    for (const ligne_programme& l : ancienne.lignes()) anciennes.push_back(texte_de_ligne(l));
    for (const ligne_programme& l : source_.lignes()) nouvelles.push_back(texte_de_ligne(l));
    std::vector<int> apparies = apparie_lignes(anciennes, nouvelles);
    std::bitset<65536> suivis;
    for (uint32_t a = 0; a < 65536; a++) {
        if (!session.arrets.test(a)) continue;
        int n = ancienne.ligne_des_octets(static_cast<uint16_t>(a));
        if (n < 0) {
            suivis.set(a);
            continue;
        }
        const ligne_programme& avant = ancienne.lignes()[static_cast<size_t>(n)];
        uint32_t ecart = a - avant.adresse;
        int nouvelle = apparies[static_cast<size_t>(n)];
        const ligne_programme* apres =
            nouvelle < 0 ? nullptr : &source_.lignes()[static_cast<size_t>(nouvelle)];
        if (apres && ecart < apres->nb_octets && (apres->instruction || !avant.instruction)) {
            suivis.set(static_cast<uint16_t>(apres->adresse + ecart));
            continue;
        }
        console_lignef("point d'arret retire: ligne %d (%s)", avant.numero,
                       texte_affichable(anciennes[static_cast<size_t>(n)]).c_str());
    }
    session.arrets = suivis;
}

void pupitre::point_a_adresse(const std::string& texte) {
    std::string reponse = sans_blancs(texte);
    if (reponse.empty()) return;
    uint16_t adresse;
    std::string erreur;
    if (!lit_adresse(reponse, session.etiquettes, adresse, erreur)) {
        erreur = "point d'arret: " + erreur;
        signale(erreur);
        alerte(erreur);
        return;
    }
    bascule_point(adresse);
}

void pupitre::efface_points() {
    std::string ligne = "points d'arret effaces:";
    bool efface = false;
    for (uint32_t a = 0; a < 65536; a++) {
        if (!session.arrets.test(a)) continue;
        char texte[8];
        std::snprintf(texte, sizeof texte, " $%04x", a);
        ligne += texte;
        efface = true;
    }
    if (!efface) ligne += " aucun";
    console_ligne(ligne);
    session.arrets.reset();
    if (efface) rafraichit_desassemble();
}

void pupitre::va_a_adresse(const std::string& texte) {
    if (texte.empty()) return; // nothing typed
    uint16_t adresse;
    std::string erreur;
    if (!lit_adresse(texte, session.etiquettes, adresse, erreur)) {
        erreur = "aller a: " + erreur;
        signale(erreur);
        alerte(erreur);
        return;
    }
    // The dump starts at the line that holds the address, or shows the last page.
    place_dump(adresse);
    rafraichit_dump(0);
}

bool pupitre::pas_a_faire(const commande& c, double maintenant) {
    bool bouton = c.type == COMMANDE_PAS;
    if (!bouton && !play) return false;
    if (cadence_pas.vitesse() == 0) return true; // "max": no clock at all
    if (!bouton && cadence_pas.reste(maintenant) > 0) return false;
    cadence_pas.note_pas(maintenant);
    return true;
}

namespace {

// A host woken late makes no burst longer than a frame.
constexpr double TRANCHE_MAX = 0.020;
// "illimitee": the wall time of a slice, after which the views are drawn and events handled.
constexpr double TRANCHE_ILLIMITEE = 0.010;
// The silent run is called in lots of about a millisecond: the clock is read once per lot, and
// a slice ends close to its time whatever the host's speed.
constexpr double DUREE_LOT = 0.001;
constexpr uint64_t LOT_MAX = uint64_t(1) << 26;

} // namespace

void pupitre::tranche_illimitee() {
    double avant = horloge();
    const double fin = avant + TRANCHE_ILLIMITEE;
    resultat_execution r;
    do {
        r = execute_muet(session, lot_);
        double apres = horloge();
        if (r.arret == ARRET_BUDGET) {
            if (apres - avant < DUREE_LOT / 2 && lot_ < LOT_MAX) lot_ *= 2;
            if (apres - avant > DUREE_LOT * 2 && lot_ > 1) lot_ /= 2;
        }
        avant = apres;
    } while (r.arret == ARRET_BUDGET && avant < fin);
    if (r.arret == ARRET_BUDGET) {
        console_muette muette;
        rafraichit_apres_pas();
        return;
    }
    // The breakpoint first, as quorvel-run decides; the run's steps are the program's since its
    // load.
    play = 0;
    char ligne[64];
    uint16_t pc = session.inter.PC_value();
    if (r.arret == ARRET_ADRESSE)
        std::snprintf(ligne, sizeof ligne, "point d'arret en $%04x", pc);
    else
        std::snprintf(ligne, sizeof ligne, "arret: boucle en $%04x apres %llu %s", pc,
                      static_cast<unsigned long long>(session.compteur_pas),
                      session.compteur_pas == 1 ? "instruction" : "instructions");
    signale(ligne);
    rafraichit_apres_pas();
}

double pupitre::avance(const saisies_registres& saisies, double maintenant) {
    if (!play || etape_suspendue_ >= 0) return -1;
    int vitesse = cadence_pas.vitesse();
    if (vitesse <= 0) {
        // "max" and "illimitee": one pass per call (a step, or a slice of steps), the host
        // checking its events in between.
        passe(saisies, commande(), maintenant);
        return 0;
    }
    double periode = 1.0 / vitesse;
    int maximum = static_cast<int>(vitesse * TRANCHE_MAX);
    if (maximum < 1) maximum = 1;
    // A host woken late makes the last slice's steps only: the older ones are dropped, not caught
    // up (at a slow speed, the one step that is due).
    double retard = TRANCHE_MAX > periode ? TRANCHE_MAX : periode;
    if (cadence_pas.deja_un_pas() && cadence_pas.dernier_pas() + periode < maintenant - retard)
        cadence_pas.note_pas(maintenant - retard);
    saisies_registres lues = saisies;
    for (int n = 0; n < maximum && play && cadence_pas.reste(maintenant) <= 0; n++) {
        // Each step at its own time, so that a frame's steps keep their pace.
        double heure = cadence_pas.deja_un_pas() ? cadence_pas.dernier_pas() + periode : maintenant;
        passe(lues, commande(), heure);
        // The next passes read back what this one wrote, as the window's fields would hold.
        lues.lues = false;
        lues.position_dump = -1;
        if (etape_suspendue_ >= 0) break;
    }
    return play ? cadence_pas.reste(maintenant) : -1;
}
