/*
 * Keeps a loaded source's lines and the image its program file placed, and indexes every line that
 * has bytes as a block sorted by address. Lookups binary-search those blocks, and texte_a gives a
 * line's text only while memory still equals the image over that block.
 */
#include "source_en_memoire.h"

#include <algorithm>

namespace {

constexpr size_t TAILLE_EN_TETE = 4; // size, then base address, both big-endian

} // namespace

std::string texte_de_ligne(const ligne_programme& ligne) {
    if (ligne.etiquette.empty()) return ligne.texte;
    if (ligne.texte.empty()) return ligne.etiquette + ":";
    return ligne.etiquette + ": " + ligne.texte;
}

void source_en_memoire::prend(std::vector<ligne_programme> lignes,
                              const std::vector<uint8_t>& fichier) {
    oublie();
    chargee_ = true;
    lignes_ = std::move(lignes);
    // Bytes 2 and 3 of the header give the base, high byte first: 0x10 then 0x00 make 0x1000. A
    // file shorter than the header leaves base_ at 0 and the image empty, so texte_a then always
    // fails.
    if (fichier.size() >= TAILLE_EN_TETE) {
        base_ = static_cast<uint16_t>(fichier[2] << 8 | fichier[3]);
        image_.assign(fichier.begin() + TAILLE_EN_TETE, fichier.end());
    }
    // A label alone on its line names the next line's address: it is shown there too.
    std::string noms;
    for (size_t n = 0; n < lignes_.size(); n++) {
        const ligne_programme& l = lignes_[n];
        // A line with no bytes makes no block; its label is kept only when the next line sits at
        // the same address, otherwise the kept names are dropped.
        if (l.nb_octets == 0) {
            bool meme_adresse = n + 1 < lignes_.size() && lignes_[n + 1].adresse == l.adresse;
            noms = meme_adresse ? noms + l.etiquette + ": " : "";
            continue;
        }
        bloc b{l.adresse, l.adresse + l.nb_octets, static_cast<int>(n), ""};
        if (l.instruction) b.texte = noms + texte_de_ligne(l);
        noms.clear();
        blocs_.push_back(std::move(b));
    }
    std::sort(blocs_.begin(), blocs_.end(),
              [](const bloc& a, const bloc& b) { return a.adresse < b.adresse; });
}

const source_en_memoire::bloc* source_en_memoire::bloc_de(uint16_t adresse) const {
    // upper_bound finds the first block starting after adresse; since blocks never overlap, only
    // the block before it can hold adresse, and only below its fin.
    auto apres = std::upper_bound(blocs_.begin(), blocs_.end(), adresse,
                                  [](uint16_t a, const bloc& b) { return a < b.adresse; });
    if (apres == blocs_.begin()) return nullptr;
    const bloc& b = *(apres - 1);
    return adresse < b.fin ? &b : nullptr;
}

int source_en_memoire::ligne_des_octets(uint16_t adresse) const {
    const bloc* b = bloc_de(adresse);
    return b ? b->ligne : -1;
}

bool source_en_memoire::texte_a(const mem_64k& memoire, uint16_t adresse, std::string& texte,
                                int& numero) const {
    const bloc* b = bloc_de(adresse);
    if (!b || b->adresse != adresse || b->texte.empty()) return false;
    // a is 32 bits, so a block ending at 0x10000 still stops; any byte outside the image or
    // changed in memory makes the text stale.
    for (uint32_t a = b->adresse; a < b->fin; a++) {
        size_t place = a - base_;
        if (a < base_ || place >= image_.size() ||
            memoire.read_byte(static_cast<uint16_t>(a)) != image_[place])
            return false;
    }
    texte = b->texte;
    numero = lignes_[static_cast<size_t>(b->ligne)].numero;
    return true;
}
