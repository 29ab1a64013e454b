/*
 * Turns a path, or "-" for standard input, into a programme_lu: genre_de_fichier decides between
 * source and program file. A source is assembled in memory and keeps its diagnostics and labels.
 * Any other file is kept byte for byte. charge_programme then loads those bytes and labels into a
 * machine session.
 */
#include "programme.h"

#include "fichiers.h"
#include "programme_source.h"
#include "pupitre.h"

bool est_source(const std::string& chemin, const std::string& contenu) {
    return genre_de_fichier(chemin, contenu) == GENRE_SOURCE;
}

lecture_programme lit_programme(const std::string& chemin, programme_lu& programme) {
    std::string contenu, raison;
    // On a read failure, the result is reset so that only chemin and raison describe it.
    if (!lit_entree(chemin, contenu, raison)) {
        programme = programme_lu();
        programme.chemin = chemin;
        programme.raison = raison;
        return PROGRAMME_ILLISIBLE;
    }
    return programme_de_texte(chemin, contenu, programme);
}

lecture_programme programme_de_texte(const std::string& chemin, const std::string& contenu,
                                     programme_lu& programme) {
    // Resetting first means no octets, labels or diagnostics from an earlier call survive into
    // this one.
    programme = programme_lu();
    programme.chemin = chemin;
    programme.source = est_source(chemin, contenu);
    if (programme.source) {
        source_assemblee source = assemble_en_programme(contenu, chemin);
        programme.diagnostics = source.diagnostics;
        programme.erreurs = source.erreurs;
        programme.avertissements = source.avertissements;
        programme.octets = source.fichier;
        programme.etiquettes = source.etiquettes;
        // Empty bytes mean assembly failed; the diagnostics and errors stay filled so they can
        // still be shown.
        return programme.octets.empty() ? PROGRAMME_ERRONE : PROGRAMME_LU;
    }
    // A program file is used exactly as read, with no labels and no diagnostics.
    programme.octets.assign(contenu.begin(), contenu.end());
    return PROGRAMME_LU;
}

int charge_programme(machine& m, const programme_lu& programme) {
    std::string raison;
    return charge_dans_session(m, programme.octets, programme.etiquettes, raison);
}
