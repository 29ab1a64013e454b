/*
 * Holds the zoom levels and the integer scaling that every zoomed size goes through. zoom_tient
 * and zoom_qui_tient test levels against a screen. disposition_zoom keeps each direct child's box
 * and font sizes as enregistre stored them, so applique scales from those rows, not from the
 * current geometry.
 */
#include "zoom.h"

#include <FL/Fl_Browser_.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Window.H>

const int niveaux_zoom[NB_NIVEAUX_ZOOM] = {100, 125, 150, 175, 200, 250, 300};

bool zoom_connu(int pourcent) {
    for (int n : niveaux_zoom)
        if (n == pourcent) return true;
    return false;
}

// Steps up when sens > 0, down otherwise. At either end, or for a non-level, pourcent comes back:
// 150 and +1 give 175, 300 and +1 give 300.
int zoom_voisin(int pourcent, int sens) {
    for (int i = 0; i < NB_NIVEAUX_ZOOM; i++) {
        if (niveaux_zoom[i] != pourcent) continue;
        int j = i + (sens > 0 ? 1 : -1);
        return j >= 0 && j < NB_NIVEAUX_ZOOM ? niveaux_zoom[j] : pourcent;
    }
    return pourcent;
}

int a_l_echelle(int valeur, int pourcent) {
    // Multiplied in long and rounded half away from zero: 13 at 125 % is 1625, and (1625 + 50) /
    // 100 = 16.
    long v = static_cast<long>(valeur) * pourcent;
    return static_cast<int>(v >= 0 ? (v + 50) / 100 : -((-v + 50) / 100));
}

bool zoom_tient(int pourcent, int largeur, int hauteur, int largeur_ecran, int hauteur_ecran) {
    return a_l_echelle(largeur, pourcent) <= largeur_ecran &&
           a_l_echelle(hauteur, pourcent) <= hauteur_ecran;
}

int zoom_qui_tient(int pourcent, int largeur, int hauteur, int largeur_ecran, int hauteur_ecran) {
    // Levels ascend, so the last fitting one at or below pourcent is the largest; when none fits,
    // the first level is returned.
    int choisi = niveaux_zoom[0];
    for (int n : niveaux_zoom)
        if (n <= pourcent && zoom_tient(n, largeur, hauteur, largeur_ecran, hauteur_ecran))
            choisi = n;
    return choisi;
}

std::string texte_zoom_refuse(int pourcent, int largeur_ecran, int hauteur_ecran) {
    return "zoom " + std::to_string(pourcent) + " % refuse: ecran " +
           std::to_string(largeur_ecran) + "x" + std::to_string(hauteur_ecran);
}

namespace {

int taille_texte(Fl_Widget* w) {
    if (auto* saisie = dynamic_cast<Fl_Input_*>(w)) return saisie->textsize();
    if (auto* menu = dynamic_cast<Fl_Menu_*>(w)) return menu->textsize();
    if (auto* liste = dynamic_cast<Fl_Browser_*>(w)) return liste->textsize();
    // -1 marks a widget with no text size, which applique leaves alone.
    return -1;
}

void pose_taille_texte(Fl_Widget* w, int taille) {
    if (auto* saisie = dynamic_cast<Fl_Input_*>(w)) saisie->textsize(taille);
    if (auto* menu = dynamic_cast<Fl_Menu_*>(w)) menu->textsize(taille);
    if (auto* liste = dynamic_cast<Fl_Browser_*>(w)) liste->textsize(taille);
}

} // namespace

void disposition_zoom::enregistre(Fl_Window* fenetre) {
    fenetre_ = fenetre;
    largeur_ = fenetre->w();
    hauteur_ = fenetre->h();
    // Cleared, so a second call replaces the rows.
    rangees_.clear();
    for (int n = 0; n < fenetre->children(); n++) {
        Fl_Widget* w = fenetre->child(n);
        rangees_.push_back({w, w->x(), w->y(), w->w(), w->h(), w->labelsize(), taille_texte(w)});
    }
}

void disposition_zoom::applique(int pourcent) {
    if (!fenetre_) return;
    // The window is its own resizable: it would scale its children from what they are now. Its
    // new size first, then each child from its row, and that is what a later resize starts from.
    fenetre_->size(a_l_echelle(largeur_, pourcent), a_l_echelle(hauteur_, pourcent));
    for (const rangee& r : rangees_) {
        // Edges rather than sizes: neighbours stay neighbours, with no pixel between them.
        int x = a_l_echelle(r.x, pourcent);
        int y = a_l_echelle(r.y, pourcent);
        // At 150 %, a child at x 1 with width 1 starts at 2 and ends at 3, where a neighbour at x
        // 2 starts; scaling its width would end it at 4.
        r.widget->resize(x, y, a_l_echelle(r.x + r.w, pourcent) - x,
                         a_l_echelle(r.y + r.h, pourcent) - y);
        r.widget->labelsize(a_l_echelle(r.taille_label, pourcent));
        if (r.taille_texte >= 0) pose_taille_texte(r.widget, a_l_echelle(r.taille_texte, pourcent));
    }
    fenetre_->init_sizes();
    fenetre_->redraw();
}
