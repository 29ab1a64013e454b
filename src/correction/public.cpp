// --public: the exercise as students may see it, cut from the case file's own text so that the
// teacher's comments and layout stay.
#include "cas.h"

#include <cstddef>

namespace {

// Where each line starts in texte; one more entry for the end.
std::vector<size_t> debuts_de_lignes(const std::string& texte) {
    std::vector<size_t> debuts = {0};
    for (size_t i = 0; i < texte.size(); ++i)
        if (texte[i] == '\n') debuts.push_back(i + 1);
    if (debuts.back() != texte.size()) debuts.push_back(texte.size());
    return debuts;
}

bool est_commentaire(const std::string& texte, size_t debut, size_t fin) {
    size_t premier = texte.find_first_not_of(" \t", debut);
    return premier < fin && texte[premier] == '#';
}

bool est_en_tete(const std::string& texte, size_t debut, size_t fin) {
    size_t premier = texte.find_first_not_of(" \t", debut);
    return premier < fin && texte[premier] == '[';
}

// [reference]: from its header (and the comment right above) to the next table, whose own comment
// stays; an inline table, its line.
void retire_reference(const std::string& texte, const std::vector<size_t>& debuts,
                      const reference_exercice& r, std::vector<bool>& gardee) {
    size_t nb_lignes = debuts.size() - 1;
    size_t debut = static_cast<size_t>(r.ligne_table), fin = debut + 1;
    if (!r.en_ligne) {
        while (fin <= nb_lignes && !est_en_tete(texte, debuts[fin - 1], debuts[fin])) fin++;
        while (fin - 1 > debut && est_commentaire(texte, debuts[fin - 2], debuts[fin - 1])) fin--;
    }
    while (debut > 1 && est_commentaire(texte, debuts[debut - 2], debuts[debut - 1])) debut--;
    for (size_t l = debut; l < fin && l <= nb_lignes; ++l) gardee[l] = false;
}

} // namespace

bool texte_public(const std::string& texte, const exercice& e, std::string& public_,
                  std::string& raison) {
    std::vector<size_t> debuts = debuts_de_lignes(texte);
    size_t nb_lignes = debuts.size() - 1;
    // Lines are counted from 1; a hidden [[cas]] runs from its header to the next case's.
    std::vector<bool> gardee(nb_lignes + 1, true);
    for (size_t i = 0; i < e.cas.size(); ++i) {
        const entete_cas& c = e.cas[i];
        // Students cannot run a drawn case without the teacher's solution.
        if (c.visible && !contre_reference(c)) continue;
        if (c.en_ligne || c.ligne < 1) {
            raison = "cas[" + std::to_string(i + 1) + "]: un cas " +
                     (c.visible ? "tire" : "cache") + " s'ecrit en [[cas]] pour etre retire";
            return false;
        }
        size_t fin = i + 1 < e.cas.size() && e.cas[i + 1].ligne > c.ligne
                         ? static_cast<size_t>(e.cas[i + 1].ligne)
                         : nb_lignes + 1;
        size_t debut = static_cast<size_t>(c.ligne);
        // The comment right above a hidden case speaks of it: it goes too.
        while (debut > 1 && est_commentaire(texte, debuts[debut - 2], debuts[debut - 1])) debut--;
        for (size_t l = debut; l < fin && l <= nb_lignes; ++l) gardee[l] = false;
    }
    if (!e.reference.chemin.empty() && e.reference.ligne_table >= 1)
        retire_reference(texte, debuts, e.reference, gardee);
    public_.clear();
    for (size_t l = 1; l <= nb_lignes; ++l)
        if (gardee[l]) public_.append(texte, debuts[l - 1], debuts[l] - debuts[l - 1]);
    return true;
}
