// The panel's view as the page's view object (JSON, shape in web/src/rendu.js): every element by
// its id, with its text or value and its marks. Nothing is computed here: each text is the panel's.
#ifndef QUORVEL_VUE_PAGE_H
#define QUORVEL_VUE_PAGE_H

#include "vue.h"

#include <string>

struct demande_hote;

// Replaces json with the view. The register inputs carry the registers' version: an input is
// written again only when the panel redrew the registers, as the window does.
void vue_en_json(const vue_pupitre& vue, std::string& json);

// A text as a JSON string, quotes included, appended to json.
void ajoute_chaine_json(std::string& json, const std::string& texte);

// The panel's pending request as {"type":...,"titre":...,"texte":...}, appended to json: the
// binding hands it to the page, the native tool lists it after each command.
void ajoute_demande_json(std::string& json, const demande_hote& d);

// The window's Help text as plain text, one line per line, the browser's format codes removed.
std::string aide_en_texte();

#endif
