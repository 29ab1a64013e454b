// The zoom of the main window and the Help window, for projectors: FLTK 1.3 has no global scale,
// so each widget's place, size and label and text sizes are those of its row at 100 %, scaled.
// The rows are taken once from the window as built; a zoom never reads what another zoom left.
#ifndef QUORVEL_ZOOM_H
#define QUORVEL_ZOOM_H

#include <string>
#include <vector>

class Fl_Widget;
class Fl_Window;

// The levels, in percent, in order.
constexpr int NB_NIVEAUX_ZOOM = 7;
extern const int niveaux_zoom[NB_NIVEAUX_ZOOM];

bool zoom_connu(int pourcent);
// The next level up (sens 1) or down (sens -1); the same level past either end.
int zoom_voisin(int pourcent, int sens);
// A length or place at 100 %, at this level (rounded to the nearest pixel).
int a_l_echelle(int valeur, int pourcent);
// A window of this size at 100 % fits a work area of this size at this level.
bool zoom_tient(int pourcent, int largeur, int hauteur, int largeur_ecran, int hauteur_ecran);
// The largest level up to pourcent that fits; 100 when none does.
int zoom_qui_tient(int pourcent, int largeur, int hauteur, int largeur_ecran, int hauteur_ecran);
// "zoom P % refuse: ecran WxH"
std::string texte_zoom_refuse(int pourcent, int largeur_ecran, int hauteur_ecran);

// A window's children at 100 %, by child.
class disposition_zoom {
  public:
    // The window's size and its children's places, label sizes and text sizes, as they are now.
    void enregistre(Fl_Window* fenetre);
    // Every recorded child at this level, and the window's size; its top-left corner stays.
    void applique(int pourcent);
    int largeur() const { return largeur_; }
    int hauteur() const { return hauteur_; }

  private:
    struct rangee {
        Fl_Widget* widget;
        int x, y, w, h;
        int taille_label;
        int taille_texte; // -1: the widget has no text size
    };
    Fl_Window* fenetre_ = nullptr;
    int largeur_ = 0, hauteur_ = 0;
    std::vector<rangee> rangees_;
};

#endif
