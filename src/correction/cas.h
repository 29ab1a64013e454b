// An exercise: its cases, each a start, a run and what must hold at its end, read from a case
// file (TOML). Plain data: a case drawn against a reference solution adds its own fields here.
#ifndef QUORVEL_CORRECTION_CAS_H
#define QUORVEL_CORRECTION_CAS_H

#include "execution.h"
#include "reglages.h"

#include <cstdint>
#include <string>
#include <vector>

struct attendu_cas {
    // Empty: the program must stop by itself or reach a stop address. Else any of these stops.
    std::vector<arret_execution> arrets;
    bool limite_pas = false;
    uint64_t pas_max_utilises = 0;
    // 0: checked at the end only; K: the values must hold over the last K steps of the run.
    uint64_t tenu = 0;
    std::vector<valeur_registre> registres; // A, X, PC, CCR
    std::vector<valeur_port> ports;         // the whole value register
    std::vector<bloc_memoire> memoire;
};

// A stop that a submission resolves; where it was written, for the messages.
struct cible_cas {
    cible_arret cible;
    int ligne = 0;
    std::string cle;
};

// A port whose input bits a draw sets: bits, a subset of its input bits.
struct port_tire {
    int port = 0;
    uint8_t bits = 0;
};

// longueur bytes from adresse on (wrapping past $FFFF), drawn or compared as one big-endian
// number.
struct plage_memoire {
    uint16_t adresse = 0;
    uint32_t longueur = 1;
};

// What each draw sets, in this order (the generator's values are taken in it too).
struct aleatoire_cas {
    std::vector<port_tire> ports;
    std::vector<registre_run> registres; // A, X, CCR
    std::vector<plage_memoire> memoire;
};

// What the submission's run must give as the reference's.
struct compare_cas {
    std::vector<int> ports; // the whole value register
    std::vector<registre_run> registres;
    std::vector<plage_memoire> memoire;
    bool arret = false; // both runs stop for the same reason
};

struct cas_exercice {
    std::string nom;
    uint64_t points = 1;
    bool visible = true;   // false: hidden from the students' reports
    int ligne = 0;         // of the case's table, where --public cuts the file
    bool en_ligne = false; // written as an inline table ({ ... }), which --public cannot cut
    depart_run depart;
    deroulement_run deroulement; // budget and inputs; the stops come from jusqua
    std::vector<cible_cas> jusqua;
    attendu_cas attendu;
    // 0: an ordinary case. Else the number of draws checked against the exercise's reference;
    // attendu then holds only the accepted stops and pas_max_utilises.
    uint64_t tirages = 0;
    uint64_t graine = 1;
    aleatoire_cas aleatoire;
    compare_cas compare;
};

// A case drawn against the teacher's solution: a host without the solution (the page) says it
// is checked when handed in ("verifie a la remise").
inline bool contre_reference(const cas_exercice& c) {
    return c.tirages > 0;
}

// The teacher's solution, a source or a program file, as the case file names it.
struct reference_exercice {
    std::string chemin;    // as written, relative to the case file; empty: none
    std::string cle;       // "reference.source"
    int ligne = 0;         // of the key
    int ligne_table = 0;   // of its table, from which --public cuts it
    bool en_ligne = false; // an inline table (reference = { ... }), which --public cannot cut
};

// What the reports need of a case, kept for every case of the file; the rest is read again
// from the file's text when the case runs (cas_de), so that a file of many cases stays small.
struct entete_cas {
    std::string nom;
    uint64_t points = 1;
    int ligne = 0;         // of the case's table
    bool visible = true;   // false: hidden from the students' reports
    bool en_ligne = false; // written as an inline table
    bool tire = false;     // drawn against the reference
};

inline bool contre_reference(const entete_cas& c) {
    return c.tire;
}

// Where case k is written: the piece of the text that holds it, its rank in the piece's cases,
// the lines before the piece, and whether the piece is an element of a "cas = [...]" array.
struct morceau_cas {
    uint32_t debut = 0, fin = 0;
    uint32_t rang = 0;
    int decalage = 0;
    bool element = false;
};

struct exercice {
    std::string titre;
    std::vector<entete_cas> cas;
    reference_exercice reference;
    // How each case is read in full: again from its piece of the text (a file read case by
    // case), or kept whole (a file that could only be read at once).
    std::string texte;
    std::string fichier;
    uint64_t pas_max = 0;
    std::vector<morceau_cas> morceaux;
    std::vector<cas_exercice> complets;
};

// Case k in full: the one kept, or read again into tampon. Never fails: the file read once.
const cas_exercice& cas_de(const exercice& e, size_t k, cas_exercice& tampon);

// An exercise of the given cases, kept whole (tests, a part of an exercise).
exercice exercice_de(const std::string& titre, std::vector<cas_exercice> cas);

uint64_t total_points(const exercice& e);

// Past this many faults the reader stops, as the assembler does.
constexpr size_t ERREURS_CAS_MAX = 100;

// Reads a case file's text. Every fault goes into erreurs as "FILE:LINE: KEY: message" (the key
// as a path: cas[2].attendu.ports.C, cases counted from 1); false when there is any. Never throws.
bool lit_exercice(const std::string& texte, const std::string& nom_fichier, exercice& e,
                  std::vector<std::string>& erreurs);

// The case file's text without its hidden cases, its drawn cases and its [reference], comments
// kept (for --public). False with the reason when such a case is an inline table.
bool texte_public(const std::string& texte, const exercice& e, std::string& public_,
                  std::string& raison);

#endif
