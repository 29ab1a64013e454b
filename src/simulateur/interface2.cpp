#include "interface2.h"

#include "console.h"
#include "fenetre_aide.h"
#include "stringpp.h"
#include "texte_aide.h"
#include "textes_fltk.h"
#include "touches.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Tooltip.H>
#include <FL/forms.H>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

Fl_Window* fenetre_principale = nullptr;

// The toolkit closes the window that receives Escape. A stray key must not end a session and
// lose a typed-in program, so Escape is consumed when it is meant for the main window; the
// About and Help windows still close on it. Key events reorder the window list so that their
// window comes first, except while a modal window is up (which Escape then closes).
int retient_echap(int evenement) {
    if (evenement != FL_SHORTCUT || Fl::event_key() != FL_Escape) return 0;
    if (!fenetre_principale || Fl::modal()) return 0;
    return Fl::first_window() == fenetre_principale;
}

void usage_automemlink() {
    console_ligne("???");
    console_ligne("mauvaise utilisation de l'option -automemlink");
    console_ligne("syntaxe :");
    console_ligne("");
    console_ligne("   processus (-automemlink <ident_memoire>)");
    console_ligne("");
}

} // namespace

int lit_option_automemlink(int argc, char** argv) {
    int ident_memoire_partagee = 0;
    for (int arg_num = 1; arg_num < argc; arg_num++) {
        if (std::strcmp(argv[arg_num], "-automemlink") != 0) continue;
        // The one console text without a line end: the next line completes it.
        console_texte("-automemlink detecte ");
        if (arg_num + 1 >= argc) {
            // A command line that cannot run is explained whatever the trace.
            if (!console_active()) {
                console_instructions_seules(false);
                console_vers_erreur_standard();
                console_texte("-automemlink detecte ");
            }
            usage_automemlink();
            std::exit(1);
        }
        arg_num++;
        ident_memoire_partagee = std::atoi(argv[arg_num]);
        console_lignef("avec ident memoire= %d", ident_memoire_partagee);
    }
    return ident_memoire_partagee;
}

simulateur::simulateur(int argc, char** argv)
    : SIM(nullptr), form_about(nullptr), aide(nullptr), point_desa{}, point_dump{},
      session(panneau.session), memoire(session.memoire), inter(session.inter),
      portA(session.ports[0]), portB(session.ports[1]), portC(session.ports[2]),
      portD(logiques_inutilisees[0]), portE(logiques_inutilisees[1]),
      adr_debut_desassemblage(panneau.adr_debut_desassemblage), play(panneau.play),
      encore(panneau.encore), modif_entree(panneau.modif_entree), changements(panneau.changements),
      trace(TRACE_COMPLETE), programme_initial(panneau.programme_initial),
      dernier_programme(panneau.dernier_programme),
      programme_charge(panneau.programme_charge), adresses_desa{},
      cadence_pas(panneau.cadence_pas) {
    fl_initialize(&argc, argv, nullptr, nullptr, 0);
    textes_fltk_en_francais();
    lit_mode_trace(argc, argv);
    int zoom_demande = lit_zoom(argc, argv);
    SIM = new SIM_class;
    int ident_memoire_partagee = lit_option_automemlink(argc, argv);

    fl_set_menu(SIM->m_fichier, "A propos de...|Ouvrir fichier binaire|Quitter");
    form_about = new form_about_class;
    aide = new aide_class;

    Fl_Widget* const desa[12] = {SIM->DESA01, SIM->DESA02, SIM->DESA03, SIM->DESA04,
                                 SIM->DESA05, SIM->DESA06, SIM->DESA07, SIM->DESA08,
                                 SIM->DESA09, SIM->DESA10, SIM->DESA11, SIM->DESA12};
    for (int n = 0; n < 12; n++) point_desa[n] = desa[n];
    fl_set_slider_bounds(SIM->DUMP_SLIDE, 0, 65440);
    fl_set_slider_step(SIM->DUMP_SLIDE, 1);
    fl_set_slider_value(SIM->DUMP_SLIDE, 0);
    Fl_Widget* const dump[12] = {SIM->DUMP01, SIM->DUMP02, SIM->DUMP03, SIM->DUMP04,
                                 SIM->DUMP05, SIM->DUMP06, SIM->DUMP07, SIM->DUMP08,
                                 SIM->DUMP09, SIM->DUMP10, SIM->DUMP11, SIM->DUMP12};
    for (int n = 0; n < 12; n++) point_dump[n] = dump[n];

    panneau.demarre();
    copie_vue();

    // The session's ports, again with their own values, now with their widgets and link.
    portparallele* const affiches[NB_PORTS] = {&portA, &portB, &portC};
    const int x_port[NB_PORTS] = {40, 170, 300};
    for (int p = 0; p < NB_PORTS; p++) {
        const config_port& c = configuration_ports[p];
        affiches[p]->configure(SIM->SIM, x_port[p], 240, c.nom, c.adresse, 0, 0, "", 0,
                               c.masque_forc_sortie, c.masque_forc_entree, &memoire,
                               ident_memoire_partagee);
    }
    SIM->ajoute_debogage();
    cree_touches_chargement(*SIM);
    SIM->ajoute_aides();
    copie_aides(panneau.vue());
    disposition.enregistre(SIM->SIM);
    if (zoom_demande != 100) change_zoom(zoom_demande, true);

    fenetre_principale = SIM->SIM;
    Fl::add_handler(retient_echap);
    installe_touches(SIM);
    // The title as a text that lives as long as the program; the panel's own is copied later.
    fl_show_form(SIM->SIM, FL_PLACE_CENTER | FL_FREE_SIZE, FL_FULLBORDER, TITRE_FENETRE);
    // The command line's program is opened by the first pass, as Ctrl+O would open it.
    programme_initial = programme_en_argument(argc, argv);
    if (!programme_initial.empty()) SIM->K_OUVRIR->do_callback();
}

