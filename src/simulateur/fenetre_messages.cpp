// What a person sees without a terminal: the message line across the bottom of the main window,
// the flags of CCR one by one, and the hidden widgets of the zoom keys. They come after every
// other widget, so that no widget before them moves or changes its rank.
#include "interface.h"
#include "vue.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>

namespace {

// The window grows by the message line's height.
constexpr int HAUTEUR_MESSAGE = 20;
// In the free slot under the CCR field (288, 130, 70, 20): four boxes across its width.
constexpr int X_DRAPEAUX = 288;
constexpr int Y_DRAPEAUX = 160;
constexpr int LARGEUR_DRAPEAU = 16;
constexpr int PAS_DRAPEAUX = 18;

Fl_Button* cache() {
    Fl_Button* bouton = new Fl_Button(0, 0, 0, 0);
    bouton->hide();
    return bouton;
}

static_assert(NB_DRAPEAUX == 4, "a box per flag");

} // namespace

void SIM_class::ajoute_aides() {
    int largeur = SIM->w();
    int hauteur = SIM->h();
    // Not resizable yet: the children stay where they are.
    SIM->size(largeur, hauteur + HAUTEUR_MESSAGE);
    SIM->begin();
    MESSAGE = new Fl_Box(0, hauteur, largeur, HAUTEUR_MESSAGE);
    MESSAGE->box(FL_THIN_DOWN_BOX);
    MESSAGE->labelsize(12);
    MESSAGE->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    for (int n = 0; n < NB_DRAPEAUX; n++) {
        Fl_Box* d = new Fl_Box(X_DRAPEAUX + PAS_DRAPEAUX * n, Y_DRAPEAUX, LARGEUR_DRAPEAU, 20,
                               lettres_drapeaux[n]);
        d->box(FL_DOWN_BOX);
        d->labelfont(FL_COURIER_BOLD);
        d->labelsize(12);
        d->tooltip(bulles_drapeaux[n]);
        DRAPEAUX[n] = d;
    }
    K_ZOOM_PLUS = cache();
    K_ZOOM_MOINS = cache();
    K_ZOOM_100 = cache();
    SIM->end();
}
