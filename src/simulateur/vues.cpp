// The panel's view copied into the widgets: the register panel, the disassembly, the dump and the
// ports. Every text and mark is the panel's; here are only the colours and the widgets, each
// updated only when it changes (see affichage.h).
#include "affichage.h"
#include "interface2.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Slider.H>
#include <FL/forms.H>

#include <cstring>
#include <string>

namespace {

constexpr Fl_Color FOND_PC = 174; // light orange: the program counter's line
constexpr Fl_Color FOND_LIGNE = FL_WHITE;
// Light pink (red 255, green 182, blue 191): a breakpoint's line, unless PC is on it.
const Fl_Color FOND_POINT = fl_color_cube(4, 5, 3);
constexpr Fl_Color SELECTION_LIGNE = FL_LIGHT1;
// What the last instruction changed: red text for a register, a light cyan line (colour cube:
// red 191, green 255, blue 255) for the written byte.
constexpr Fl_Color TEXTE_CHANGE = FL_RED;
constexpr Fl_Color TEXTE_NORMAL = FL_FOREGROUND_COLOR;
constexpr Fl_Color FOND_ECRIT = 247;
// A flag at 1.
constexpr Fl_Color DRAPEAU_ALLUME = FL_YELLOW;
constexpr Fl_Color DRAPEAU_ETEINT = FL_BACKGROUND_COLOR;

// A label shows '@' as the start of a symbol: a file name may hold one.
std::string sans_symboles(const std::string& texte) {
    std::string sortie;
    for (char c : texte) {
        sortie += c;
        if (c == '@') sortie += '@';
    }
    return sortie;
}

// The panel's fields of each register, and their texts in the view.
struct champs_registre {
    unsigned bit; // CHANGE_A...
    Fl_Input* SIM_class::*saisie;
    texte_registre texte_saisie;
    Fl_Box* SIM_class::*boites[2]; // null: none
    texte_registre textes_boites[2];
};

// clang-format off
const champs_registre champs[] = {
    {CHANGE_A,    &SIM_class::REG_A_HEX,    TEXTE_A_HEX,
     {&SIM_class::REG_A_BIN, &SIM_class::REG_A_DEC},       {TEXTE_A_BIN, TEXTE_A_DEC}},
    {CHANGE_TMPA, &SIM_class::REG_TMPA_HEX, TEXTE_TMPA_HEX,
     {&SIM_class::REG_TMPA_BIN, &SIM_class::REG_TMPA_DEC}, {TEXTE_TMPA_BIN, TEXTE_TMPA_DEC}},
    {CHANGE_CCR,  nullptr,                  TEXTE_CCR_BIN,
     {&SIM_class::REG_CCR_BIN, nullptr},                   {TEXTE_CCR_BIN, TEXTE_CCR_BIN}},
    {CHANGE_X,    &SIM_class::REG_X_HEX,    TEXTE_X_HEX,
     {&SIM_class::REG_X_DEC, nullptr},                     {TEXTE_X_DEC, TEXTE_X_DEC}},
    {CHANGE_PC,   &SIM_class::REG_PC_HEX,   TEXTE_PC_HEX,
     {&SIM_class::REG_PC_DEC, nullptr},                    {TEXTE_PC_DEC, TEXTE_PC_DEC}},
};
// clang-format on

} // namespace

void reg2bin8(unsigned char v, char* buffer) {
    for (int n = 0; n < 8; n++) buffer[n] = (v >> (7 - n) & 1) ? '1' : '0';
    buffer[8] = '\0';
}

void simulateur::copie_vue() {
    const vue_pupitre& v = panneau.vue();
    // The fields only when the panel redrew them: a field being edited is left alone.
    bool textes = v.registres.version != version_registres_;
    version_registres_ = v.registres.version;
    for (const champs_registre& c : champs) {
        Fl_Color couleur = (v.registres.changes & c.bit) ? TEXTE_CHANGE : TEXTE_NORMAL;
        if (c.saisie) {
            if (textes) pose_saisie(SIM->*c.saisie, v.registres.textes[c.texte_saisie].c_str());
            pose_couleur_texte(SIM->*c.saisie, couleur);
        }
        for (int n = 0; n < 2; n++) {
            if (!c.boites[n]) continue;
            if (textes)
                pose_label(SIM->*c.boites[n], v.registres.textes[c.textes_boites[n]].c_str());
            pose_couleur_label(SIM->*c.boites[n], couleur);
        }
    }
    for (int y = 0; y < 12; y++) {
        const ligne_desassemblage& l = v.desassemblage.lignes[y];
        adresses_desa[y] = l.adresse;
        pose_couleurs(point_desa[y],
                      l.pc      ? FOND_PC
                      : l.point ? FOND_POINT
                                : FOND_LIGNE,
                      SELECTION_LIGNE);
        pose_label(point_desa[y], l.texte.c_str());
    }
    if (static_cast<int>(fl_get_slider_value(SIM->DUMP_SLIDE)) != v.dump.position)
        fl_set_slider_value(SIM->DUMP_SLIDE, v.dump.position);
    for (int n = 0; n < 12; n++) {
        pose_taille_label(point_dump[n], a_l_echelle(13, zoom));
        pose_label(point_dump[n], v.dump.lignes[n].c_str());
        pose_couleurs(point_dump[n], v.dump.ligne_ecrite == n ? FOND_ECRIT : FOND_LIGNE,
                      SELECTION_LIGNE);
    }
    portparallele* const affiches[NB_PORTS] = {&portA, &portB, &portC};
    for (int p = 0; p < NB_PORTS; p++)
        if (affiches[p]->SIM) affiches[p]->affiche(v.ports[p]);
    copie_aides(v);
}

void simulateur::copie_aides(const vue_pupitre& v) {
    // Fl_Window's own copy_label: it also sets the title of the window on screen.
    if (std::strcmp(SIM->SIM->label() ? SIM->SIM->label() : "", v.titre.c_str()) != 0)
        SIM->SIM->copy_label(v.titre.c_str());
    if (!SIM->MESSAGE) return;
    pose_label(SIM->MESSAGE, sans_symboles(v.message).c_str());
    for (int n = 0; n < NB_DRAPEAUX; n++)
        pose_couleurs(SIM->DRAPEAUX[n], v.drapeaux[n] ? DRAPEAU_ALLUME : DRAPEAU_ETEINT,
                      SELECTION_LIGNE);
}

void simulateur::sauve_registres() {
    panneau.rafraichit_registres();
    copie_vue();
}

void simulateur::charge_registres() {
    panneau.charge_registres(saisies());
}

void simulateur::rafraichit_desassemble() {
    panneau.rafraichit_desassemble();
    copie_vue();
}

void simulateur::rafraichit_dump(int dec) {
    panneau.place_dump(static_cast<int>(fl_get_slider_value(SIM->DUMP_SLIDE)));
    panneau.rafraichit_dump(dec);
    copie_vue();
}
