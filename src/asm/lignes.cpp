/*
 * Reads one source line into a ligne_source. It drops a trailing CR and everything from the first
 * ';', cuts an optional "name:" label, then takes the first word. A constant definition is tried
 * first; otherwise the word is read as a directive or an instruction, which sets the kind, the
 * operand fields, the mode and any error. The line's name is checked last, and only when no
 * earlier error was found. instruction_ecrite reuses the same label and comment cutting to rebuild
 * the statement for display.
 */
#include "lignes.h"

#include "indices.h"
#include "jeu.h"
#include "nombres.h"

#include <cctype>

namespace {

// The cast avoids undefined behaviour of isspace on negative char values.
bool est_blanc(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Cuts the next word (up to a blank) off the front of reste.
std::string coupe_mot(std::string& reste) {
    // reste is expected to start with a non-blank; "LOAD  5" gives "LOAD" and leaves "5".
    size_t fin = 0;
    while (fin < reste.size() && !est_blanc(reste[fin])) ++fin;
    std::string mot = reste.substr(0, fin);
    reste = sans_blancs(reste.substr(fin));
    return mot;
}

// "nom:" at the front of the line; leaves reste untouched when there is none.
std::string coupe_etiquette(std::string& reste) {
    // A label is letters, digits and '_' directly followed by ':'; "nom :" with a blank, or a line
    // starting with ':', has none.
    size_t fin = 0;
    while (fin < reste.size() &&
           (std::isalnum(static_cast<unsigned char>(reste[fin])) || reste[fin] == '_'))
        ++fin;
    if (fin == 0 || fin == reste.size() || reste[fin] != ':') return "";
    std::string nom = reste.substr(0, fin);
    reste = sans_blancs(reste.substr(fin + 1));
    return nom;
}

std::vector<std::string> coupe_liste(const std::string& texte) {
    std::vector<std::string> champs;
    size_t debut = 0;
    for (;;) {
        // With no comma left, npos - debut makes substr take the rest of the text, so there is
        // always at least one field: "" gives one empty field, "1,,2" gives three.
        size_t virgule = texte.find(',', debut);
        champs.push_back(sans_blancs(texte.substr(debut, virgule - debut)));
        if (virgule == std::string::npos) return champs;
        debut = virgule + 1;
    }
}

void lit_liste(ligne_source& ligne, const std::string& directive, const std::string& reste) {
    ligne.operandes = coupe_liste(reste);
    for (const std::string& champ : ligne.operandes)
        if (champ.empty()) ligne.erreur = "valeur manquante dans " + directive;
}

void lit_valeur_seule(ligne_source& ligne, const std::string& directive, const std::string& reste) {
    if (reste.empty())
        ligne.erreur = "valeur manquante apres " + directive;
    else if (reste.find(',') != std::string::npos)
        ligne.erreur = directive + " attend une seule valeur: " + reste;
    // The text is stored as the single operand even on error, empty or with its commas.
    ligne.operandes = {reste};
}

// The operand decides the mode, as the disassembler writes it: none (0), after a glued I (1),
// a value (2), a value then ",X" (3).
void lit_instruction(ligne_source& ligne, const std::string& mot, bool immediat,
                     const std::string& reste) {
    ligne.genre = LIGNE_INSTRUCTION;
    if (reste.empty()) {
        if (immediat) ligne.erreur = "operande manquant apres " + mot;
        ligne.mode = 0;
        return;
    }
    // The last comma is the index separator: "T,X" splits into "T" and "X", while "1,2,X" leaves
    // "1,2", refused below.
    size_t virgule = reste.rfind(',');
    std::string valeur = sans_blancs(reste.substr(0, virgule));
    ligne.operandes = {valeur};
    ligne.mode = immediat ? 1 : 2;
    if (virgule == std::string::npos) return;
    std::string index = sans_blancs(reste.substr(virgule + 1));
    // An index is refused after an immediate form, when it is not X in either case, or when the
    // value still holds a comma; mode 3 is set even then.
    if (immediat || majuscules(index) != "X" || valeur.find(',') != std::string::npos)
        ligne.erreur = "operande mal forme: " + reste;
    else if (valeur.empty())
        ligne.erreur = "operande manquant avant ,X";
    ligne.mode = 3;
}

void lit_commande(ligne_source& ligne, const std::string& mot, const std::string& reste) {
    std::string directive = majuscules(mot);
    int instruction;
    bool immediat;
    if (directive == "ORG") {
        ligne.genre = LIGNE_ORG;
        lit_valeur_seule(ligne, directive, reste);
    } else if (directive == "DB" || directive == "DW") {
        ligne.genre = directive == "DB" ? LIGNE_DB : LIGNE_DW;
        lit_liste(ligne, directive, reste);
    } else if (directive == "EQU") {
        // Reached only when lit_constante found no name before EQU, as in "EQU 5".
        ligne.erreur = "EQU sans nom de constante";
    } else if (cherche_mnemonique(mot, instruction, immediat)) {
        ligne.instruction = instruction;
        lit_instruction(ligne, mot, immediat, reste);
    } else {
        // The hint, when there is one, follows the error: a habit of another processor or a
        // mnemonic one letter away.
        ligne.erreur = avec_indice("mnemonique inconnu: " + mot, indice_mnemonique(mot));
    }
}

// "NOM EQU valeur", also written "NOM: EQU valeur".
bool lit_constante(ligne_source& ligne, const std::string& mot, std::string reste) {
    // With a label, the first word goes back in front of reste, so "NOM: EQU 5" reads like "NOM
    // EQU 5": reste becomes "EQU 5", equ "EQU", value "5".
    std::string nom = ligne.etiquette.empty() ? mot : ligne.etiquette;
    if (!ligne.etiquette.empty()) reste = sans_blancs(mot + " " + reste);
    std::string equ = coupe_mot(reste);
    // reste is a copy and ligne is untouched so far, so a false return leaves the line for
    // lit_commande.
    if (majuscules(equ) != "EQU") return false;
    ligne.genre = LIGNE_EQU;
    // The constant's name sits in etiquette so that verifie_nom checks it like a label.
    ligne.etiquette = nom;
    lit_valeur_seule(ligne, "EQU", reste);
    return true;
}

void verifie_nom(ligne_source& ligne) {
    // A line that already has an error keeps that one; the name is not checked.
    if (ligne.etiquette.empty() || !ligne.erreur.empty()) return;
    if (!est_identificateur(ligne.etiquette))
        ligne.erreur = "nom mal forme: " + ligne.etiquette;
    else if (est_nom_reserve(ligne.etiquette))
        ligne.erreur = "nom reserve: " + ligne.etiquette;
}

} // namespace

ligne_source lit_ligne(const std::string& texte, int numero) {
    ligne_source ligne;
    ligne.numero = numero;
    ligne.texte = texte;
    // The CR of a CRLF line is dropped from the stored text too, so the listing does not show it.
    if (!ligne.texte.empty() && ligne.texte.back() == '\r') ligne.texte.pop_back();
    std::string reste = sans_blancs(ligne.texte.substr(0, ligne.texte.find(';')));
    ligne.etiquette = coupe_etiquette(reste);
    std::string mot = coupe_mot(reste);
    // A blank line or a label alone stays LIGNE_VIDE with no operands.
    if (mot.empty()) {
        verifie_nom(ligne);
        return ligne;
    }
    // The constant is tried first because in "NOM EQU 5" the first word is a name, not a mnemonic.
    if (!lit_constante(ligne, mot, reste)) lit_commande(ligne, mot, reste);
    verifie_nom(ligne);
    return ligne;
}

std::string instruction_ecrite(const std::string& texte) {
    // "boucle:  LOAD   5 ; x" gives "LOAD 5".
    std::string reste = sans_blancs(texte.substr(0, texte.find(';')));
    coupe_etiquette(reste);
    std::string ecrite;
    for (char c : reste) {
        if (!est_blanc(c))
            ecrite += c;
        else if (ecrite.back() != ' ') // reste starts and ends with a non-blank
            ecrite += ' ';
    }
    return ecrite;
}
