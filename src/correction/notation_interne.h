// What the grading of ordinary cases (notation.cpp) shares with that of drawn cases
// (notation_tirages.cpp, reference.cpp): the words of the reports and the stop rules.
#ifndef QUORVEL_CORRECTION_NOTATION_INTERNE_H
#define QUORVEL_CORRECTION_NOTATION_INTERNE_H

#include "notation.h"
#include "tirages.h"

#include <memory>

namespace notation_interne {

// Past this many differing cells of one block, the rest are counted, not listed.
constexpr int CELLULES_LISTEES = 8;

std::string hexa_decimal(unsigned valeur, int chiffres);
std::string adresse_texte(uint16_t adresse);
uint16_t lit_registre(const machine& m, registre_run r);
// "il s'est arrete sur lui-meme en $0033 apres 97 instructions"...
std::string arret_obtenu(const resultat_execution& r, uint16_t pc);
// The case's stop rules (accepted stops, pas_max_utilises), one line per fault.
void compare_arret(const attendu_cas& a, const resultat_execution& r, uint16_t pc,
                   std::vector<std::string>& ecarts);
// The case's stop addresses in this program; false with the reason when a label is missing.
bool arrets_de(const cas_exercice& c, const programme_lu& copie, std::vector<uint16_t>& arrets,
               std::string& raison);

} // namespace notation_interne

// What one grading's draws reuse from draw to draw: one machine, the draw, the starts and the
// outputs, so that a draw allocates nothing.
struct tirages_en_cours {
    std::unique_ptr<machine> m = std::make_unique<machine>();
    valeurs_tirage valeurs;
    depart_run depart;
    deroulement_run deroulement;
    std::vector<uint8_t> sorties_reference, sorties_copie;
};

// Bytes of compare's outputs for one run: 2 per register, 1 per port, the memory ranges, 1 for
// the stop with arret.
size_t taille_releve(const compare_cas& c);
// One run of programme on the machine reused: the session started afresh, the load, the start
// depart, the run. The outputs go into sorties (taille_releve bytes).
resultat_execution lance_tirage(tirages_en_cours& t, const programme_lu& programme,
                                const deroulement_run& deroulement, const compare_cas& c,
                                uint8_t* sorties);
// A stop that the case accepts of both runs: its list, or by default anything but the budget.
bool arret_accepte(const attendu_cas& a, arret_execution arret);

resultat_cas note_tirages(const cas_exercice& c, size_t k, const programme_lu& copie,
                          const reference_prete& reference, tirages_en_cours& t);

#endif
