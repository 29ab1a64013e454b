// One pass of the front panel: at most one command, applied in the window's order. The order is
// the behaviour (which console line comes first, whether a pass steps before or after a fill), so
// it is one table of steps, each run in every pass: a step that matches does not skip the next.
#include "pupitre.h"

#include "console.h"
#include "stringpp.h"

void pupitre::demarre() {
    session.reset();
    session.enregistre(true);
    rafraichit_registres();
    adr_debut_desassemblage = session.inter.PC_value();
    rafraichit_desassemble();
    rafraichit_dump(0);
    rafraichit_ports();
    vue_.vitesse = cadence_pas.vitesse();
}

struct deroule_passe {
    using etape = void (*)(pupitre& p, const commande& c, double maintenant);

    static void retour(pupitre& p, const commande& c, double) {
        if (c.type == COMMANDE_RETOUR) p.retour_arriere();
    }
    static void fichiers(pupitre& p, const commande& c, double) {
        if (c.type == COMMANDE_A_PROPOS) p.demande(DEMANDE_A_PROPOS, "Informations", "");
        if (c.type == COMMANDE_QUITTE) p.encore = 0;
        if (c.type == COMMANDE_OUVRE || c.type == COMMANDE_OUVRE_CHEMIN ||
            c.type == COMMANDE_OUVRE_OCTETS || c.type == COMMANDE_OUVRE_SOURCE)
            p.ouvre_programme(c);
        if (c.type == COMMANDE_RECHARGE) p.recharge_programme();
    }
    static void reset(pupitre& p, const commande& c, double) {
        if (c.type != COMMANDE_RESET) return;
        p.play = 0;
        p.session.reset();
        p.efface_changements();
        p.rafraichit_registres();
        p.rafraichit_desassemble();
    }
    static void arret(pupitre& p, const commande& c, double) {
        if (c.type == COMMANDE_ARRET) p.play = 0;
    }
    static void pas(pupitre& p, const commande& c, double maintenant) {
        // An unlimited run's slice takes the step button's step with the others.
        if (p.course_illimitee())
            p.tranche_illimitee();
        else if (p.pas_a_faire(c, maintenant))
            p.execute_un_pas();
    }
    static void remplit(pupitre& p, const commande& c, double) {
        if (c.type == COMMANDE_REMPLIT) p.remplit_memoire(c);
    }
    static void execute(pupitre& p, const commande& c, double) {
        if (c.type == COMMANDE_EXECUTE) p.play = 1;
    }
    static void desassemblage(pupitre& p, const commande& c, double) {
        if (c.type == COMMANDE_DESA_BAS) {
            p.adr_debut_desassemblage = p.session.inter.adresse_suivante(p.adr_debut_desassemblage);
            p.rafraichit_desassemble();
        }
        if (c.type == COMMANDE_DESA_PC) {
            p.adr_debut_desassemblage = p.session.inter.PC_value();
            p.rafraichit_desassemble();
        }
        if (c.type == COMMANDE_DESA_HAUT) console_ligne("a refaire");
        if (c.type == COMMANDE_VUE_SOURCE) p.regle_vue_source(c.entier);
    }
    static void dump(pupitre& p, const commande& c, double) {
        if (c.type == COMMANDE_DUMP_POSITION) {
            p.place_dump(c.entier);
            p.rafraichit_dump(0);
        }
        if (c.type == COMMANDE_DUMP_HAUT) p.rafraichit_dump(-8);
        if (c.type == COMMANDE_DUMP_BAS) p.rafraichit_dump(8);
    }
    static void points(pupitre& p, const commande& c, double) {
        if (c.type == COMMANDE_CLIC_DESA && c.entier >= 0 && c.entier < NB_LIGNES_VUE)
            p.bascule_point(p.vue_.desassemblage.lignes[c.entier].adresse);
        if (c.type == COMMANDE_POINT_PC) p.bascule_point(p.session.inter.PC_value());
        if (c.type == COMMANDE_DEMANDE_POINT)
            p.demande(DEMANDE_SAISIE, "",
                      "Point d'arret a poser ou a retirer, adresse (12, $c, 0xc) ou etiquette :",
                      pupitre::SUITE_POINT);
        if (c.type == COMMANDE_POINT_ADRESSE) p.point_a_adresse(c.texte);
        if (c.type == COMMANDE_EFFACE_POINTS) p.efface_points();
    }
    static void vitesse(pupitre& p, const commande& c, double) {
        if (c.type != COMMANDE_VITESSE) return;
        p.cadence_pas.regle(c.entier);
        p.vue_.vitesse = p.cadence_pas.vitesse();
    }
    static void aller(pupitre& p, const commande& c, double) {
        if (c.type == COMMANDE_DEMANDE_ALLER)
            p.demande(DEMANDE_SAISIE, "Aller a",
                      "Adresse a montrer dans le dump ($hexa, decimal ou etiquette) :",
                      pupitre::SUITE_ALLER);
        if (c.type == COMMANDE_ALLER) p.va_a_adresse(c.texte);
    }
    static void ports(pupitre& p, const commande& c, double) {
        int port = c.type == COMMANDE_BIT_PORT ? c.entier : -1;
        int bit = c.type == COMMANDE_BIT_PORT ? c.entier2 : -1;
        p.modif_entree = p.session.reagit_entrees(port, bit);
        p.rafraichit_ports();
        if (p.modif_entree) p.rafraichit_dump(0);
    }
};

