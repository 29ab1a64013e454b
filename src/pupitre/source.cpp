/*
 * Reads a source file into bytes, assembles it under its bare file name, and builds the alert text
 * for a failed assembly. That text gives at most ten errors and then at most ten warnings, each
 * group followed by a count of those left out.
 */
#include "source.h"

#include "fichier_ordinaire.h"
#include "fichiers.h"

#include <filesystem>

namespace {

constexpr size_t ERREURS_DANS_L_ALERTE = 10;

} // namespace

bool assemble_source(const std::string& chemin, source_assemblee& source, std::string& raison) {
    std::vector<uint8_t> octets;
    bool complet;
    // A non-null string from the reader is the failure itself and becomes raison unchanged.
    if (const char* echec = lit_fichier_ordinaire(chemin, TAILLE_ENTREE_MAX, octets, complet)) {
        raison = echec;
        return false;
    }
    // complet is false when the file went past the reader's limit, so a cut-off text is never
    // assembled.
    if (!complet) {
        raison = "trop grand (plus de 16 Mio)";
        return false;
    }
    std::string texte(octets.begin(), octets.end());
    source = assemble_en_programme(texte, std::filesystem::path(chemin).filename().string());
    return true;
}

namespace {

// With 13 lines this appends ten, each on its own line, then "... et au moins 3 autres".
void ajoute_premieres(std::string& texte, const std::vector<std::string>& lignes) {
    for (size_t n = 0; n < lignes.size() && n < ERREURS_DANS_L_ALERTE; n++)
        texte += "\n" + lignes[n];
    if (lignes.size() > ERREURS_DANS_L_ALERTE)
        texte += "\n... et au moins " + std::to_string(lignes.size() - ERREURS_DANS_L_ALERTE) +
                 " autres";
}

} // namespace

std::string texte_alerte_assemblage(const std::vector<std::string>& erreurs,
                                    const std::vector<std::string>& avertissements) {
    std::string texte = "Erreurs d'assemblage, rien n'est charge:";
    ajoute_premieres(texte, erreurs);
    ajoute_premieres(texte, avertissements);
    return texte;
}
