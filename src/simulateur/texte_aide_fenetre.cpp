/*
 * Fills the Help browser with the help lines, each cut to fit its usable width.
 */
#include "texte_aide_fenetre.h"

#include "coupure.h"

#include <FL/Fl_Browser.H>

void remplit_texte_aide(Fl_Browser* navigateur) {
    int largeur = largeur_utile(navigateur);
    mesure_ligne mesure = [navigateur](const std::string& l) {
        return largeur_ligne(navigateur, l);
    };
    // Cleared first, so a second call replaces the text instead of appending.
    navigateur->clear();
    for (const std::string& ligne : lignes_aide())
        for (const std::string& morceau : coupe_ligne(ligne, largeur, mesure))
            navigateur->add(morceau.c_str());
}
