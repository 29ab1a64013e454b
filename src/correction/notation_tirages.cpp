// A drawn case: on each draw and from each start, the reference runs, then the submission, and
// the outputs that compare names must be equal. A draw allocates nothing; only the first failing
// draw is told, with the command that makes the submission's run again.
#include "notation_interne.h"

#include "reference.h"
#include "session_run.h"
#include "stringpp.h"

#include <cstring>

using namespace notation_interne;

// Two bytes per register, since registers are read as 16-bit values, one per port, each range's
// length, and one for the stop when compare.arret is set. Example: 2 registers, 1 port, a 16-byte
// range and arret give 4 + 1 + 16 + 1 = 22. releve writes in this order and sorties_reference
// strides kept outputs by this size, so the three must agree.
size_t taille_releve(const compare_cas& c) {
    size_t n = 2 * c.registres.size() + c.ports.size() + (c.arret ? 1 : 0);
    for (const plage_memoire& p : c.memoire) n += p.longueur;
    return n;
}

namespace {

// Fills o in the order taille_releve counts: each register high byte first, then the ports, then
// the memory ranges, then the stop. o needs taille_releve(c) bytes of room.
void releve(const compare_cas& c, const machine& m, const resultat_execution& r, uint8_t* o) {
    for (registre_run reg : c.registres) {
        uint16_t v = lit_registre(m, reg);
        *o++ = static_cast<uint8_t>(v >> 8);
        *o++ = static_cast<uint8_t>(v);
    }
    // A port's output is the byte at its configured address in the machine's memory.
    for (int p : c.ports) *o++ = m.memoire.read_byte(configuration_ports[p].adresse);
    // Each address is cut to 16 bits, so a range of 2 starting at $FFFF reads $FFFF, then $0000.
    for (const plage_memoire& p : c.memoire)
        for (uint32_t i = 0; i < p.longueur; ++i)
            *o++ = m.memoire.read_byte(static_cast<uint16_t>(p.adresse + i));
    // The stop goes last as its value cut to one byte, so memcmp sees it like any other output.
    if (c.arret) *o = static_cast<uint8_t>(r.arret);
}

} // namespace

// Restart, load and start run in this order on the one shared machine, so every run begins the
// same way whatever the previous run left. Nothing is allocated; the outputs go into the caller's
// buffer.
resultat_execution lance_tirage(tirages_en_cours& t, const programme_lu& programme,
                                const deroulement_run& deroulement, const compare_cas& c,
                                uint8_t* sorties) {
    machine& m = *t.m;
    m.recommence();
    m.charge_octets(programme.octets);
    demarre(m, t.depart);
    resultat_execution r = deroule(m, deroulement, nullptr);
    releve(c, m, r, sorties);
    return r;
}

// With no stops listed, anything but running out of budget passes. With a list, only the listed
// stops pass, so a budget stop passes only when it is listed.
bool arret_accepte(const attendu_cas& a, arret_execution arret) {
    if (a.arrets.empty()) return arret != ARRET_BUDGET;
    for (arret_execution accepte : a.arrets)
        if (accepte == arret) return true;
    return false;
}

