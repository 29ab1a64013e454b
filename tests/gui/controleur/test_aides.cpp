// What a person sees without a terminal, in the real window: the message line, the title, the
// flags; and the zoom, from its option, its keys and its levels to the window's rows scaled.
// First: the toolkit's headers bring X11 macros (None, Bool) that clash with GoogleTest's names.
#include <gtest/gtest.h>

#include "dossier.h"
#include "ligne_commande.h"
#include "modales.h"
#include "outils.h"
#include "touches.h"
#include "zoom.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>

#include <string>
#include <vector>

namespace {

// The usage line that ends every refusal message; the start-up test below checks that the error
// output finishes with exactly this text and a newline.
const std::string USAGE =
    "usage: quorvel [--trace=complete|instructions|aucune] [--zoom=P] [PROGRAMME]";
// The accepted levels, listed in each refusal message. The tests also step between them: 175 up
// gives 200, and 250 down gives 200.
const std::string NIVEAUX = "100, 125, 150, 175, 200, 250 ou 300";

// One command line for lit_option_zoom: the words after the program name, whether the line is
// accepted, the level expected (checked only when accepted) and the exact error text (empty when
// accepted).
struct cas_option_zoom {
    const char* nom;
    std::vector<std::string> arguments;
    bool valide;
    int zoom;
    std::string erreur;
};

// clang-format off
const cas_option_zoom cas_options_zoom[] = {
    {"sans option",          {},                              true,  100, ""},
    {"200",                  {"--zoom=200", "prog.s"},        true,  200, ""},
    {"la derniere compte",   {"--zoom=300", "--zoom=125"},    true,  125, ""},
    {"--zoomer est autre",   {"--zoomer=7"},                  true,  100, ""},
    {"un niveau inconnu",    {"--zoom=110"},                  false, 100,
     "quorvel: zoom \"110\" inconnu (" + NIVEAUX + "); " + USAGE},
    {"un zero devant",       {"--zoom=0200"},                 false, 100,
     "quorvel: zoom \"0200\" inconnu (" + NIVEAUX + "); " + USAGE},
    {"sans valeur",          {"--zoom"},                      false, 100,
     "quorvel: --zoom sans valeur (" + NIVEAUX + "); " + USAGE},
    {"valeur vide",          {"--zoom="},                     false, 100,
     "quorvel: --zoom sans valeur (" + NIVEAUX + "); " + USAGE},
    {"valeur a part",        {"--zoom", "200"},               false, 100,
     "quorvel: --zoom sans valeur (" + NIVEAUX + "); " + USAGE},
};
// clang-format on

TEST(Zoom, Option) {
    for (const cas_option_zoom& c : cas_options_zoom) {
        SCOPED_TRACE(c.nom);
        // The words are copied so argv can point at writable characters, as main receives them:
        // the program name first, a null pointer last. The count passed excludes that terminator,
        // so the "200" case passes 3.
        std::vector<std::string> textes = c.arguments;
        std::vector<char*> argv{const_cast<char*>("quorvel")};
        for (std::string& t : textes) argv.push_back(&t[0]);
        argv.push_back(nullptr);
        // Starts at -1, so an accepted line that never set the level would show up. For refused
        // lines the level is not compared.
        int zoom = -1;
        std::string erreur;
        EXPECT_EQ(lit_option_zoom(static_cast<int>(argv.size() - 1), argv.data(), zoom, erreur),
                  c.valide);
        if (c.valide) {
            EXPECT_EQ(zoom, c.zoom);
        }
        // The error is compared in every case, so an accepted line must also leave it empty.
        EXPECT_EQ(erreur, c.erreur);
    }
}

// The real program refuses before any window, whatever the trace.
TEST(Zoom, OptionRefuseeAvantTouteFenetre) {
    // The last line pairs a valid trace option with a bad zoom, to show that the trace does not
    // change the refusal.
    const std::vector<std::vector<std::string>> refuses = {
        {"--zoom=110"}, {"--zoom"}, {"--zoom="}, {"--zoom", "200"}, {"--trace=aucune", "--zoom=1"}};
    for (const std::vector<std::string>& arguments : refuses) {
        SCOPED_TRACE(arguments[arguments.size() - 1]);
        sortie_processus r = execute_quorvel(arguments);
        EXPECT_EQ(r.statut, 2);
        ASSERT_FALSE(r.erreur.empty());
        // The last USAGE.size() + 1 characters must be the usage line and its newline. Together
        // with the one-line check, the refusal is a single line and nothing reaches standard
        // output.
        EXPECT_EQ(r.erreur.substr(r.erreur.size() - USAGE.size() - 1), USAGE + "\n");
        EXPECT_EQ(lignes(r.erreur).size(), 1u) << r.erreur;
        EXPECT_EQ(r.sortie, "");
    }
}

// A requested level, the screen's width and height, and the level zoom_qui_tient must return for
// the 645x715 main window.
struct cas_niveau {
    const char* nom;
    int demande, ecran_w, ecran_h, attendu;
};

// The main window is 645x715 at 100 %.
// clang-format off
const cas_niveau cas_niveaux[] = {
    {"tout tient",              300, 2000, 2200, 300},
    {"200 sur 1280x1024: 125",  200, 1280, 1024, 125},
    {"200 sur 2600x1600",       200, 2600, 1600, 200},
    {"300 sur 2600x1600: 200",  300, 2600, 1600, 200},
    {"la hauteur seule limite", 150, 4000, 1000, 125},
    {"rien ne tient: 100",      250, 600,  600,  100},
    {"jamais plus que demande", 125, 4000, 4000, 125},
};
// clang-format on

TEST(Zoom, NiveauQuiTient) {
    // Example, "la hauteur seule limite": 715 rows at 150 % is about 1073, which is more than
    // 1000. At 125 % it is 894, so 125 is expected. Width alone never limits in that case.
    for (const cas_niveau& c : cas_niveaux) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(zoom_qui_tient(c.demande, 645, 715, c.ecran_w, c.ecran_h), c.attendu);
    }
    // zoom_voisin(level, direction) returns the neighbouring level, or the level itself when there
    // is none in that direction.
    EXPECT_EQ(zoom_voisin(100, -1), 100) << "below the first level: none";
    EXPECT_EQ(zoom_voisin(300, 1), 300) << "above the last level: none";
    EXPECT_EQ(zoom_voisin(175, 1), 200);
    EXPECT_EQ(zoom_voisin(250, -1), 200);
    // 715 × 1.25 = 893.75, which rounds to 894; 13 × 1.25 = 16.25, which rounds to 16.
    EXPECT_EQ(a_l_echelle(715, 125), 894) << "rounded to the nearest";
    EXPECT_EQ(a_l_echelle(13, 125), 16);
    EXPECT_EQ(texte_zoom_refuse(200, 1280, 1024), "zoom 200 % refuse: ecran 1280x1024");
}

