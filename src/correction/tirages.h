// The draws of a case checked against the teacher's solution: the values each draw gives the
// case's random inputs, the start they make, and how a report writes them.
//
// The generator is SplitMix64 (Steele, Lea and Flood, 2014): state += 0x9E3779B97F4A7C15, then
// z = state; z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9; z = (z ^ z >> 27) * 0x94D049BB133111EB;
// output z ^ z >> 31. Draw t (from 1) of the case at index k (from 1, in the file) starts from
// state graine, then state = output ^ k, then state = output ^ t; each input then takes, in the
// order of aleatoire (ports, registers, memory ranges, each range byte by byte from its first
// address), the low bits of the next output. Nothing depends on the machine, the workers or the
// other submissions.
#ifndef QUORVEL_CORRECTION_TIRAGES_H
#define QUORVEL_CORRECTION_TIRAGES_H

#include "cas.h"
#include "notation.h"

#include <cstdint>
#include <string>
#include <vector>

// The first draws are these edge values, each input at its own width and limited to its input
// bits: all zeros, all ones, the sign bit alone, all but the sign bit, 1.
constexpr uint64_t TIRAGES_LIMITES = 5;

uint64_t splitmix64(uint64_t& etat);

// The values of draw t (from 1) of the case at index k (from 1): per port its input bits, per
// register its value, then every byte of the memory ranges in order.
struct valeurs_tirage {
    std::vector<uint8_t> ports;
    std::vector<uint16_t> registres;
    std::vector<uint8_t> memoire;
};
// Fills v without allocating once it has held one draw of the case.
void tire(const cas_exercice& c, size_t k, uint64_t t, valeurs_tirage& v);

// The start of one run of the draw: the start state's registers, then the case's fixed settings,
// then the draw's values. Reuses depart's storage.
void depart_du_tirage(const cas_exercice& c, const depart_registres& d, const valeurs_tirage& v,
                      depart_run& depart);

// "A=$3c port B=%10010110 memoire $0030=$12,$34": the draw's inputs, for the reports.
std::string texte_tirage(const cas_exercice& c, const valeurs_tirage& v);

// The quorvel-run command that makes this run of the submission at chemin again, pasteable into
// a POSIX shell. arrets: the case's stops as written (labels or addresses).
std::string commande_rejoue(const cas_exercice& c, const depart_run& depart,
                            const std::string& chemin);

// chemin quoted for a POSIX shell.
std::string entre_apostrophes(const std::string& chemin);

#endif
