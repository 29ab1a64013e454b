#include "inatteignables.h"

#include "interpreteur.h"

#include <cstring>
#include <unordered_set>

namespace {

const char* const MESSAGE = "instruction jamais atteinte (apres B sans etiquette)";

struct instruction_placee {
    int instruction;
    int mode;
    long cible; // for a branch that reads its displacement after it; -1 otherwise
};

// Decoded from the line's own bytes, as execution reads them.
instruction_placee decode(const programme_asm& programme, const ligne_asm& ligne) {
    const uint8_t* octets = programme.octets_lignes.data() + ligne.octet;
    instruction_placee i{(octets[0] >> 2) & 0x1F, octets[0] & 3, -1};
    bool deplacement = i.mode == MODE_DIRECT || i.mode == MODE_INDEXE;
    if (internal_mac_interpreteur_genre_instruction[i.instruction] == GENRE_BRANCHEMENT &&
        deplacement && ligne.nb_octets >= 3) {
        auto valeur = static_cast<int16_t>((octets[1] << 8) | octets[2]);
        i.cible = (ligne.adresse + valeur) & 0xFFFF;
    }
    return i;
}

bool est_instruction(const ligne_asm& ligne) {
    return ligne.genre == LIGNE_INSTRUCTION && ligne.nb_octets > 0;
}

// Where execution may arrive other than by falling through: the start, and every branch's
// target, numbers included ("BEQ 6" may jump just past a B).
std::unordered_set<long> cibles(const programme_asm& programme) {
    std::unordered_set<long> adresses = {0};
    for (const ligne_asm& ligne : programme.lignes) {
        if (!est_instruction(ligne)) continue;
        long cible = decode(programme, ligne).cible;
        if (cible >= 0) adresses.insert(cible);
    }
    return adresses;
}

bool definit_etiquette(const ligne_asm& ligne) {
    return ligne.symbole >= 0 && ligne.genre != LIGNE_EQU;
}

} // namespace

std::vector<diagnostic_asm> avertissements_inatteignables(const programme_asm& programme) {
    std::vector<diagnostic_asm> avertissements;
    std::unordered_set<long> atteintes = cibles(programme);
    bool mort = false;   // after an unconditional B, nothing yet leads here
    bool averti = false; // one warning for the whole stretch
    for (const ligne_asm& ligne : programme.lignes) {
        // ORG places what follows elsewhere, where the start or a numbered branch may lead.
        if (definit_etiquette(ligne) || ligne.genre == LIGNE_ORG) mort = false;
        if (ligne.genre != LIGNE_INSTRUCTION) continue;
        if (!est_instruction(ligne) || atteintes.count(ligne.adresse) > 0) mort = false;
        if (!est_instruction(ligne)) continue;
        if (mort && !averti) {
            avertissements.push_back({ligne.numero, false, MESSAGE});
            averti = true;
        }
        instruction_placee i = decode(programme, ligne);
        if (!mort && i.cible >= 0 &&
            std::strcmp(internal_mac_interpreteur_libelle_instruction[i.instruction], "B") == 0) {
            mort = true;
            averti = false;
        }
    }
    return avertissements;
}
