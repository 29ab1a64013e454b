// What the window's widgets stand for on the panel, and the toolkit's dialogs that answer the
// panel's questions. No rule here: each widget is one command, each request one dialog.
#include "interface2.h"
#include "textes_fltk.h"
#include "touches.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Slider.H>
#include <FL/fl_ask.H>
#include <FL/forms.H>

namespace {

// The widgets that stand for a command without payload.
struct bouton_commande {
    // A pointer to one of SIM_class's button fields, not to a button: it is resolved against a
    // given window with .* or ->*, so one table serves every window.
    Fl_Button* SIM_class::*bouton;
    type_commande type;
};

// clang-format off
const bouton_commande boutons[] = {
    {&SIM_class::B_RETOUR,        COMMANDE_RETOUR},
    {&SIM_class::K_OUVRIR,        COMMANDE_OUVRE},
    {&SIM_class::K_RECHARGE,      COMMANDE_RECHARGE},
    {&SIM_class::B_RESET,         COMMANDE_RESET},
    {&SIM_class::B_STOP,          COMMANDE_ARRET},
    {&SIM_class::B_STEP,          COMMANDE_PAS},
    {&SIM_class::B_PLAY,          COMMANDE_EXECUTE},
    {&SIM_class::DESA_D,          COMMANDE_DESA_BAS},
    {&SIM_class::DESA_PC,         COMMANDE_DESA_PC},
    {&SIM_class::DESA_U,          COMMANDE_DESA_HAUT},
    {&SIM_class::DUMP_U,          COMMANDE_DUMP_HAUT},
    {&SIM_class::DUMP_D,          COMMANDE_DUMP_BAS},
    {&SIM_class::K_POINT_PC,      COMMANDE_POINT_PC},
    {&SIM_class::K_POINT_ADRESSE, COMMANDE_DEMANDE_POINT},
    {&SIM_class::K_EFFACE_POINTS, COMMANDE_EFFACE_POINTS},
    {&SIM_class::K_ALLER,         COMMANDE_DEMANDE_ALLER},
    {&SIM_class::K_VUE_SOURCE,    COMMANDE_VUE_SOURCE},
};
// clang-format on

// The File menu's items, in their order from 1.
commande commande_du_menu(int item) {
    // Items are numbered from 1; any other number, 0 or 4 for instance, yields a
    // default-constructed commande.
    if (item == 1) return commande(COMMANDE_A_PROPOS);
    if (item == 2) return commande(COMMANDE_OUVRE, 1); // the menu always asks
    if (item == 3) return commande(COMMANDE_QUITTE);
    return commande();
}

} // namespace

// A linear search of boutons in table order; a command with no button of its own, such as
// COMMANDE_REMPLIT, gives nullptr.
Fl_Button* widget_de_commande(const SIM_class& fenetre, type_commande type) {
    for (const bouton_commande& b : boutons)
        if (b.type == type) return fenetre.*b.bouton;
    return nullptr;
}

// Tries the plain buttons first, then the File menu, the close box, the fill button, the slider,
// the speed choice, the breakpoint marks and the port bits; a null or unknown widget gives a
// default-constructed commande.
commande simulateur::commande_de(Fl_Widget* obj) const {
    if (!obj) return commande();
    for (const bouton_commande& b : boutons)
        if (obj == SIM->*b.bouton) return commande(b.type);
    if (obj == SIM->m_fichier) return commande_du_menu(fl_get_menu(obj));
    if (obj == SIM->SIM) return commande(COMMANDE_QUITTE); // the close box, as "Quitter"
    if (obj == SIM->VALID_MEM) {
        // The three fill inputs are read at the moment of the click and passed on as typed,
        // unparsed.
        commande c(COMMANDE_REMPLIT);
        c.textes[0] = fl_get_input(SIM->adresse_select);
        c.textes[1] = fl_get_input(SIM->valeur_select);
        c.textes[2] = fl_get_input(SIM->multiplicateur_select);
        return c;
    }
    if (obj == SIM->DUMP_SLIDE)
        return commande(COMMANDE_DUMP_POSITION,
                        static_cast<int>(fl_get_slider_value(SIM->DUMP_SLIDE)));
    if (obj == SIM->VITESSE) {
        // Fl_Choice gives -1 when nothing is selected; that, or any index past the table, becomes
        // speed 0.
        int choix = SIM->VITESSE->value();
        return commande(COMMANDE_VITESSE,
                        choix >= 0 && choix < NB_VITESSES ? vitesses_choix[choix] : 0);
    }
    // One mark per disassembly line; y, the line index, is the payload.
    for (int y = 0; y < 12; y++)
        if (obj == point_desa[y]) return commande(COMMANDE_CLIC_DESA, y);
    // The ports' order here fixes the payload: port p from 0 (A, B, C), then bit n from 0 to 7.
    const portparallele* const affiches[NB_PORTS] = {&portA, &portB, &portC};
    for (int p = 0; p < NB_PORTS; p++)
        for (int n = 0; n < 8; n++)
            if (affiches[p]->ES[n] == obj) return commande(COMMANDE_BIT_PORT, p, n);
    return commande();
}

const char* simulateur::choisit_programme() {
    return fl_show_file_selector("Choisissez un fichier binaire", "", "*.{bin,s}", "");
}

void simulateur::montre_a_propos() {
    // Transient, hence modal: the only objects the wait can get are the About window's own.
    fl_show_form(form_about->form_about, FL_PLACE_MOUSE, FL_TRANSIENT, "Informations");
    // Any object from the form ends the loop, since readqueue returns null until one is queued.
    do Fl::wait();
    while (!Fl::readqueue());
    fl_hide_form(form_about->form_about);
}

// Only text input and file choice carry an answer: annulee is set when the dialog returned null,
// and the other requests give an empty COMMANDE_REPONSE.
commande simulateur::repond(const demande_hote& d) {
    commande r(COMMANDE_REPONSE);
    const char* texte = nullptr;
    switch (d.type) {
    case DEMANDE_ALERTE: alerte(d.texte); break;
    case DEMANDE_A_PROPOS: montre_a_propos(); break;
    case DEMANDE_SAISIE:
        if (!d.titre.empty()) fl_message_title(d.titre.c_str());
        // The label goes through "%s", so a '%' in the request's text is shown as it is rather
        // than read as a format.
        texte = fl_input("%s", "", d.texte.c_str());
        break;
    case DEMANDE_FICHIER:
        texte = fl_show_file_selector(d.titre.c_str(), "", d.motif.c_str(), "");
        break;
    case DEMANDE_AUCUNE: break;
    }
    if (d.type == DEMANDE_SAISIE || d.type == DEMANDE_FICHIER) {
        r.annulee = !texte;
        if (texte) r.texte = texte;
    }
    return r;
}

// Returns 1 only for the Quit item; About and Open are carried out here.
int simulateur::interprete_menu_fichier(Fl_Widget* obj) {
    commande c = commande_du_menu(fl_get_menu(obj));
    if (c.type == COMMANDE_A_PROPOS) montre_a_propos();
    if (c.type == COMMANDE_OUVRE) charge_programme(choisit_programme());
    return c.type == COMMANDE_QUITTE;
}

// A null path from a cancelled chooser is handed on to the panel too; the view is copied before
// any pending request is answered, then the request is closed.
void simulateur::charge_programme(const char* retour) {
    panneau.ouvre_chemin(retour);
    copie_vue();
    if (panneau.demande().type == DEMANDE_AUCUNE) return;
    repond(panneau.demande());
    panneau.ferme_demande();
}
