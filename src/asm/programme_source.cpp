/*
 * Decides whether a file is a source or a program file, first by its name, then by whether its
 * bytes look like text. assemble_en_programme runs the assembler, formats every diagnostic once
 * and sorts it into errors or warnings. Only when there is no error does it add the program file
 * bytes, the label map and the lines a host shows beside the machine code.
 */
#include "programme_source.h"

#include "assembleur.h"
#include "sortie.h"

#include <string>

bool est_nom_de_source(const std::string& chemin) {
    size_t n = chemin.size();
    // A name that is only ".s" also counts; ".asm" is matched in genre_par_nom, not here.
    return n >= 2 && chemin[n - 2] == '.' && (chemin[n - 1] == 's' || chemin[n - 1] == 'S');
}

namespace {

bool finit_par(const std::string& texte, const char* fin) {
    size_t n = std::char_traits<char>::length(fin);
    return texte.size() >= n && texte.compare(texte.size() - n, n, fin) == 0;
}

bool est_texte(const std::string& contenu) {
    if (contenu.empty()) return false; // nothing says text: a program file, too short
    for (char c : contenu) {
        unsigned char u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are allowed, so UTF-8 text counts as text; other control bytes and
        // DEL mean a program file.
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f' && u != '\v') ||
            u == 0x7F)
            return false;
    }
    return true;
}

// ORG and EQU place nothing and define no address: they are left out.
std::vector<ligne_programme> lignes_du_programme(const programme_asm& programme) {
    std::vector<ligne_programme> lignes;
    for (const ligne_asm& l : programme.lignes) {
        bool nom = l.symbole >= 0 && l.genre != LIGNE_EQU;
        // Kept are lines that place bytes and blank lines that define a label; an ORG line with a
        // label is left out.
        if (l.nb_octets == 0 && !(nom && l.genre == LIGNE_VIDE)) continue;
        ligne_programme ligne;
        ligne.numero = l.numero;
        // The address keeps only its low 16 bits.
        ligne.adresse = static_cast<uint16_t>(l.adresse);
        ligne.nb_octets = l.nb_octets;
        ligne.instruction = l.genre == LIGNE_INSTRUCTION;
        if (nom) ligne.etiquette = programme.symboles[static_cast<size_t>(l.symbole)].nom;
        ligne.texte = instruction_ecrite(programme.source.substr(l.debut, l.longueur));
        lignes.push_back(std::move(ligne));
    }
    return lignes;
}

} // namespace

bool genre_par_nom(const std::string& chemin, genre_fichier& genre) {
    if (est_nom_de_source(chemin) || finit_par(chemin, ".asm")) {
        genre = GENRE_SOURCE;
        return true;
    }
    if (finit_par(chemin, ".bin")) {
        genre = GENRE_PROGRAMME;
        return true;
    }
    return false;
}

genre_fichier genre_de_fichier(const std::string& chemin, const std::string& contenu) {
    genre_fichier genre;
    if (genre_par_nom(chemin, genre)) return genre;
    return est_texte(contenu) ? GENRE_SOURCE : GENRE_PROGRAMME;
}

source_assemblee assemble_en_programme(const std::string& texte, const std::string& nom) {
    source_assemblee resultat;
    programme_asm programme = assemble(texte);
    for (const diagnostic_asm& d : programme.diagnostics) {
        // Each diagnostic is formatted once, and that text is copied into erreurs or
        // avertissements, so the three lists keep the same order.
        resultat.diagnostics.push_back(texte_diagnostic(nom, d));
        (d.erreur ? resultat.erreurs : resultat.avertissements)
            .push_back(resultat.diagnostics.back());
    }
    // After any error, fichier, etiquettes and lignes stay empty.
    if (programme.nb_erreurs > 0) return resultat;
    resultat.fichier = fichier_programme(programme);
    for (const symbole_asm& s : programme.symboles)
        if (s.etiquette) resultat.etiquettes[s.nom] = static_cast<uint16_t>(s.valeur);
    resultat.lignes = lignes_du_programme(programme);
    return resultat;
}
