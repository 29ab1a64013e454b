#include "appariement.h"

#include <algorithm>
#include <cstdint>

namespace {

// Past this many cells the table would cost too much: the differing middle is then one change.
// A length never exceeds the shorter side, at most the square root of this: 16 bits hold it.
constexpr size_t CASES_MAX = 4u * 1024 * 1024;

struct paire {
    size_t ancienne, nouvelle;
};

// The equal lines kept between [a0, a1) and [n0, n1), in order: a table of the longest common
// subsequence of each pair of suffixes.
void sous_suite_commune(const std::vector<std::string>& a, const std::vector<std::string>& n,
                        size_t a0, size_t a1, size_t n0, size_t n1, std::vector<paire>& gardees) {
    size_t lignes = a1 - a0, colonnes = n1 - n0;
    if (lignes == 0 || colonnes == 0 || lignes > CASES_MAX / colonnes) return;
    size_t largeur = colonnes + 1;
    std::vector<uint16_t> table((lignes + 1) * largeur, 0);
    for (size_t i = lignes; i-- > 0;)
        for (size_t j = colonnes; j-- > 0;)
            table[i * largeur + j] =
                a[a0 + i] == n[n0 + j]
                    ? static_cast<uint16_t>(table[(i + 1) * largeur + j + 1] + 1)
                    : std::max(table[(i + 1) * largeur + j], table[i * largeur + j + 1]);
    for (size_t i = 0, j = 0; i < lignes && j < colonnes;) {
        if (a[a0 + i] == n[n0 + j]) {
            gardees.push_back({a0 + i, n0 + j});
            i++;
            j++;
        } else if (table[(i + 1) * largeur + j] >= table[i * largeur + j + 1]) {
            i++;
        } else {
            j++;
        }
    }
}

} // namespace

std::vector<int> apparie_lignes(const std::vector<std::string>& anciennes,
                                const std::vector<std::string>& nouvelles) {
    // The equal head and tail first: an edit is usually small, and the table covers the rest.
    size_t na = anciennes.size(), nn = nouvelles.size(), tete = 0, queue = 0;
    while (tete < na && tete < nn && anciennes[tete] == nouvelles[tete]) tete++;
    while (queue < na - tete && queue < nn - tete &&
           anciennes[na - 1 - queue] == nouvelles[nn - 1 - queue])
        queue++;
    std::vector<paire> gardees;
    for (size_t i = 0; i < tete; i++) gardees.push_back({i, i});
    sous_suite_commune(anciennes, nouvelles, tete, na - queue, tete, nn - queue, gardees);
    for (size_t i = queue; i-- > 0;) gardees.push_back({na - 1 - i, nn - 1 - i});
    gardees.push_back({na, nn}); // the end closes the last gap

    std::vector<int> resultat(na, -1);
    size_t a = 0, n = 0;
    for (const paire& p : gardees) {
        // The lines between two kept ones: changed, as far as both sides go.
        for (; a < p.ancienne && n < p.nouvelle; a++, n++) resultat[a] = static_cast<int>(n);
        if (p.ancienne == na) break;
        resultat[p.ancienne] = static_cast<int>(p.nouvelle);
        a = p.ancienne + 1;
        n = p.nouvelle + 1;
    }
    return resultat;
}
