// The keyboard: each key stands for a command of the panel. It queues the widget of the main window
// that stands for the same command (a button or a hidden widget) as a click would, so that it goes
// through a pass of the command loop.
#ifndef QUORVEL_TOUCHES_H
#define QUORVEL_TOUCHES_H

#include "commandes.h"
#include "interface.h"

class Fl_Button;

struct touche_clavier {
    int touche;        // as Fl::event_key() names it: FL_F + n, or a lower-case letter
    int modificateurs; // exactly these of FL_SHIFT, FL_CTRL, FL_ALT, FL_META are held
    type_commande commande;
    const char* bulle; // the button's tooltip, which names its key; null for a hidden widget
};

extern const touche_clavier touches_clavier[];
extern const int nb_touches_clavier;

// The widget that the key's command stands for in the window, or null.
Fl_Button* widget_de_touche(const SIM_class& fenetre, int touche, int etat);

// The hidden widget of a zoom key, or null: Ctrl and the character typed ('+' or '=', '-', '0'),
// Shift ignored, so that the keys work on any keyboard layout; or Ctrl and the keypad's +, - or 0.
Fl_Button* widget_de_zoom(const SIM_class& fenetre, int touche, int etat, const char* texte);

// The button or hidden widget that stands for a command without payload, or null.
Fl_Button* widget_de_commande(const SIM_class& fenetre, type_commande commande);

// The hidden widgets of the loading keys, after the window's other children; then the tooltips
// of the buttons that have a key.
void cree_touches_chargement(SIM_class& fenetre);

// From now on the keys of the table act on this window's widgets, whatever widget has the focus,
// unless a modal window or a menu is up; retire_touches undoes it.
void installe_touches(SIM_class* fenetre);
void retire_touches();

#endif
