// The grading's reports, each written submission by submission so that a whole class never sits
// in memory: a report is its beginning, one part per submission in the command line's order,
// then its end. Every text that comes from outside (names, paths, diagnostics) is made safe for
// the format.
#ifndef QUORVEL_CORRECTION_RAPPORTS_H
#define QUORVEL_CORRECTION_RAPPORTS_H

#include "cas.h"
#include "notation.h"

#include <string>
#include <vector>

// Where a report goes as it is made: with a function, in pieces of about PUITS_MORCEAU bytes,
// so that a large class's report never sits whole in memory; without one, whole in texte.
constexpr size_t PUITS_MORCEAU = 1 << 16;
struct puits {
    std::string texte;
    void (*vide)(void* contexte, const std::string& morceau) = nullptr;
    void* contexte = nullptr;
    void ecrit(const std::string& morceau);
    // What is left goes to the function.
    void termine();
};

// The teacher's text (standard output): the title; per submission its points out of the total,
// then each failed case, what was expected and what was obtained, or why nothing ran; the count
// of submissions that passed everything.
std::string texte_debut(const exercice& e);
std::string texte_copie(const exercice& e, const resultat_copie& r);
void texte_copie(const exercice& e, const resultat_copie& r, puits& sortie);
std::string texte_fin(size_t reussies, size_t copies);

// What a student is given back (--copies, the platforms' output): how the cases run, the points
// of the visible cases, the failed visible cases. A hidden case is never named.
std::string texte_eleve(const exercice& e, const resultat_copie& r);
void texte_eleve(const exercice& e, const resultat_copie& r, puits& sortie);

// One failed case's lines for a student, as in texte_eleve; empty when it passed.
std::string explication_cas(const resultat_copie& r, size_t cas);

// Header row "copie,points,total,<case>..."; one row per submission, each case's points.
std::string csv_debut(const exercice& e);
std::string csv_copie(const exercice& e, const resultat_copie& r);
void csv_copie(const exercice& e, const resultat_copie& r, puits& sortie);

// One test suite per submission, one test case per case with its points as properties, a
// failure element per failed case. echecs: the failed cases of all submissions.
std::string junit_debut(const exercice& e, size_t copies, size_t echecs);
std::string junit_copie(const exercice& e, const resultat_copie& r);
void junit_copie(const exercice& e, const resultat_copie& r, puits& sortie);
std::string junit_fin();
size_t echecs_copie(const resultat_copie& r);

// Gradescope's autograder results.json for one submission.
std::string json_gradescope(const exercice& e, const resultat_copie& r);
void json_gradescope(const exercice& e, const resultat_copie& r, puits& sortie);
// PrairieLearn's external grading results.json for one submission.
std::string json_prairielearn(const exercice& e, const resultat_copie& r);
void json_prairielearn(const exercice& e, const resultat_copie& r, puits& sortie);

#endif
