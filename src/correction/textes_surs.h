// Texts from anywhere (file names, a Latin-1 source line in an error, case names) made safe for
// each report's format: a report that a platform cannot parse loses the whole class.
#ifndef QUORVEL_CORRECTION_TEXTES_SURS_H
#define QUORVEL_CORRECTION_TEXTES_SURS_H

#include <string>

// Valid UTF-8: each invalid byte becomes U+FFFD.
std::string utf8_valide(const std::string& texte);

// Valid UTF-8 for XML 1.0 text and attributes: characters XML forbids become U+FFFD; &, <, >
// and " escaped; newline, tab and CR as character references, which attributes keep.
std::string texte_xml(const std::string& texte);

// A JSON string, quotes included, valid UTF-8.
std::string chaine_json(const std::string& texte);

// A CSV cell, valid UTF-8: quoted when it holds a comma, a quote or a line end; a leading =, +, -
// or @ gets a ' first, so that a spreadsheet never runs a file name as a formula.
std::string champ_csv(const std::string& texte);

// A name on one line of the text report: control characters as \n, \t or \xHH, so that a
// path cannot forge report lines or send escape sequences to a terminal.
std::string nom_sur_une_ligne(const std::string& texte);

#endif