// A key as widget_de_zoom receives it: the key code, the modifier state and the event text.
// attendu is a pointer to a SIM_class member naming the button expected, or null when the key must
// not be a zoom key.
struct cas_touche_zoom {
    const char* nom;
    int touche, etat;
    const char* texte;
    Fl_Button* SIM_class::*attendu; // null: no zoom key
};

// clang-format off
const cas_touche_zoom cas_touches_zoom[] = {
    {"Ctrl++ (Maj sur QWERTY)",     '=',         FL_CTRL | FL_SHIFT, "+",    &SIM_class::K_ZOOM_PLUS},
    {"Ctrl+= sans Maj",             '=',         FL_CTRL,            "=",    &SIM_class::K_ZOOM_PLUS},
    {"Ctrl+- (X le change en ^_)",  '-',         FL_CTRL,            "\x1f", &SIM_class::K_ZOOM_MOINS},
    {"Ctrl+0 AZERTY: Maj+a grave",  0xe0,        FL_CTRL | FL_SHIFT, "0",    &SIM_class::K_ZOOM_100},
    {"Ctrl+0 QWERTY",               '0',         FL_CTRL,            "0",    &SIM_class::K_ZOOM_100},
    {"pave +",                      FL_KP + '+', FL_CTRL,            "+",    &SIM_class::K_ZOOM_PLUS},
    {"pave -",                      FL_KP + '-', FL_CTRL,            "-",    &SIM_class::K_ZOOM_MOINS},
    {"pave 0 sans verr num",        FL_KP + '0', FL_CTRL,            "",     &SIM_class::K_ZOOM_100},
    {"sans Ctrl",                   '0',         0,                  "0",    nullptr},
    {"Ctrl+Alt",                    '0',         FL_CTRL | FL_ALT,   "0",    nullptr},
    {"Ctrl+a grave: pas un 0",      0xe0,        FL_CTRL,            "\xe0", nullptr},
    {"Ctrl+O reste Ctrl+O",         'o',         FL_CTRL,            "\x0f", nullptr},
};
// clang-format on

TEST(Zoom, Touches) {
    // One simulator serves every case. widget_de_zoom is called directly with the values, and no
    // event is sent.
    auto sim = nouveau_simulateur();
    for (const cas_touche_zoom& c : cas_touches_zoom) {
        SCOPED_TRACE(c.nom);
        // The member pointer is resolved against this simulator's window object, so the expected
        // button is the very widget returned.
        Fl_Button* attendu = c.attendu ? sim->SIM->*c.attendu : nullptr;
        EXPECT_EQ(widget_de_zoom(*sim->SIM, c.touche, c.etat, c.texte), attendu);
    }
}

