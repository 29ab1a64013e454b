// The windows as built: the main window's children and the fields that name them, the ports'
// widgets appended behind them, and the About and Help windows.
// First: the toolkit's headers bring X11 macros (None, Bool) that clash with GoogleTest's names.
#include <gtest/gtest.h>

#include "outils.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Slider.H>
#include <FL/forms.H>

#include <cstring>
#include <string>

namespace {

// One expected field: the name shown when a check fails, an accessor that reads that field from a
// SIM_class, and the widget's row in the window counted from 1, so the test subtracts 1 before
// comparing with find().
struct champ_attendu {
    const char* nom;
    // Filled by CHAMP with a captureless lambda, which converts to this plain function pointer.
    Fl_Widget* (*lit)(const SIM_class&);
    int rang; // row of the window's table, from 1
};

// The same token is turned into a string for the failure message and used as a member access in
// the lambda, so a field that is renamed or removed stops the build instead of being checked under
// a stale name; CHAMP(B_STOP, 20) gives {"B_STOP", lambda returning s.B_STOP, 20}, so find() must
// return 19.
#define CHAMP(nom, rang)                                                                           \
    {                                                                                              \
#nom, [](const SIM_class& s) -> Fl_Widget* { return s.nom; }, rang                         \
    }

// clang-format off
const champ_attendu champs[] = {
    CHAMP(REG_A_DEC, 4),   CHAMP(REG_CCR_BIN, 7), CHAMP(REG_X_DEC, 9),   CHAMP(REG_PC_DEC, 11),
    CHAMP(m_fichier, 13),  CHAMP(DESA01, 15),     CHAMP(DUMP_SLIDE, 19), CHAMP(B_STOP, 20),
    CHAMP(B_PLAY, 21),     CHAMP(B_STEP, 22),     CHAMP(B_RESET, 23),    CHAMP(DESA02, 24),
    CHAMP(DESA03, 25),     CHAMP(DESA04, 26),     CHAMP(DESA05, 27),     CHAMP(DESA06, 28),
    CHAMP(DESA07, 29),     CHAMP(DESA08, 30),     CHAMP(DESA09, 31),     CHAMP(DESA10, 32),
    CHAMP(DESA11, 33),     CHAMP(DESA12, 34),     CHAMP(DUMP01, 35),     CHAMP(DUMP02, 36),
    CHAMP(DUMP03, 37),     CHAMP(DUMP04, 38),     CHAMP(DUMP05, 39),     CHAMP(DUMP06, 40),
    CHAMP(DUMP07, 41),     CHAMP(DUMP08, 42),     CHAMP(DUMP09, 43),     CHAMP(DUMP10, 44),
    CHAMP(DUMP11, 45),     CHAMP(DUMP12, 46),     CHAMP(DUMP_U, 47),     CHAMP(DUMP_D, 48),
    CHAMP(DESA_U, 49),     CHAMP(DESA_D, 50),     CHAMP(B_AIDE, 53),     CHAMP(DESA_PC, 54),
    CHAMP(REG_A_HEX, 55),  CHAMP(REG_X_HEX, 56),  CHAMP(REG_PC_HEX, 57), CHAMP(REG_TMPA_HEX, 58),
    CHAMP(REG_TMPA_BIN, 59), CHAMP(REG_A_BIN, 62), CHAMP(REG_TMPA_DEC, 63),
    CHAMP(adresse_select, 64), CHAMP(valeur_select, 65), CHAMP(multiplicateur_select, 66),
    CHAMP(VALID_MEM, 67),
};
// clang-format on

TEST(FenetrePrincipale, ChaqueChampNommeLaLigneDeSonWidget) {
    // Built on its own, without a simulator, so nothing has been appended to the window and it has
    // not been shown yet.
    SIM_class fenetre;
    // ASSERT rather than EXPECT: the rows in champs run up to 67, so with another count every
    // find() index below would be off.
    ASSERT_EQ(fenetre.SIM->children(), 67);
    EXPECT_FALSE(fenetre.SIM->shown());
    // The window's user_data points back at the SIM_class that built it.
    EXPECT_EQ(fenetre.SIM->user_data(), &fenetre);
    // find() gives a child's 0-based index, or children() when the widget is not a child; a field
    // pointing elsewhere reports 67, which no row minus 1 equals.
    for (const champ_attendu& c : champs)
        EXPECT_EQ(fenetre.SIM->find(c.lit(fenetre)), c.rang - 1) << c.nom;
}

// Kinds of widget the table expects, each tested by dynamic_cast in est_de_classe.
enum classe { BOITE, BOUTON, RETOUR, SAISIE, CURSEUR, MENU };

bool est_de_classe(Fl_Widget* w, classe c) {
    switch (c) {
    case BOITE: return dynamic_cast<Fl_Box*>(w) != nullptr;
    // Fl_Return_Button derives from Fl_Button, so it is excluded here; otherwise a return button
    // would also pass as BOUTON and the two kinds would overlap.
    case BOUTON: return dynamic_cast<Fl_Button*>(w) && !dynamic_cast<Fl_Return_Button*>(w);
    case RETOUR: return dynamic_cast<Fl_Return_Button*>(w) != nullptr;
    case SAISIE: return dynamic_cast<Fl_Input*>(w) != nullptr;
    case CURSEUR: return dynamic_cast<Fl_Slider*>(w) != nullptr;
    case MENU: return dynamic_cast<Fl_Menu_Button*>(w) != nullptr;
    }
    // Only reached with a value outside the enumerators, since the switch handles all six.
    return false;
}

// One row of the expected layout: the 1-based child index, its kind, geometry, label and style, as
// plain ints that the test casts to the toolkit's types when comparing.
struct widget_attendu {
    int rang;
    classe genre;
    int x, y, w, h;
    // A null label and an empty label are different cases; texte keeps them apart.
    const char* label; // nullptr: no label at all
    int boite, couleur, selection, police, taille, couleur_label, alignement;
};

// One row per style and per row with settings of its own; the rows left to the toolkit's
// defaults show the class's own values (a button's FL_UP_BOX, an input's colour 7).
// clang-format off
const widget_attendu widgets[] = {
    // rang classe   x    y    w    h    label                     box                 colour selection font size lcolour align
    {1,  BOITE,   0,   0,   648, 699, nullptr,                    FL_UP_BOX,          49,  49,  0,  14, 0,   FL_ALIGN_TOP_LEFT},
    {2,  BOITE,   20,  60,  610, 130, nullptr,                    FL_ENGRAVED_FRAME,  49,  49,  0,  14, 0,   FL_ALIGN_CENTER},
    {3,  BOITE,   40,  40,  170, 20,  "Registres generaux",       FL_FLAT_BOX,        49,  50,  0,  18, 0,   FL_ALIGN_LEFT | FL_ALIGN_INSIDE},
    {4,  BOITE,   30,  130, 70,  20,  "00000000",                 FL_DOWN_BOX,        49,  50,  4,  12, 0,   FL_ALIGN_INSIDE},
    {6,  BOITE,   288, 100, 70,  20,  "____NZVC",                 FL_DOWN_BOX,        49,  50,  4,  12, 0,   FL_ALIGN_INSIDE},
    {10, BOITE,   532, 70,  70,  20,  "PC",                       FL_FLAT_BOX,        49,  50,  8,  18, 0,   FL_ALIGN_INSIDE},
    {12, BOITE,   0,   0,   870, 40,  nullptr,                    FL_UP_BOX,          49,  49,  0,  14, 0,   FL_ALIGN_CENTER},
    {13, MENU,    20,  10,  70,  20,  "Fichier",                  FL_FLAT_BOX,        49,  50,  8,  18, 0,   FL_ALIGN_CENTER},
    {15, BOITE,   40,  430, 260, 20,  nullptr,                    FL_FLAT_BOX,        255, 50,  4,  14, 0,   FL_ALIGN_LEFT | FL_ALIGN_INSIDE},
    {17, BOITE,   30,  400, 280, 20,  "DESASSEMBLAGE",            FL_FLAT_BOX,        49,  50,  8,  14, 0,   FL_ALIGN_INSIDE},
    {19, CURSEUR, 610, 440, 20,  220, nullptr,                    FL_DOWN_BOX,        49,  49,  0,  8,  0,   FL_ALIGN_BOTTOM},
    {20, BOUTON,  60,  360, 40,  40,  "@square",                  FL_UP_BOX,          49,  49,  0,  20, 88,  FL_ALIGN_CENTER},
    {21, BOUTON,  100, 360, 40,  40,  "@>",                       FL_UP_BOX,          49,  49,  1,  24, 70,  FL_ALIGN_CENTER},
    {22, BOUTON,  140, 360, 40,  40,  "@->|",                     FL_UP_BOX,          49,  49,  0,  24, 62,  FL_ALIGN_CENTER},
    {23, BOUTON,  20,  360, 40,  40,  "@circle",                  FL_UP_BOX,          49,  49,  0,  20, 216, FL_ALIGN_CENTER},
    {34, BOITE,   40,  650, 260, 20,  nullptr,                    FL_FLAT_BOX,        255, 50,  4,  14, 0,   FL_ALIGN_LEFT | FL_ALIGN_INSIDE},
    {46, BOITE,   350, 650, 260, 20,  "FFFF FF FF FF FF FF FF FF FF", FL_FLAT_BOX,   255, 50,  4,  14, 0,   FL_ALIGN_LEFT | FL_ALIGN_INSIDE},
    {50, BOUTON,  10,  465, 20,  19,  "@2>",                      FL_UP_BOX,          49,  49,  0,  14, 0,   FL_ALIGN_CENTER},
    {52, BOITE,   40,  205, 210, 20,  "Registres d'entree sortie", FL_FLAT_BOX,       49,  50,  0,  18, 0,   FL_ALIGN_LEFT | FL_ALIGN_INSIDE},
    {53, BOUTON,  570, 11,  70,  12,  "AIDE...",                  FL_NO_BOX,          49,  49,  8,  14, 0,   FL_ALIGN_CENTER},
    {54, BOUTON,  9,   443, 20,  19,  "@>",                       FL_UP_BOX,          49,  49,  0,  14, 0,   FL_ALIGN_CENTER},
    {58, SAISIE,  159, 99,  69,  21,  nullptr,                    FL_DOWN_BOX,        49,  50,  4,  12, 0,   FL_ALIGN_LEFT},
    {60, BOITE,   157, 70,  70,  20,  "tmpA",                     FL_FLAT_BOX,        49,  50,  8,  18, 0,   FL_ALIGN_INSIDE},
    {64, SAISIE,  325, 370, 70,  20,  "adresse",                  FL_DOWN_BOX,        7,   15,  0,  14, 0,   FL_ALIGN_LEFT},
    {66, SAISIE,  530, 370, 50,  20,  "x",                        FL_DOWN_BOX,        7,   15,  0,  14, 0,   FL_ALIGN_LEFT},
    {67, RETOUR,  595, 370, 35,  20,  nullptr,                    FL_UP_BOX,          49,  49,  0,  14, 0,   FL_ALIGN_CENTER},
};
// clang-format on

std::string texte(const char* t) {
    // Quotes the label so that a null label ("(aucun)") and an empty one ("\"\"") give different
    // strings and the comparison is by content, not by pointer; "SIM" becomes "\"SIM\"".
    return t ? '"' + std::string(t) + '"' : "(aucun)";
}

// Checks the window itself, then only the rows listed in widgets; rows not listed are left
// unchecked.
TEST(FenetrePrincipale, LignesDuTableau) {
    SIM_class fenetre;
    EXPECT_EQ(fenetre.SIM->box(), FL_NO_BOX);
    EXPECT_EQ(fenetre.SIM->labelfont(), FL_TIMES);
    EXPECT_EQ(texte(fenetre.SIM->label()), texte("SIM"));
    EXPECT_EQ(fenetre.SIM->w(), 645);
    EXPECT_EQ(fenetre.SIM->h(), 695);
    for (const widget_attendu& a : widgets) {
        // Each failure is tagged with the 1-based row it comes from.
        SCOPED_TRACE("ligne " + std::to_string(a.rang));
        // rang counts from 1, child() from 0: row 20, the stop button, is child 19.
        Fl_Widget* w = fenetre.SIM->child(a.rang - 1);
        EXPECT_TRUE(est_de_classe(w, a.genre));
        EXPECT_EQ(w->x(), a.x);
        EXPECT_EQ(w->y(), a.y);
        EXPECT_EQ(w->w(), a.w);
        EXPECT_EQ(w->h(), a.h);
        EXPECT_EQ(texte(w->label()), texte(a.label));
        EXPECT_EQ(w->box(), a.boite);
        // The table stores colours as ints, so they are cast to Fl_Color for the comparison to
        // compile and compare like types.
        EXPECT_EQ(w->color(), static_cast<Fl_Color>(a.couleur));
        EXPECT_EQ(w->selection_color(), static_cast<Fl_Color>(a.selection));
        EXPECT_EQ(w->labelfont(), a.police);
        EXPECT_EQ(w->labelsize(), a.taille);
        EXPECT_EQ(w->labelcolor(), static_cast<Fl_Color>(a.couleur_label));
        EXPECT_EQ(w->align(), static_cast<Fl_Align>(a.alignement));
        // Each listed widget must still have the toolkit's default callback.
        EXPECT_EQ(w->callback(), Fl_Widget::default_callback);
    }
}

// Name and top-left corner of each port's title widget.
struct port_attendu {
    const char* nom;
    int x, y;
};

// The three ports are 130 pixels apart along x, all at y 240.
const port_attendu ports[] = {{"PortA", 40, 240}, {"PortB", 170, 240}, {"PortC", 300, 240}};

TEST(FenetrePrincipale, LesPortsSuiventLesSoixanteSeptEnfants) {
    auto sim = nouveau_simulateur();
    // The window the simulator appends to is the one its SIM_class built, so its first 67 children
    // are those checked above and the three ports take children 67 to 96.
    Fl_Double_Window* fenetre = sim->SIM->SIM;
    // The ports, the debugging widgets, the loading keys, then the message line, the four flags
    // and the zoom keys.
    ASSERT_EQ(fenetre->children(), 97 + 5 + 3 + 1 + 4 + 3);
    // Unlike the bare SIM_class, the window is shown once the simulator exists.
    EXPECT_TRUE(fenetre->shown());
    EXPECT_EQ(texte(fenetre->label()), texte("Machine a accumulateur"));
    EXPECT_EQ(fenetre->resizable(), fenetre);
    // Listed in the same order as ports, so index p names the same port in both arrays.
    portparallele* const objets[] = {&sim->portA, &sim->portB, &sim->portC};
    for (int p = 0; p < 3; p++) {
        const port_attendu& a = ports[p];
        SCOPED_TRACE(a.nom);
        // Each port appends 10 widgets: a title, a value display and 8 bit buttons; PortB's title
        // is child 77, its display 78, its bits 79 to 86.
        int premier = 67 + 10 * p;
        Fl_Widget* titre = fenetre->child(premier);
        EXPECT_NE(dynamic_cast<Fl_FormsText*>(titre), nullptr);
        EXPECT_EQ(texte(titre->label()), texte(a.nom));
        EXPECT_EQ(titre->x(), a.x);
        EXPECT_EQ(titre->y(), a.y);
        EXPECT_EQ(titre->w(), 80);
        EXPECT_EQ(titre->h(), 20);
        EXPECT_EQ(titre->box(), FL_NO_BOX);
        EXPECT_EQ(titre->labelsize(), 18);
        EXPECT_EQ(titre->labelfont(), FL_HELVETICA_BOLD);
        EXPECT_EQ(titre->align(), FL_ALIGN_INSIDE);

        Fl_Widget* affichage = fenetre->child(premier + 1);
        // The display must be the very widget the port object holds, not merely one that looks the
        // same.
        EXPECT_EQ(affichage, objets[p]->obj_port_valeur);
        EXPECT_NE(dynamic_cast<Fl_FormsText*>(affichage), nullptr);
        EXPECT_EQ(texte(affichage->label()), texte("00"));
        EXPECT_EQ(affichage->x(), a.x);
        // The display sits 20 pixels below the title, which is 20 high.
        EXPECT_EQ(affichage->y(), a.y + 20);
        EXPECT_EQ(affichage->box(), FL_DOWN_BOX);
        EXPECT_EQ(affichage->labelsize(), 14);
        EXPECT_EQ(affichage->align(), FL_ALIGN_INSIDE);

        for (int n = 0; n < 8; n++) {
            Fl_Widget* bouton = fenetre->child(premier + 2 + n);
            SCOPED_TRACE("bit " + std::to_string(n));
            EXPECT_EQ(bouton, objets[p]->ES[n]);
            EXPECT_NE(dynamic_cast<Fl_Button*>(bouton), nullptr);
            // Bit 0 is the rightmost: for PortA bit 0 is at x 110 and bit 7 at x 40, the title's
            // x, the 10-pixel buttons touching each other.
            EXPECT_EQ(bouton->x(), a.x + 70 - 10 * n);
            EXPECT_EQ(bouton->y(), a.y + 40);
            EXPECT_EQ(bouton->w(), 10);
            EXPECT_EQ(bouton->h(), 10);
            // An empty label, not a null one.
            EXPECT_EQ(texte(bouton->label()), texte(""));
            EXPECT_EQ(bouton->box(), FL_EMBOSSED_BOX);
            EXPECT_EQ(bouton->callback(), Fl_Widget::default_callback);
        }
    }
}

struct ligne_apropos {
    int x, y, w, h;
    // The wording of a credit line is not compared; the test only requires a non-empty label.
    const char* texte; // nullptr: a credit line, whose wording is our own
};

// clang-format off
const ligne_apropos apropos[] = {
    {0,   0,   438, 384, nullptr}, // the raised background
    {21,  21,  399, 348, nullptr}, // the frame
    {25,  30,  390, 21,  "quorvel version 5.0.4"},
    {40,  60,  340, 20,  "Simulateur d'une machine a accumulateur "},
    {30,  81,  385, 20,  nullptr},
    {30,  130, 380, 20,  nullptr},
    {30,  110, 380, 20,  nullptr},
    {183, 333, 72,  24,  "OK"},
    {30,  150, 380, 20,  "Mise \xc3\xa0 jour en 1999 par:"},
    {30,  170, 380, 20,  nullptr},
    {30,  190, 380, 20,  "Mise \xc3\xa0 jour en 2000 par:"},
    {30,  210, 380, 20,  nullptr},
    {30,  230, 380, 20,  "Mise \xc3\xa0 jour en 2002,"},
    {30,  309, 380, 20,  nullptr},
    {30,  248, 380, 20,  "Refonte des codes en 2003-2005  par:"},
    {30,  270, 380, 20,  nullptr},
    {30,  289, 380, 20,  "changement d'interpreteur pour mac: 09/2008 par:"},
};
// clang-format on

TEST(FenetreAPropos, Lignes) {
    form_about_class apropos_fenetre;
    Fl_Double_Window* f = apropos_fenetre.form_about;
    EXPECT_EQ(texte(f->label()), texte("form_about"));
    EXPECT_EQ(f->w(), 435);
    EXPECT_EQ(f->h(), 380);
    EXPECT_EQ(f->box(), FL_NO_BOX);
    EXPECT_EQ(f->user_data(), &apropos_fenetre);
    // ASSERT because the loop reads apropos[i] and child(i) for all 17 rows.
    ASSERT_EQ(f->children(), 17);
    for (int i = 0; i < 17; i++) {
        const ligne_apropos& a = apropos[i];
        Fl_Widget* w = f->child(i);
        SCOPED_TRACE("ligne " + std::to_string(i + 1));
        EXPECT_EQ(w->x(), a.x);
        EXPECT_EQ(w->y(), a.y);
        EXPECT_EQ(w->w(), a.w);
        EXPECT_EQ(w->h(), a.h);
        // Rows 0 and 1 are the background and frame, row 7 is the OK button; the other 14 rows are
        // text boxes whose style is checked below.
        bool texte_de_boite = i >= 2 && i != 7;
        // A row with text has its label compared whatever its kind, the OK button included.
        if (a.texte) {
            EXPECT_EQ(texte(w->label()), texte(a.texte));
        }
        if (!texte_de_boite) continue;
        if (!a.texte) {
            // A null label counts as empty here, so a credit row with no text fails.
            EXPECT_GT(std::strlen(w->label() ? w->label() : ""), 0u);
        }
        EXPECT_EQ(w->box(), FL_FLAT_BOX);
        EXPECT_EQ(w->selection_color(), FL_LIGHT1);
        EXPECT_EQ(w->align(), FL_ALIGN_INSIDE);
        // Only row 2, the title line, is bold and size 20; every other text row uses Times at size
        // 14.
        EXPECT_EQ(w->labelfont(), i == 2 ? FL_TIMES_BOLD : FL_TIMES);
        EXPECT_EQ(w->labelsize(), i == 2 ? 20 : 14);
    }
    // Row 7 skips the style checks through the continue, so its kind and font are checked here.
    EXPECT_NE(dynamic_cast<Fl_Button*>(f->child(7)), nullptr);
    EXPECT_EQ(f->child(7)->labelfont(), FL_TIMES);
}

// The Help window lists every instruction from the processor's own tables.
struct instruction_aide {
    const char* mnemonique;
    const char* octet;
    const char* modes;
    const char* drapeaux;
};

// A sample whose columns are checked in full; the loop over NB_INSTRUCTIONS only checks that every
// instruction has a line.
const instruction_aide instructions[] = {
    {"LOAD", "$00", "immediat direct indexe", "NZ"}, {"STORE", "$04", "direct indexe", "NZ"},
    {"TAXL", "$08", "sans operande", "NZ"},          {"MUL", "$20", "immediat direct indexe", "NZ"},
    {"ASR", "$44", "sans operande", "NZC"},          {"BEQ", "$50", "deplacement 16 bits", "-"},
    {"B", "$78", "deplacement 16 bits", "-"},        {"NOP", "$7C", "sans operande", "-"},
};

// Browser lines count from 1 to size(); rfind(prefix, 0) == 0 is a prefix test. The blank after
// the mnemonic stops "B" from matching the line of "BEQ". An empty result means no line was found.
std::string ligne_de(Fl_Browser* navigateur, const std::string& mnemonique) {
    for (int i = 1; i <= navigateur->size(); i++) {
        std::string ligne = navigateur->text(i);
        if (ligne.rfind("@f" + mnemonique + " ", 0) == 0) return ligne;
    }
    return "";
}

TEST(FenetreAide, ListeLesInstructions) {
    // A help window built on its own, before any text has been put in it.
    aide_class vide;
    EXPECT_EQ(texte(vide.aide->label()), texte("aide"));
    EXPECT_EQ(vide.aide->w(), 610);
    EXPECT_EQ(vide.aide->h(), 480);
    EXPECT_EQ(vide.aide->box(), FL_NO_BOX);
    ASSERT_EQ(vide.aide->children(), 3);
    // The text browser is the middle one of the three children.
    EXPECT_EQ(vide.aide->child(1), vide.TEXTE_AIDE);
    EXPECT_EQ(vide.TEXTE_AIDE->color(), FL_WHITE);
    EXPECT_EQ(vide.TEXTE_AIDE->selection_color(), FL_YELLOW);
    Fl_Widget* fermer = bouton_fermer_aide(vide);
    EXPECT_EQ(texte(fermer->label()), texte("Fermer"));
    EXPECT_EQ(fermer->x(), 260);
    EXPECT_EQ(fermer->y(), 440);

    // The text as the window shows it, once however often it is opened.
    auto sim = nouveau_simulateur();
    capture_erreur silence;
    passe_avec(*sim, sim->SIM->B_AIDE);
    // Clicking the Help button twice must not add the text a second time, so the line count after
    // two clicks equals the count after one.
    int lignes_apres_une = sim->aide->TEXTE_AIDE->size();
    passe_avec(*sim, sim->SIM->B_AIDE);
    EXPECT_EQ(sim->aide->TEXTE_AIDE->size(), lignes_apres_une);
    aide_class& aide = *sim->aide;
    for (const instruction_aide& i : instructions) {
        std::string ligne = ligne_de(aide.TEXTE_AIDE, i.mnemonique);
        // ASSERT leaves the whole test, so the remaining instructions are not checked once one is
        // missing.
        ASSERT_FALSE(ligne.empty()) << i.mnemonique;
        // Columns: mnemonic, byte, modes, flags, separated by blanks.
        std::string attendu = std::string(i.octet) + " ";
        // The byte is searched with a blank on both sides so that it cannot match inside a longer
        // token.
        EXPECT_NE(ligne.find(" " + attendu), std::string::npos) << ligne;
        EXPECT_NE(ligne.find(" " + std::string(i.modes) + " "), std::string::npos) << ligne;
        // The flags are the last column, the text after the last blank: "NZC" for ASR, "-" for
        // BEQ.
        EXPECT_EQ(ligne.substr(ligne.find_last_of(' ') + 1), i.drapeaux) << ligne;
    }
    // Every label in the processor's table must start some line of the help.
    for (int n = 0; n < NB_INSTRUCTIONS; n++)
        EXPECT_FALSE(
            ligne_de(aide.TEXTE_AIDE, internal_mac_interpreteur_libelle_instruction[n]).empty())
            << internal_mac_interpreteur_libelle_instruction[n];
    // A leading '@' is a format code to the browser: only the known ones may start a line.
    for (int i = 1; i <= aide.TEXTE_AIDE->size(); i++) {
        std::string ligne = aide.TEXTE_AIDE->text(i);
        // Empty lines are skipped so ligne[0] exists; a lone "@" gives ligne[1] == '\0', which is
        // not in "bcf", so that line fails too.
        if (ligne.empty() || ligne[0] != '@') continue;
        EXPECT_NE(std::string("bcf").find(ligne[1]), std::string::npos) << ligne;
    }
}

} // namespace
