/*
 * Keeps the step-back records: the checkpoints in step order, the journal of host events, and in
 * prochain_ the step at which the next checkpoint is due. ajoute_point copies the memory and moves
 * prochain_ on by the current interval, then eclaircit thins the checkpoints while octets() is
 * over limite_. oublie_apres cuts both vectors back to a step. active and vide reset the schedule
 * to the starting interval.
 */
#include "reprise.h"

namespace {

constexpr size_t CELLULES = 65536;
// A checkpoint is counted as its struct plus its 65536-byte copy of memory; journal events are
// counted by their own size.
constexpr size_t OCTETS_POINT = sizeof(point_reprise) + CELLULES;

} // namespace

void reprise::active(bool oui) {
    actif_ = oui;
    vide();
}

void reprise::vide() {
    points.clear();
    journal_.clear();
    intervalle_ = intervalle_depart_;
    // 0 makes the very next step due for a checkpoint; JAMAIS keeps note_reprise from ever finding
    // one due.
    prochain_ = actif_ ? 0 : JAMAIS;
}

void reprise::limite(size_t octets) {
    limite_ = octets;
    eclaircit();
}

void reprise::intervalle_depart(uint64_t pas) {
    // An interval of 0 would make every step due; it becomes 1.
    intervalle_depart_ = pas > 0 ? pas : 1;
    if (points.empty()) intervalle_ = intervalle_depart_;
}

size_t reprise::octets() const {
    return points.size() * OCTETS_POINT + journal_.size() * sizeof(evenement_reprise);
}

void reprise::ajoute_point(uint64_t pas, const etat_court& etat, const uint16_t* mem) {
    point_reprise p;
    p.pas = pas;
    // Events before this index are already reflected in the copy taken here.
    p.journal = journal_.size();
    p.etat = etat;
    p.memoire.reset(new uint8_t[CELLULES]);
    // Each cell holds a byte: narrowing, which the compiler vectorises, halves the checkpoint.
    for (size_t a = 0; a < CELLULES; a++) p.memoire[a] = static_cast<uint8_t>(mem[a]);
    points.push_back(std::move(p));
    prochain_ = pas + intervalle_;
    eclaircit();
}

const point_reprise* reprise::oublie_apres(uint64_t pas) {
    while (!points.empty() && points.back().pas > pas) points.pop_back();
    // The journal is in step order: what follows step pas is at its end.
    while (!journal_.empty() && journal_.back().pas > pas) journal_.pop_back();
    if (points.empty()) {
        prochain_ = actif_ ? 0 : JAMAIS;
        return nullptr;
    }
    prochain_ = points.back().pas + intervalle_;
    return &points.back();
}

void reprise::eclaircit() {
    // Stops at two checkpoints even when still over the limit. Example: checkpoints at 0, K, 2K,
    // 3K, 4K keep indexes 0, 2 and 4, so 0, 2K and 4K remain, the interval becomes 2K and the next
    // is due at 6K.
    while (octets() > limite_ && points.size() > 2) {
        size_t garde = 0;
        for (size_t n = 0; n < points.size(); n += 2) points[garde++] = std::move(points[n]);
        points.resize(garde);
        intervalle_ *= 2;
        prochain_ = points.back().pas + intervalle_;
    }
}
