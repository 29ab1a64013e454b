// The grading platforms' results files, for one submission each: what the platform shows the
// student comes from the student's report, never the teacher's.
#include "rapports.h"

#include "textes_surs.h"

#include <cstdio>

namespace {

// %.6g keeps at most six significant digits: 2/3 prints 0.666667 and 1 prints 1.
std::string nombre(double valeur) {
    char texte[32];
    std::snprintf(texte, sizeof texte, "%.6g", valeur);
    return texte;
}

// A case gives all its points or none.
uint64_t points_cas(const exercice& e, const resultat_copie& r, size_t c) {
    return r.cas[c].reussi ? e.cas[c].points : 0;
}

// The student's report as the text of a JSON string, escaped piece by piece: a piece is always
// whole lines, so no character is cut.
void vers_json(void* sortie, const std::string& morceau) {
    // chaine_json returns a quoted string. Dropping its first and last characters keeps only the
    // escaped text, so the pieces join inside the one pair of quotes that sortie_eleve writes.
    std::string echappe = chaine_json(morceau);
    static_cast<puits*>(sortie)->ecrit(echappe.substr(1, echappe.size() - 2));
}

// The student's text goes through a second puits whose function escapes each piece into sortie.
// termine must come before the closing quote, or the last piece would land outside the string.
void sortie_eleve(const exercice& e, const resultat_copie& r, puits& sortie) {
    sortie.ecrit("\"");
    puits echappe;
    echappe.vide = vers_json;
    echappe.contexte = &sortie;
    texte_eleve(e, r, echappe);
    echappe.termine();
    sortie.ecrit("\"");
}

} // namespace

void json_gradescope(const exercice& e, const resultat_copie& r, puits& sortie) {
    // score is the submission's points; each test gets its case's points, and a hidden case is
    // shown only once published.
    sortie.ecrit("{\"score\": " + std::to_string(r.points) + ", \"output\": ");
    sortie_eleve(e, r, sortie);
    sortie.ecrit(", \"tests\": [");
    for (size_t c = 0; c < e.cas.size(); ++c) {
        const entete_cas& cas = e.cas[c];
        sortie.ecrit(std::string(c ? ", " : "") + "{\"name\": " + chaine_json(cas.nom) +
                     ", \"score\": " + std::to_string(points_cas(e, r, c)) +
                     ", \"max_score\": " + std::to_string(cas.points) + ", \"status\": \"" +
                     (r.cas[c].reussi ? "passed" : "failed") + "\", \"output\": " +
                     chaine_json(explication_cas(r, c)) + ", \"visibility\": \"" +
                     (cas.visible ? "visible" : "after_published") + "\"}");
    }
    sortie.ecrit("]}\n");
}

void json_prairielearn(const exercice& e, const resultat_copie& r, puits& sortie) {
    // Only a submission that was read is gradable. score is the share of the total: 3 of 4 points
    // gives 0.75. A total of 0 gives 1 when every case passed, 0 otherwise.
    bool notable = r.etat == COPIE_LUE;
    uint64_t total = total_points(e);
    double score = total ? static_cast<double>(r.points) / static_cast<double>(total)
                         : (tous_reussis(r) ? 1.0 : 0.0);
    std::string message =
        notable ? std::to_string(r.points) + "/" + std::to_string(total) + " points"
                : (r.etat == COPIE_ERRONEE ? "erreurs d'assemblage" : "impossible de corriger");
    sortie.ecrit(std::string("{\"gradable\": ") + (notable ? "true" : "false") +
                 ", \"score\": " + nombre(notable ? score : 0.0) +
                 ", \"message\": " + chaine_json(message) + ", \"output\": ");
    sortie_eleve(e, r, sortie);
    if (!notable) {
        // The student loses no attempt for a submission that could not be graded.
        std::string texte = ", \"format_errors\": [";
        // An unassembled submission lists the assembler's diagnostics; otherwise the one reason it
        // could not be read.
        std::vector<std::string> erreurs =
            r.etat == COPIE_ERRONEE ? r.diagnostics : std::vector<std::string>{r.raison};
        for (size_t i = 0; i < erreurs.size(); ++i)
            texte += std::string(i ? ", " : "") + chaine_json(erreurs[i]);
        sortie.ecrit(texte + "]");
    }
    sortie.ecrit(", \"tests\": [");
    for (size_t c = 0; c < e.cas.size(); ++c) {
        const entete_cas& cas = e.cas[c];
        // A hidden case still reports its points, but its message and output stay empty.
        std::string message_cas = cas.visible ? (r.cas[c].reussi ? "reussi" : "echoue") : "";
        std::string explication = cas.visible ? explication_cas(r, c) : "";
        sortie.ecrit(std::string(c ? ", " : "") + "{\"name\": " + chaine_json(cas.nom) +
                     ", \"points\": " + std::to_string(points_cas(e, r, c)) + ", \"max_points\": " +
                     std::to_string(cas.points) + ", \"message\": " + chaine_json(message_cas) +
                     ", \"output\": " + chaine_json(explication) + "}");
    }
    sortie.ecrit("]}\n");
}

// A puits without a function keeps the whole text in texte, which is moved out.
std::string json_gradescope(const exercice& e, const resultat_copie& r) {
    puits sortie;
    json_gradescope(e, r, sortie);
    return std::move(sortie.texte);
}

std::string json_prairielearn(const exercice& e, const resultat_copie& r) {
    puits sortie;
    json_prairielearn(e, r, sortie);
    return std::move(sortie.texte);
}
