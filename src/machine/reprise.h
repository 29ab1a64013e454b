// The record of a run for step back, as reverse debuggers keep it: a checkpoint of the whole
// machine every K steps, and a journal of what a host changed between two steps (fills, and the
// registers and ports after a typed register, a clicked switch or an input of a run). The machine
// is deterministic, so a checkpoint, the journal and re-execution give back any step since the
// load.
//
// Memory: about 64 KiB per checkpoint. When the records pass their limit, every other checkpoint
// goes (the first stays: step back reaches back to the load) and K doubles. This class only
// keeps the records; the machine session takes, restores and replays them.
#ifndef QUORVEL_REPRISE_H
#define QUORVEL_REPRISE_H

#include "etat_court.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

struct point_reprise {
    uint64_t pas;   // the step count when it was taken, just before the next instruction
    size_t journal; // the journal's events before this index are already in it
    etat_court etat;
    std::unique_ptr<uint8_t[]> memoire; // 65536 cells
};

enum genre_evenement : uint8_t {
    EVENEMENT_REMPLISSAGE, // nombre cells from adresse on receive valeur, as machine::remplit
    EVENEMENT_ETAT,        // the registers and the ports become etat
};

// What a host did between step pas and step pas + 1.
struct evenement_reprise {
    uint64_t pas = 0;
    genre_evenement genre = EVENEMENT_ETAT;
    uint8_t valeur = 0;
    uint16_t adresse = 0;
    int32_t nombre = 0;
    etat_court etat;
};

class reprise {
  public:
    static constexpr size_t LIMITE_DEFAUT = size_t(64) << 20;
    // A checkpoint costs about as much as copying 64 KiB with fresh pages, some 50 us: every 2^20
    // steps it stays about 1 % of a run, re-executing 2^20 steps takes a few milliseconds, and a
    // billion steps need no thinning.
    static constexpr uint64_t INTERVALLE_DEFAUT = uint64_t(1) << 20;
    static constexpr uint64_t JAMAIS = std::numeric_limits<uint64_t>::max();

    bool actif() const { return actif_; }
    // On or off, everything recorded is forgotten; on, the next step takes the first checkpoint.
    void active(bool oui);
    void vide();
    // The records stay within this many bytes (at least two checkpoints are kept).
    void limite(size_t octets);
    // Steps between two checkpoints of a new record (tests use a few).
    void intervalle_depart(uint64_t pas);

    // The step count at which the next checkpoint is due (0 before the first, JAMAIS when off).
    uint64_t prochain() const { return prochain_; }
    bool a_un_point() const { return !points.empty(); }
    // The step of the first checkpoint: nothing before it can be undone.
    uint64_t debut() const { return points.empty() ? 0 : points.front().pas; }
    uint64_t intervalle() const { return intervalle_; }
    size_t nb_points() const { return points.size(); }
    size_t octets() const;
    const std::vector<evenement_reprise>& journal() const { return journal_; }

    // mem: the 65536 cells of the memory, each holding a byte.
    void ajoute_point(uint64_t pas, const etat_court& etat, const uint16_t* mem);
    // Only once there is a checkpoint: what comes before it is in it.
    void note(const evenement_reprise& e) {
        if (!points.empty()) journal_.push_back(e);
    }
    // Forgets what comes after step pas (later checkpoints, events noted after it) and gives the
    // last checkpoint at or before it; null when there is none.
    const point_reprise* oublie_apres(uint64_t pas);

  private:
    // Drops every other checkpoint, the first kept, until the records fit; K doubles each time.
    void eclaircit();

    bool actif_ = false;
    size_t limite_ = LIMITE_DEFAUT;
    uint64_t intervalle_depart_ = INTERVALLE_DEFAUT;
    uint64_t intervalle_ = INTERVALLE_DEFAUT;
    uint64_t prochain_ = JAMAIS;
    std::vector<point_reprise> points;
    std::vector<evenement_reprise> journal_;
};

#endif
