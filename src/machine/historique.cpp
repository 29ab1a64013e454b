/*
 * Keeps the undo records. note_instruction pushes a snapshot and journals the cell the instruction
 * reports writing. defait restores the newest snapshot's journal tail, then its state, then pops
 * it. reduit drops the oldest snapshots along with their journal cells. debut_journal counts from
 * vide(), so subtracting debut_ turns it into a journal index after the front has been trimmed.
 */
#include "historique.h"

void historique::active(bool oui) {
    actif_ = oui;
    if (!oui) vide();
}

void historique::limite(size_t octets) {
    limite_ = octets;
    reduit();
}

void historique::note_instruction(const mac_interpreteur& inter, const mem_64k& memoire,
                                  const port_machine* ports) {
    instantane e;
    // The index where this instruction's journal cells will start, counted since vide().
    e.debut_journal = debut_ + static_cast<uint32_t>(journal.size());
    e.etat = etat_de(inter, memoire, ports);
    entrees.push_back(e);
    // Only a non-negative cell is journalled, with the value it holds now, before the instruction
    // runs.
    int32_t cellule = inter.cellule_ecrite();
    if (cellule >= 0) {
        uint16_t adresse = static_cast<uint16_t>(cellule);
        journal.push_back(code_cellule(adresse, memoire.read_byte(adresse)));
    }
    if (octets() > limite_) reduit();
}

bool historique::defait(mac_interpreteur& inter, mem_64k& memoire, port_machine* ports) {
    if (entrees.empty()) return false;
    const instantane& e = entrees.back();
    // Newest first, so that a cell written twice gets its oldest value back.
    size_t premier = e.debut_journal - debut_;
    while (journal.size() > premier) {
        uint32_t c = journal.back();
        memoire.write_byte(static_cast<uint16_t>(c >> 8), static_cast<uint8_t>(c));
        journal.pop_back();
    }
    // After the journal: the ports' value registers were written after the snapshot, without a
    // journal entry.
    remet_etat(e.etat, inter, memoire, ports);
    entrees.pop_back();
    return true;
}

void historique::vide() {
    entrees.clear();
    journal.clear();
    debut_ = 0;
}

void historique::reduit() {
    while (octets() > limite_ && !entrees.empty()) {
        entrees.pop_front();
        uint32_t fin = entrees.empty() ? debut_ + static_cast<uint32_t>(journal.size())
                                       : entrees.front().debut_journal;
        // The cells before the next snapshot's start belonged to the dropped one. When no snapshot
        // is left, the whole journal goes. For example, with debut_ = 10 and the next start at 13,
        // three cells are erased.
        size_t n = fin - debut_;
        journal.erase(journal.begin(), journal.begin() + static_cast<std::ptrdiff_t>(n));
        debut_ = fin;
    }
}