namespace {

// The lines that say how the submission's outputs differ from the reference's.
void ecarts_sorties(const compare_cas& c, const uint8_t* ref, const uint8_t* copie,
                    std::vector<std::string>& ecarts) {
    // Each register is rebuilt from its two bytes, high first. Both pointers advance whether or
    // not the values differ, so the ports and memory that follow stay lined up.
    for (registre_run reg : c.registres) {
        unsigned r = unsigned(ref[0]) << 8 | ref[1], v = unsigned(copie[0]) << 8 | copie[1];
        // A register whose maximum fits in a byte is shown with 2 hex digits; any other gets 4.
        int chiffres = maximum_registre(reg) > 0xFF ? 4 : 2;
        if (r != v)
            ecarts.push_back(std::string(nom_registre(reg)) + ": reference " +
                             hexa_decimal(r, chiffres) + ", copie " + hexa_decimal(v, chiffres));
        ref += 2;
        copie += 2;
    }
    for (int p : c.ports) {
        if (*ref != *copie)
            ecarts.push_back(std::string("port ") + configuration_ports[p].lettre + ": reference " +
                             bin8toS(*ref) + ", copie " + bin8toS(*copie));
        ref++;
        copie++;
    }
    // In each range only the first CELLULES_LISTEES differing bytes get a line. With 11
    // differences and 8 listed, 8 lines follow, then "et 3 autres".
    for (const plage_memoire& p : c.memoire) {
        uint32_t differences = 0;
        for (uint32_t i = 0; i < p.longueur; ++i, ++ref, ++copie) {
            if (*ref == *copie) continue;
            if (++differences <= CELLULES_LISTEES)
                ecarts.push_back("memoire " + adresse_texte(static_cast<uint16_t>(p.adresse + i)) +
                                 ": reference " + hexa_decimal(*ref, 2) + ", copie " +
                                 hexa_decimal(*copie, 2));
        }
        if (differences > CELLULES_LISTEES)
            ecarts.push_back("memoire: et " + std::to_string(differences - CELLULES_LISTEES) +
                             " autres octets differents");
    }
}

// The reference's outputs of draw t from start d: kept, or run again into t.sorties_reference.
const uint8_t* sorties_reference(const cas_exercice& c, size_t k, uint64_t tirage, int d,
                                 const reference_prete& ref, tirages_en_cours& t,
                                 const deroulement_run& deroulement) {
    // Kept outputs are laid out draw after draw, NB_DEPARTS starts each, and draws count from 1.
    // Draw 2, start 1 begins at (1 * NB_DEPARTS + 1) * taille. When nothing is kept, the reference
    // runs now into the shared buffer, and the pointer holds only until the next run into it.
    size_t taille = taille_releve(c.compare);
    if (!ref.sorties[k].empty())
        return ref.sorties[k].data() + ((tirage - 1) * NB_DEPARTS + d) * taille;
    lance_tirage(t, ref.programme, deroulement, c.compare, t.sorties_reference.data());
    return t.sorties_reference.data();
}

// The failing run told: both programs run again from the draw's start, for the stops' words.
std::vector<std::string> explique(const cas_exercice& c, const programme_lu& copie,
                                  const reference_prete& ref, size_t k, tirages_en_cours& t) {
    // Reference first, submission second: both use the one machine, so each PC must be read right
    // after its own run. The reference gets its own stop addresses, the submission t.deroulement.
    std::vector<std::string> ecarts;
    deroulement_run d_ref = c.deroulement;
    d_ref.arrets = ref.arrets[k];
    resultat_execution r_ref =
        lance_tirage(t, ref.programme, d_ref, c.compare, t.sorties_reference.data());
    uint16_t pc_ref = t.m->inter.PC_value();
    resultat_execution r = lance_tirage(t, copie, t.deroulement, c.compare, t.sorties_copie.data());
    uint16_t pc = t.m->inter.PC_value();
    // The case's stop rules come before the stop comparison and the output differences.
    compare_arret(c.attendu, r, pc, ecarts);
    if (c.compare.arret && r.arret != r_ref.arret)
        ecarts.push_back("le programme devait s'arreter comme la reference; reference: " +
                         arret_obtenu(r_ref, pc_ref) + "; copie: " + arret_obtenu(r, pc));
    ecarts_sorties(c.compare, t.sorties_reference.data(), t.sorties_copie.data(), ecarts);
    // t.depart still holds the failing start, which note_tirages set before the run.
    ecarts.push_back("pour rejouer: " + commande_rejoue(c, t.depart, copie.chemin));
    return ecarts;
}

} // namespace

resultat_cas note_tirages(const cas_exercice& c, size_t k, const programme_lu& copie,
                          const reference_prete& reference, tirages_en_cours& t) {
    resultat_cas resultat;
    // Budget and inputs go into the reused t.deroulement, and clear() keeps the stop vector's
    // storage, so the next case reuses it.
    t.deroulement.budget = c.deroulement.budget;
    t.deroulement.entrees = c.deroulement.entrees;
    t.deroulement.arrets.clear();
    std::string raison;
    // A missing label gives every start the same reason, and no draw runs.
    if (!arrets_de(c, copie, t.deroulement.arrets, raison)) {
        resultat.reussi = false;
        for (std::vector<std::string>& ecarts : resultat.ecarts) ecarts.push_back(raison);
        return resultat;
    }
    // The reference runs with the same budget and inputs but with its own stop addresses, found by
    // prepare_reference.
    deroulement_run d_ref = t.deroulement;
    d_ref.arrets = reference.arrets[k];
    size_t taille = taille_releve(c.compare);
    // The buffers are sized once, before the draws, so that a draw allocates nothing.
    t.sorties_reference.resize(taille);
    t.sorties_copie.resize(taille);
    for (uint64_t tirage = 1; tirage <= c.tirages; ++tirage) {
        // The draw is built from (k + 1, tirage), as in essaie_cas, so the kept outputs match
        // these values.
        tire(c, k + 1, tirage, t.valeurs);
        bool echec = false;
        // Every start of a draw runs even after one fails, so each start gets its own lines.
        for (int d = 0; d < NB_DEPARTS; ++d) {
            depart_du_tirage(c, departs[d], t.valeurs, t.depart);
            const uint8_t* ref = sorties_reference(c, k, tirage, d, reference, t, d_ref);
            resultat_execution r =
                lance_tirage(t, copie, t.deroulement, c.compare, t.sorties_copie.data());
            // A run passes when its stop is accepted, its steps stay within pas_max_utilises if
            // the case limits them, and its outputs equal the reference's byte for byte. With
            // nothing to compare, memcmp is skipped.
            bool bon = arret_accepte(c.attendu, r.arret) &&
                       !(c.attendu.limite_pas && r.pas > c.attendu.pas_max_utilises) &&
                       (taille == 0 || std::memcmp(ref, t.sorties_copie.data(), taille) == 0);
            if (bon) continue;
            echec = true;
            // explique overwrites t.sorties_reference. ref is not read again for this start, and
            // the next start fetches its own.
            resultat.ecarts[d] = explique(c, copie, reference, k, t);
        }
        // Only the first failing draw is reported; no later draw runs.
        if (!echec) continue;
        resultat.reussi = false;
        resultat.tirage = "tirage " + std::to_string(tirage) + " sur " + std::to_string(c.tirages) +
                          ": " + texte_tirage(c, t.valeurs);
        return resultat;
    }
    return resultat;
}
