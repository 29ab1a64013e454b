#include "touches.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>

namespace {

constexpr int MODIFICATEURS = FL_SHIFT | FL_CTRL | FL_ALT | FL_META;

SIM_class* fenetre_des_touches = nullptr;
Fl_Event_Dispatch aiguillage_precedent = nullptr;

Fl_Button* cree_widget_cache(Fl_Double_Window* fenetre) {
    Fl_Button* w = new Fl_Button(0, 0, 0, 0);
    fenetre->add(w);
    w->hide();
    return w;
}

// A widget that only its key queues, kept out of the window: the window's children stay as they
// were, in their order. The simulator deletes it.
Fl_Button* cree_widget_hors_fenetre() {
    Fl_Group* courant = Fl_Group::current();
    Fl_Group::current(nullptr);
    Fl_Button* w = new Fl_Button(0, 0, 0, 0);
    Fl_Group::current(courant);
    w->hide();
    return w;
}

// Seen before any widget: an input with the focus would take a key as typing, or use it as one
// of its own editing keys.
int aiguille(int evenement, Fl_Window* fenetre) {
    if (evenement == FL_KEYBOARD && fenetre_des_touches && !Fl::modal() && !Fl::grab()) {
        Fl_Button* w = widget_de_touche(*fenetre_des_touches, Fl::event_key(), Fl::event_state());
        if (!w)
            w = widget_de_zoom(*fenetre_des_touches, Fl::event_key(), Fl::event_state(),
                               Fl::event_text());
        if (w) {
            w->do_callback();
            return 1;
        }
    }
    if (aiguillage_precedent) return aiguillage_precedent(evenement, fenetre);
    return Fl::handle_(evenement, fenetre);
}

} // namespace

// One row per key.
// clang-format off
const touche_clavier touches_clavier[] = {
    {FL_F + 5,  0,        COMMANDE_EXECUTE,        "Execution (F5)"},
    {FL_F + 7,  0,        COMMANDE_PAS,            "Pas a pas (F7)"},
    {FL_F + 8,  0,        COMMANDE_RETOUR,         "Retour arriere (F8)"},
    {FL_F + 9,  0,        COMMANDE_POINT_PC,       nullptr},
    {FL_F + 9,  FL_SHIFT, COMMANDE_EFFACE_POINTS,  nullptr},
    {FL_F + 11, 0,        COMMANDE_ARRET,          "Arret (F11)"},
    {FL_F + 12, 0,        COMMANDE_RESET,          "Reinitialisation (F12)"},
    {'o',       FL_CTRL,  COMMANDE_OUVRE,          nullptr},
    {'r',       FL_CTRL,  COMMANDE_RECHARGE,       nullptr},
    {'g',       FL_CTRL,  COMMANDE_DEMANDE_ALLER,  nullptr},
    {'b',       FL_CTRL,  COMMANDE_DEMANDE_POINT,  nullptr},
    {'e',       FL_CTRL,  COMMANDE_VUE_SOURCE,     nullptr},
};
// clang-format on
const int nb_touches_clavier = sizeof touches_clavier / sizeof touches_clavier[0];

Fl_Button* widget_de_touche(const SIM_class& fenetre, int touche, int etat) {
    for (int n = 0; n < nb_touches_clavier; n++) {
        const touche_clavier& t = touches_clavier[n];
        if (t.touche == touche && t.modificateurs == (etat & MODIFICATEURS))
            return widget_de_commande(fenetre, t.commande);
    }
    return nullptr;
}

namespace {

struct touche_zoom {
    char caractere;
    int touche_pave; // 0: none
    Fl_Button* SIM_class::*widget;
};

// '=' is the unshifted '+' of both QWERTY and AZERTY keyboards, as browsers take it.
// clang-format off
const touche_zoom touches_zoom[] = {
    {'+', FL_KP + '+', &SIM_class::K_ZOOM_PLUS},
    {'=', 0,           &SIM_class::K_ZOOM_PLUS},
    {'-', FL_KP + '-', &SIM_class::K_ZOOM_MOINS},
    {'0', FL_KP + '0', &SIM_class::K_ZOOM_100},
};
// clang-format on

} // namespace

Fl_Button* widget_de_zoom(const SIM_class& fenetre, int touche, int etat, const char* texte) {
    if ((etat & (FL_CTRL | FL_ALT | FL_META)) != FL_CTRL) return nullptr;
    char caractere = texte ? texte[0] : '\0';
    // With Ctrl held, X turns the '-' key's character into a control character.
    if (caractere == 0x1f && touche == '-') caractere = '-';
    for (const touche_zoom& t : touches_zoom)
        if ((caractere && caractere == t.caractere) || (t.touche_pave && touche == t.touche_pave))
            return fenetre.*t.widget;
    return nullptr;
}

void cree_touches_chargement(SIM_class& fenetre) {
    fenetre.K_OUVRIR = cree_widget_cache(fenetre.SIM);
    fenetre.K_RECHARGE = cree_widget_cache(fenetre.SIM);
    fenetre.K_ALLER = cree_widget_cache(fenetre.SIM);
    fenetre.K_VUE_SOURCE = cree_widget_hors_fenetre();
    for (int n = 0; n < nb_touches_clavier; n++) {
        const touche_clavier& t = touches_clavier[n];
        Fl_Button* w = widget_de_commande(fenetre, t.commande);
        if (t.bulle && w) w->tooltip(t.bulle);
    }
}

void installe_touches(SIM_class* fenetre) {
    if (!fenetre_des_touches) {
        aiguillage_precedent = Fl::event_dispatch();
        Fl::event_dispatch(aiguille);
    }
    fenetre_des_touches = fenetre;
}

void retire_touches() {
    if (!fenetre_des_touches) return;
    Fl::event_dispatch(aiguillage_precedent);
    aiguillage_precedent = nullptr;
    fenetre_des_touches = nullptr;
}