// The first 67 rows as the window's table builds them.
struct rangee {
    // A widget's position, size and label size, enough to show whether a zoom round trip restored
    // it.
    int x, y, w, h, taille;
};

// Collects the window's direct children in child order, so two snapshots can be compared position
// by position. Widgets nested inside groups are not visited.
std::vector<rangee> rangees(Fl_Window* fenetre) {
    std::vector<rangee> r;
    for (int n = 0; n < fenetre->children(); n++) {
        Fl_Widget* w = fenetre->child(n);
        r.push_back({w->x(), w->y(), w->w(), w->h(), w->labelsize()});
    }
    return r;
}

// Used by the round-trip loop below, which compares each child's full geometry.
bool operator==(const rangee& a, const rangee& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.taille == b.taille;
}

TEST(Zoom, LaFenetreALEchelle) {
    auto sim = nouveau_simulateur();
    Fl_Double_Window* fenetre = sim->SIM->SIM;
    // Taken before any zoom, as the reference the return to 100 % must match.
    std::vector<rangee> a_100 = rangees(fenetre);
    ASSERT_EQ(fenetre->w(), 645);
    ASSERT_EQ(fenetre->h(), 715);

    // 645 × 1.25 = 806.25 gives a width of 806; 715 × 1.25 = 893.75 gives a height of 894.
    passe_avec(*sim, sim->SIM->K_ZOOM_PLUS);
    EXPECT_EQ(sim->zoom, 125);
    EXPECT_EQ(fenetre->w(), 806);
    EXPECT_EQ(fenetre->h(), 894);
    // Each value scaled by 1.25: 140 becomes 175, 360 becomes 450, 40 becomes 50 and label size 24
    // becomes 30.
    Fl_Widget* pas = sim->SIM->B_STEP; // 140 360 40 40, label size 24
    EXPECT_EQ(pas->x(), 175);
    EXPECT_EQ(pas->y(), 450);
    EXPECT_EQ(pas->w(), 50);
    EXPECT_EQ(pas->labelsize(), 30);
    EXPECT_EQ(sim->SIM->REG_A_HEX->textsize(), 15);
    EXPECT_EQ(sim->SIM->DUMP01->labelsize(), 16) << "the dump's size, scaled at every pass";
    EXPECT_EQ(sim->portC.ES[0]->w(), 12) << "from 462.5 to 475: edges are rounded, not sizes";

    passe_avec(*sim, sim->SIM->K_ZOOM_100);
    EXPECT_EQ(sim->zoom, 100);
    EXPECT_EQ(fenetre->w(), 645);
    EXPECT_EQ(fenetre->h(), 715);
    std::vector<rangee> retour = rangees(fenetre);
    // Every child must land exactly where it started, so going up and back to 100 % leaves no
    // rounding drift.
    for (size_t n = 0; n < a_100.size(); n++) EXPECT_TRUE(retour[n] == a_100[n]) << "child " << n;
}

// The tests' screen is 1280x1024: 150 % does not fit.
TEST(Zoom, RefuseQuandLEcranEstTropPetit) {
    auto sim = nouveau_simulateur();
    Fl_Double_Window* fenetre = sim->SIM->SIM;
    // The first press reaches 125 %, which fits the 1280x1024 screen. The capture starts only
    // afterwards, so only the second press's output is counted.
    passe_avec(*sim, sim->SIM->K_ZOOM_PLUS);
    capture_erreur trace;
    passe_avec(*sim, sim->SIM->K_ZOOM_PLUS);
    std::vector<std::string> l = lignes(trace.fin());
    EXPECT_EQ(sim->zoom, 125);
    EXPECT_EQ(fenetre->w(), 806);
    // The refused level is reported once on the console and shown in the message line, while the
    // level and width stay at 125 %.
    EXPECT_EQ(compte(l, "zoom 150 % refuse: ecran 1280x1024"), 1);
    EXPECT_STREQ(sim->SIM->MESSAGE->label(), "zoom 150 % refuse: ecran 1280x1024");

    // Below the first level, quietly.
    passe_avec(*sim, sim->SIM->K_ZOOM_MOINS);
    // Back at 100 %, a second step down has no level to go to. It prints no refusal and leaves the
    // window at 715 rows.
    capture_erreur rien;
    passe_avec(*sim, sim->SIM->K_ZOOM_MOINS);
    EXPECT_EQ(compte(lignes(rien.fin()), "zoom 75 % refuse: ecran 1280x1024"), 0);
    EXPECT_EQ(sim->zoom, 100);
    EXPECT_EQ(fenetre->h(), 715);
}

