// The source that the program in memory was assembled from: its lines with their addresses and
// the bytes it placed, so that the view shows a line as the student wrote it while memory still
// holds what that line produced, and breakpoints follow their lines across a reload.
#ifndef QUORVEL_SOURCE_EN_MEMOIRE_H
#define QUORVEL_SOURCE_EN_MEMOIRE_H

#include "memoire.h"
#include "programme_source.h"

#include <cstdint>
#include <string>
#include <vector>

class source_en_memoire {
  public:
    // The lines and the program file's bytes of a source just loaded.
    void prend(std::vector<ligne_programme> lignes, const std::vector<uint8_t>& fichier);
    void oublie() { *this = source_en_memoire(); }
    bool chargee() const { return chargee_; }
    const std::vector<ligne_programme>& lignes() const { return lignes_; }

    // The view's text of the instruction that starts at adresse, "ETIQUETTE: INSTRUCTION" (the
    // labels that name its address first), and its line number; false when no source instruction
    // starts there or memory no longer holds its bytes.
    bool texte_a(const mem_64k& memoire, uint16_t adresse, std::string& texte, int& numero) const;
    // The line (index in lignes()) whose bytes hold adresse; -1 outside the source's bytes.
    int ligne_des_octets(uint16_t adresse) const;

  private:
    struct bloc {
        uint16_t adresse;
        uint32_t fin; // past its last byte
        int ligne;
        std::string texte; // instructions: what the view shows
    };
    bool chargee_ = false;
    std::vector<ligne_programme> lignes_;
    std::vector<bloc> blocs_; // the lines with bytes, by address; they never overlap
    uint16_t base_ = 0;
    std::vector<uint8_t> image_; // what the source placed, from base_ up

    const bloc* bloc_de(uint16_t adresse) const;
};

// A line as the view and the console name it: "etiquette: texte", or either alone.
std::string texte_de_ligne(const ligne_programme& ligne);

#endif