simulateur::~simulateur() {
    retire_touches();
    if (trace != TRACE_COMPLETE) {
        console_instructions_seules(false);
        console_vers_erreur_standard();
    }
    Fl::remove_handler(retient_echap);
    if (fenetre_principale == SIM->SIM) fenetre_principale = nullptr;
    fl_hide_form(SIM->SIM);
    delete SIM->K_VUE_SOURCE; // the one widget outside the window
    SIM->K_VUE_SOURCE = nullptr;
    fl_finish();
}

void simulateur::interprete_commandes() {
    play = 0;
    encore = 1;
    // Idle, wait for the next event instead of polling; running, the pass waits for its step.
    while (encore)
        if (!passe()) Fl::wait();
}

int simulateur::passe() {
    Fl::check();
    Fl_Widget* obj = Fl::readqueue();
    if (!obj && !play) return 0;
    if (!obj) {
        // Run mode with no event: the steps that the clock says are due, then a wait for the next
        // one, which an event ends early.
        uint64_t avant = session.compteur_pas;
        double reste = panneau.avance(saisies(), cadence::horloge());
        copie_vue();
        if (reste > 0 && session.compteur_pas == avant) Fl::wait(reste);
        return 1;
    }
    passe_panneau(commande_de(obj));
    // The Help window never holds the loop: it is shown and hidden like any other reaction.
    if (obj == SIM->B_AIDE) montre_aide();
    if (obj == SIM->K_ZOOM_PLUS) change_zoom(zoom_voisin(zoom, 1));
    if (obj == SIM->K_ZOOM_MOINS) change_zoom(zoom_voisin(zoom, -1));
    if (obj == SIM->K_ZOOM_100) change_zoom(100);
    if (obj == bouton_fermer_aide(*aide) || obj == aide->aide) fl_hide_form(aide->aide);
    return 1;
}

void simulateur::passe_panneau(const commande& c) {
    resultat_passe r = panneau.passe(saisies(), c, cadence::horloge());
    while (r == PASSE_DEMANDE) {
        copie_vue();
        r = panneau.passe(saisies(), repond(panneau.demande()), cadence::horloge());
    }
    copie_vue();
}

saisies_registres simulateur::saisies() const {
    saisies_registres s;
    s.lues = true;
    s.a = fl_get_input(SIM->REG_A_HEX);
    s.x = fl_get_input(SIM->REG_X_HEX);
    s.pc = fl_get_input(SIM->REG_PC_HEX);
    s.position_dump = static_cast<int>(fl_get_slider_value(SIM->DUMP_SLIDE));
    return s;
}

void simulateur::montre_aide() {
    montre_fenetre_aide(*aide, SIM->SIM, zoom);
}

void simulateur::change_zoom(int pourcent, bool demarrage) {
    if (pourcent == zoom) return; // past either end: nothing to say
    Fl_Window* fenetre = SIM->SIM;
    int ex, ey, ew, eh;
    if (demarrage)
        Fl::screen_work_area(ex, ey, ew, eh);
    else
        Fl::screen_work_area(ex, ey, ew, eh, fenetre->x() + fenetre->w() / 2,
                             fenetre->y() + fenetre->h() / 2);
    int largeur = disposition.largeur(), hauteur = disposition.hauteur();
    if (!zoom_tient(pourcent, largeur, hauteur, ew, eh)) {
        panneau.signale(texte_zoom_refuse(pourcent, ew, eh));
        copie_aides(panneau.vue());
        if (!demarrage) return;
        pourcent = zoom_qui_tient(pourcent, largeur, hauteur, ew, eh);
        if (pourcent == zoom) return;
    }
    zoom = pourcent;
    disposition.applique(zoom);
    Fl_Tooltip::size(a_l_echelle(FL_NORMAL_SIZE, zoom));
    // The whole window stays on the work area.
    int x = std::max(ex, std::min(fenetre->x(), ex + ew - fenetre->w()));
    int y = std::max(ey, std::min(fenetre->y(), ey + eh - fenetre->h()));
    if (!demarrage && (x != fenetre->x() || y != fenetre->y())) fenetre->position(x, y);
    copie_aides(panneau.vue());
    if (aide->aide->shown() && aide->aide->visible()) montre_aide();
}
