// A submission as it arrives: whatever it is, it becomes a submission to grade or one that
// scores 0 with its reason, and never stops the others.
#include "notation.h"

#include "fichier_ordinaire.h"
#include "fichiers.h"

namespace {

constexpr size_t TAILLE_ENTETE = 4;

copie_lue illisible(const std::string& nom, const std::string& raison) {
    copie_lue c;
    c.programme.chemin = nom;
    c.etat = COPIE_ILLISIBLE;
    c.raison = raison;
    return c;
}

} // namespace

copie_lue copie_de_texte(const std::string& nom, const std::string& contenu) {
    if (contenu.empty()) return illisible(nom, "fichier vide");
    copie_lue c;
    lecture_programme lecture = programme_de_texte(nom, contenu, c.programme);
    if (lecture == PROGRAMME_ERRONE) {
        c.etat = COPIE_ERRONEE;
        return c;
    }
    const std::vector<uint8_t>& octets = c.programme.octets;
    if (octets.size() <= TAILLE_ENTETE) {
        c.etat = COPIE_ILLISIBLE;
        c.raison = c.programme.source ? "la source ne contient aucune instruction"
                                      : "trop court pour etre un programme (" +
                                            std::to_string(octets.size()) + " octets)";
        return c;
    }
    // Graded as the loader loads it (missing bytes are $00, extra ones ignored), but said.
    int16_t annonce = static_cast<int16_t>(octets[0] << 8 | octets[1]);
    if (!c.programme.source && annonce != static_cast<long>(octets.size()))
        c.remarque = "l'en-tete annonce " + std::to_string(annonce) + " octets, le fichier en a " +
                     std::to_string(octets.size());
    return c;
}

copie_lue lit_copie(const std::string& chemin) {
    std::string contenu, raison;
    if (chemin == "-") {
        if (!lit_entree(chemin, contenu, raison)) return illisible(chemin, raison);
        return copie_de_texte(chemin, contenu);
    }
    std::vector<uint8_t> octets;
    bool complet = true;
    if (const char* echec = lit_fichier_ordinaire(chemin, TAILLE_ENTREE_MAX + 1, octets, complet))
        return illisible(chemin, echec);
    if (!complet || octets.size() > TAILLE_ENTREE_MAX)
        return illisible(chemin, "trop grand (plus de 16 Mio)");
    return copie_de_texte(chemin, std::string(octets.begin(), octets.end()));
}
