/*
 * Maps a page widget's id, and the text it holds, to a panel command. Fixed names come from the
 * simples table. Patterned ids (DESA01.., PortX_ESn) are decoded, and for the remaining names the
 * text is read as a number, an address or label, or the three fields of a memory fill. It also
 * names the request types and builds the open-file command, which carries either source text or
 * raw bytes.
 */
#include "commandes_page.h"

#include "programme_source.h"
#include "vue.h"

#include <cstdlib>
#include <cstring>

namespace {

struct nom_commande {
    const char* nom;
    type_commande type;
};

// clang-format off
const nom_commande simples[] = {
    {"AUCUNE",        COMMANDE_AUCUNE},
    {"B_STEP",        COMMANDE_PAS},
    {"B_PLAY",        COMMANDE_EXECUTE},
    {"B_STOP",        COMMANDE_ARRET},
    {"B_RESET",       COMMANDE_RESET},
    {"B_RETOUR",      COMMANDE_RETOUR},
    {"DESA_U",        COMMANDE_DESA_HAUT},
    {"DESA_PC",       COMMANDE_DESA_PC},
    {"DESA_D",        COMMANDE_DESA_BAS},
    {"DUMP_U",        COMMANDE_DUMP_HAUT},
    {"DUMP_D",        COMMANDE_DUMP_BAS},
    {"POINT_PC",      COMMANDE_POINT_PC},
    {"EFFACE_POINTS", COMMANDE_EFFACE_POINTS},
    {"DEMANDE_ALLER", COMMANDE_DEMANDE_ALLER},
    {"DEMANDE_POINT", COMMANDE_DEMANDE_POINT},
    {"RECHARGE",      COMMANDE_RECHARGE},
};
// clang-format on

// "DESA01".."DESA12": the line's index, or -1.
int ligne_desa(const std::string& nom) {
    // Only "DESA" followed by two digits whose first is 0 or 1 passes. "DESA07" gives 7, which
    // becomes index 6, and any result outside 1..NB_LIGNES_VUE is refused.
    if (nom.size() != 6 || nom.compare(0, 4, "DESA") != 0) return -1;
    if (nom[4] < '0' || nom[4] > '1' || nom[5] < '0' || nom[5] > '9') return -1;
    int n = (nom[4] - '0') * 10 + (nom[5] - '0');
    return n >= 1 && n <= NB_LIGNES_VUE ? n - 1 : -1;
}

// "PortB_ES3": port 1, bit 3.
bool bit_port(const std::string& nom, int& port, int& bit) {
    if (nom.size() != 9 || nom.compare(0, 4, "Port") != 0 || nom.compare(5, 3, "_ES") != 0)
        return false;
    // "PortB_ES3" gives 'B' - 'A' = 1 and '3' - '0' = 3. The range test rejects letters beyond
    // NB_PORTS and non-digit bits.
    port = nom[4] - 'A';
    bit = nom[8] - '0';
    return port >= 0 && port < NB_PORTS && bit >= 0 && bit < 8;
}

} // namespace

bool commande_par_nom(const std::string& nom, const std::string& texte, commande& c) {
    // Reset first, so that no field of an earlier command remains.
    c = commande();
    for (const nom_commande& s : simples)
        if (nom == s.nom) {
            c.type = s.type;
            return true;
        }
    int port, bit;
    int ligne = ligne_desa(nom);
    if (ligne >= 0) {
        c = commande(COMMANDE_CLIC_DESA, ligne);
    } else if (bit_port(nom, port, bit)) {
        c = commande(COMMANDE_BIT_PORT, port, bit);
    } else if (nom == "DUMP_SLIDE") {
        // atoi reads a leading integer and gives 0 for text that has none.
        c = commande(COMMANDE_DUMP_POSITION, std::atoi(texte.c_str()));
    } else if (nom == "VITESSE") {
        c = commande(COMMANDE_VITESSE, std::atoi(texte.c_str()));
    } else if (nom == "VUE_SOURCE") {
        c = commande(COMMANDE_VUE_SOURCE, std::atoi(texte.c_str()));
    } else if (nom == "ALLER" || nom == "POINT_ADRESSE") {
        c = commande(nom == "ALLER" ? COMMANDE_ALLER : COMMANDE_POINT_ADRESSE, texte);
    } else if (nom == "VALID_MEM") {
        c.type = COMMANDE_REMPLIT;
        int n = 0;
        // Only the first two '\n' move on to the next field; later ones stay in the third.
        // "10\n5\n3" gives "10", "5" and "3".
        for (char caractere : texte) {
            if (caractere == '\n' && n < 2)
                n++;
            else
                c.textes[n] += caractere;
        }
    } else {
        return false;
    }
    return true;
}

const char* nom_demande(int type) {
    // Index 0 is the empty name, and any type outside the table also gets "".
    static const char* const noms[] = {"", "alerte", "saisie", "fichier", "a_propos"};
    return type >= 0 && type < static_cast<int>(sizeof noms / sizeof noms[0]) ? noms[type] : "";
}

commande commande_ouvre(const uint8_t* octets, size_t taille, const std::string& nom) {
    std::string contenu(reinterpret_cast<const char*>(octets), taille);
    genre_fichier genre;
    // The name decides first; the content is examined only when the name says neither.
    if (!genre_par_nom(nom, genre)) genre = genre_de_fichier(nom, contenu);
    commande c;
    c.nom = nom;
    if (genre == GENRE_SOURCE) {
        c.type = COMMANDE_OUVRE_SOURCE;
        // swap hands over the text without another copy, while a program's bytes are copied from
        // the caller's buffer.
        c.texte.swap(contenu);
    } else {
        c.type = COMMANDE_OUVRE_OCTETS;
        c.octets.assign(octets, octets + taille);
    }
    return c;
}
