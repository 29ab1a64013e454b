// Grading one submission: each case of the exercise runs from two start states on a fresh
// machine, and both runs must give what the case expects. The result is plain data, which every
// report (text, CSV, JUnit, the student's, the platforms') renders.
#ifndef QUORVEL_CORRECTION_NOTATION_H
#define QUORVEL_CORRECTION_NOTATION_H

#include "cas.h"
#include "programme.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

constexpr int SORTIE_ECHECS = 4;

// The registers a program finds after a load, which resets only PC: once all zero, once not, so
// that a program relying on registers it never set fails.
struct depart_registres {
    const char* nom;
    uint8_t a;
    uint16_t x;
    uint8_t ccr;
};
constexpr int NB_DEPARTS = 2;
extern const depart_registres departs[NB_DEPARTS];

// A submission as read: graded, or scoring 0 for the reason given.
enum etat_copie {
    COPIE_LUE,       // loaded: its cases run
    COPIE_ILLISIBLE, // missing, not a regular file, too large, empty or too short
    COPIE_ERRONEE,   // a source that does not assemble
};

struct copie_lue {
    programme_lu programme;
    etat_copie etat = COPIE_LUE;
    std::string raison;   // COPIE_ILLISIBLE: why, as "fichier introuvable"
    std::string remarque; // a fact worth a line of the report (a header that lies), or empty
};

// From bytes already read (standard input, the page); nom names it in the messages and decides,
// with the content, whether it is a source.
copie_lue copie_de_texte(const std::string& nom, const std::string& contenu);

// From a path: only a regular file of at most TAILLE_ENTREE_MAX bytes is opened (a FIFO would
// hang the grader), "-" is standard input.
copie_lue lit_copie(const std::string& chemin);

struct resultat_cas {
    bool reussi = true;
    // For each start state, what differed from the expected, one line each. A drawn case: for
    // the first failing draw, ending with the command that makes the run again.
    std::vector<std::string> ecarts[NB_DEPARTS];
    // A drawn case that failed: "tirage 7 sur 200: port B=%10010110 A=$3c".
    std::string tirage;
    // A drawn case graded without the reference (the page): not run, checked when handed in.
    bool a_la_remise = false;
};

// What a drawn case graded without the teacher's solution says.
constexpr const char* A_LA_REMISE = "verifie a la remise";

// A case as a submission's result keeps it: a class of many submissions and cases keeps a few
// bytes per case, and the lines that explain failures once each however many cases share them.
struct bilan_cas {
    bool reussi = true;
    bool a_la_remise = false;
    uint32_t explication = 0; // a failed case: its lines are explications[explication - 1]
};

struct resultat_copie {
    std::string chemin;
    etat_copie etat = COPIE_LUE;
    std::string raison;                   // COPIE_ILLISIBLE
    std::string remarque;                 // see copie_lue
    std::vector<std::string> diagnostics; // COPIE_ERRONEE: the errors, as quorvel-asm writes them
    std::vector<bilan_cas> cas;           // one per case of the exercise, in its order
    uint64_t points = 0;
    // The assembler's warnings, as quorvel-asm writes them: the text reports list them; they
    // never change the points.
    std::vector<std::string> avertissements;
    std::vector<std::vector<std::string>> explications;
    std::unordered_multimap<size_t, uint32_t> index_explications; // by the lines' hash
};

// c as the next case of r, with points when it passed; a failure keeps the lines every report
// gives: what differed for each start (one list when both differ alike), or the draw and its
// runs.
void ajoute_cas(resultat_copie& r, const resultat_cas& c, uint64_t points);

// The lines of r's failed case k; empty when it passed.
const std::vector<std::string>& lignes_du_cas(const resultat_copie& r, size_t k);

// The teacher's solution, read and checked on every draw (reference.h).
struct reference_prete;

// Touches nothing shared: the runs use machines of their own. The console is silenced during the
// runs and left as it was found; with several threads, the caller silences it first
// (console_muette) so that the calls only read it. Without reference, a drawn case is not run
// (a_la_remise).
resultat_copie note_copie(const exercice& e, const copie_lue& copie,
                          const reference_prete* reference = nullptr);

bool tous_reussis(const resultat_copie& r);

#endif