// (Its console line is the e2e scenario's: the start-up's trace is not caught here.)
TEST(Zoom, AuDemarrageLePlusGrandQuiTient) {
    // A start-up request for 200 on 1280x1024 falls back to 125, the same answer zoom_qui_tient
    // gives for that case.
    auto sim = nouveau_simulateur({"--zoom=200"});
    EXPECT_EQ(sim->zoom, 125);
    EXPECT_EQ(sim->SIM->SIM->w(), 806);
    EXPECT_STREQ(sim->SIM->MESSAGE->label(), "zoom 200 % refuse: ecran 1280x1024");
}

TEST(Zoom, LAideSuit) {
    // The help window is opened at 125 %. The console output of pressing the button is swallowed.
    auto sim = nouveau_simulateur({"--zoom=125"});
    capture_erreur silence;
    passe_avec(*sim, sim->SIM->B_AIDE);
    silence.fin();
    EXPECT_EQ(sim->aide->aide->h(), 600);
    EXPECT_EQ(sim->aide->TEXTE_AIDE->textsize(), 18);
    EXPECT_EQ(bouton_fermer_aide(*sim->aide)->y(), 550);
}

// The message line sits at y 695 and is 20 high, so it ends at the window's height of 715 and
// spans its full width.
TEST(LigneDeMessage, SousLaFenetre) {
    auto sim = nouveau_simulateur();
    Fl_Box* message = sim->SIM->MESSAGE;
    EXPECT_EQ(message->x(), 0);
    EXPECT_EQ(message->y(), 695);
    EXPECT_EQ(message->w(), 645);
    EXPECT_EQ(message->h(), 20);
    EXPECT_STREQ(message->label(), "");
    capture_erreur silence;
    // Undoing with nothing to undo reports it on the message line.
    passe_avec(*sim, sim->SIM->B_RETOUR);
    silence.fin();
    EXPECT_STREQ(message->label(), "retour arriere: rien a defaire");
}

// FLTK reads '@' in a label as the start of a symbol and "@@" as one '@'. So the message label
// doubles it, while the window title keeps the plain name.
TEST(LigneDeMessage, UnArobaseResteUnArobase) {
    dossier_temporaire dossier;
    auto sim = nouveau_simulateur();
    // One LOADI 1 assembles to 2 bytes from address 0, as the load message states.
    std::string chemin = dossier.ecrit("@2.s", "        LOADI 1\n");
    capture_erreur silence;
    sim->charge_programme(chemin.c_str());
    silence.fin();
    EXPECT_STREQ(sim->SIM->MESSAGE->label(), "@@2.s charge: 2 octets a partir de $0000");
    EXPECT_STREQ(sim->SIM->SIM->label(), "Machine a accumulateur - @2.s");
}

TEST(Drapeaux, BoitesSousCCR) {
    auto sim = nouveau_simulateur();
    // Index 0 to 3 of DRAPEAUX holds N, Z, V and C, in that order.
    const char* const lettres[] = {"N", "Z", "V", "C"};
    const char* const bulles[] = {"N: resultat negatif", "Z: resultat nul", "V: debordement",
                                  "C: retenue"};
    for (int n = 0; n < 4; n++) {
        Fl_Box* d = sim->SIM->DRAPEAUX[n];
        SCOPED_TRACE(lettres[n]);
        EXPECT_STREQ(d->label(), lettres[n]);
        EXPECT_STREQ(d->tooltip(), bulles[n]);
        EXPECT_EQ(d->y(), 160);
        EXPECT_GE(d->x(), 288);
        EXPECT_LE(d->x() + d->w(), 358) << "under the CCR field";
        EXPECT_EQ(d->color(), FL_BACKGROUND_COLOR);
    }
    dossier_temporaire dossier;
    // LOADI 5 then CMPI 5 compares equal values. Two steps run both instructions, after which Z is
    // highlighted and N keeps the background colour.
    std::string chemin = dossier.ecrit("cmp.s", "        LOADI 5\n        CMPI 5\n");
    capture_erreur silence;
    sim->charge_programme(chemin.c_str());
    passe_avec(*sim, sim->SIM->B_STEP);
    passe_avec(*sim, sim->SIM->B_STEP);
    silence.fin();
    EXPECT_EQ(sim->SIM->DRAPEAUX[1]->color(), FL_YELLOW) << "Z lit";
    EXPECT_EQ(sim->SIM->DRAPEAUX[0]->color(), FL_BACKGROUND_COLOR) << "N not";
}

} // namespace
