// The teacher's solution of an exercise whose cases are drawn: read, assembled and run on every
// draw of every such case before any submission, so that a faulty case file is told at once.
#ifndef QUORVEL_CORRECTION_REFERENCE_H
#define QUORVEL_CORRECTION_REFERENCE_H

#include "cas.h"
#include "notation.h"

#include <string>
#include <vector>

struct reference_prete {
    programme_lu programme;
    // Per case: its stop addresses in the reference.
    std::vector<std::vector<uint16_t>> arrets;
    // Per case: the reference's outputs of every draw and start (draw by draw, start 1 then 2),
    // kept when the exercise's total stays under SORTIES_GARDEES_MAX; else empty and run again.
    std::vector<std::vector<uint8_t>> sorties;
};

constexpr size_t SORTIES_GARDEES_MAX = 64u << 20;

// The reference's path: as written when absolute, else from the case file's folder.
std::string chemin_reference(const std::string& fichier_cas, const std::string& ecrit);

// Reads the reference of e (nothing to do without drawn cases or [reference]) and runs it on
// every draw. False with the faults, each naming the key, or the case and the draw.
bool prepare_reference(const exercice& e, const std::string& fichier_cas, reference_prete& r,
                       std::vector<std::string>& erreurs);

#endif