namespace {

// clang-format off
const deroule_passe::etape etapes[] = {
    deroule_passe::retour,
    deroule_passe::fichiers,      // the File menu, the close box, Ctrl+O, Ctrl+R
    deroule_passe::reset,
    deroule_passe::arret,
    deroule_passe::pas,           // the step button, or run mode's step when it is due
    deroule_passe::remplit,
    deroule_passe::execute,
    deroule_passe::desassemblage,
    deroule_passe::dump,
    deroule_passe::points,
    deroule_passe::vitesse,
    deroule_passe::aller,
    deroule_passe::ports,         // always: every port's react_in
};
// clang-format on
constexpr int NB_ETAPES = sizeof etapes / sizeof etapes[0];

// What ends an unlimited run before its pass acts, so that the pass then speaks as any other:
// F8 and its line, reset, stop, "Quitter" and the close box, and a load, whose messages must be
// read (a program just loaded never runs unlimited unasked).
bool arrete_la_course(const commande& c) {
    switch (c.type) {
    case COMMANDE_RETOUR:
    case COMMANDE_RESET:
    case COMMANDE_ARRET:
    case COMMANDE_QUITTE:
    case COMMANDE_OUVRE:
    case COMMANDE_OUVRE_CHEMIN:
    case COMMANDE_OUVRE_OCTETS:
    case COMMANDE_OUVRE_SOURCE:
    case COMMANDE_RECHARGE: return true;
    default: return false;
    }
}

// f with the console closed while an unlimited run goes on: the number of lines never depends on
// how many passes a run took.
template <class F>
void en_silence_si(bool muet, F f) {
    if (!muet) return f();
    console_muette muette;
    f();
}

} // namespace

void pupitre::demande(type_demande type, const std::string& titre, const std::string& texte,
                      suite_demande suite) {
    demande_.type = type;
    demande_.titre = titre;
    demande_.texte = texte;
    demande_.motif.clear();
    suite_ = suite;
}

resultat_passe pupitre::deroule(const commande& c, int debut, double maintenant) {
    if (debut == 0 && course_illimitee() && arrete_la_course(c)) play = 0;
    for (int n = debut; n < NB_ETAPES; n++) {
        // The slice itself writes the stop line when the run stops.
        bool muet = course_illimitee() && etapes[n] != deroule_passe::pas;
        en_silence_si(muet, [&] { etapes[n](*this, c, maintenant); });
        if (demande_.type != DEMANDE_AUCUNE) {
            etape_suspendue_ = n;
            if (&c != &commande_suspendue_) commande_suspendue_ = c;
            return PASSE_DEMANDE;
        }
    }
    vue_.execution = play != 0;
    vue_.illimitee = course_illimitee();
    return PASSE_FAITE;
}

resultat_passe pupitre::passe(const saisies_registres& saisies, const commande& c,
                              double maintenant) {
    if (etape_suspendue_ < 0) {
        charge_registres(saisies);
        if (saisies.position_dump >= 0) place_dump(saisies.position_dump);
        return deroule(c, 0, maintenant);
    }
    if (c.type != COMMANDE_REPONSE) return PASSE_DEMANDE; // the question is still open
    demande_ = demande_hote();
    suite_demande suite = suite_;
    suite_ = SUITE_AUCUNE;
    en_silence_si(course_illimitee(), [&] {
        if (suite == SUITE_CHARGE) charge_programme(c);
        if (suite == SUITE_POINT && !c.annulee) point_a_adresse(c.texte);
        if (suite == SUITE_ALLER && !c.annulee) va_a_adresse(c.texte);
    });
    if (demande_.type != DEMANDE_AUCUNE) return PASSE_DEMANDE; // an alert follows the answer
    int suivante = etape_suspendue_ + 1;
    etape_suspendue_ = -1;
    return deroule(commande_suspendue_, suivante, maintenant);
}

void pupitre::regle_vue_source(int choix) {
    vue_.vue_source = choix == 0 ? !vue_.vue_source : choix > 0;
    rafraichit_desassemble();
}

void pupitre::execute_un_pas() {
    changements.avant_pas(session);
    if (trace_instructions)
        longueur_ligne_trace_ = debut_ligne_trace(session, session.compteur_pas + 1, ligne_trace_);
    session.execute_instruction();
    if (trace_instructions) {
        size_t longueur = fin_ligne_trace(session, ligne_trace_, longueur_ligne_trace_);
        console_ligne_instruction(std::string_view(ligne_trace_, longueur));
    }
    rafraichit_registres();
    rafraichit_desassemble();
    session.reagit_sorties();
    rafraichit_ports();
    rafraichit_dump(0);
    arret_sur_point();
}

// Every view at once, as after a step (the ports have already reacted).
void pupitre::rafraichit_apres_pas() {
    rafraichit_registres();
    rafraichit_desassemble();
    rafraichit_ports();
    rafraichit_dump(0);
}

void pupitre::remplit_memoire(const commande& c) {
    int32_t adresse = Stoloruhex("$", c.textes[0]);
    int32_t valeur = Stoloruhex("$", c.textes[1]);
    int32_t multiplicateur = Stoloruhex("$", c.textes[2]);
    session.remplit(static_cast<uint16_t>(adresse), static_cast<uint8_t>(valeur), multiplicateur);
    rafraichit_dump(0);
    rafraichit_desassemble();
}
