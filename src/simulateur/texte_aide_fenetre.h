// The Help text in the window's browser, wrapped to its width.
#ifndef QUORVEL_TEXTE_AIDE_FENETRE_H
#define QUORVEL_TEXTE_AIDE_FENETRE_H

#include "texte_aide.h"

class Fl_Browser;

// Replaces the browser's text with the text wrapped to the browser's width (the display must be
// open: lines are measured in the browser's fonts).
void remplit_texte_aide(Fl_Browser* navigateur);

#endif
