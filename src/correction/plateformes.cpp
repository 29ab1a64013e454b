// The grading platforms' results files, for one submission each: what the platform shows the
// student comes from the student's report, never the teacher's.
#include "rapports.h"

#include "textes_surs.h"

#include <cstdio>

namespace {

std::string nombre(double valeur) {
    char texte[32];
    std::snprintf(texte, sizeof texte, "%.6g", valeur);
    return texte;
}

uint64_t points_cas(const exercice& e, const resultat_copie& r, size_t c) {
    return r.cas[c].reussi ? e.cas[c].points : 0;
}

} // namespace

std::string json_gradescope(const exercice& e, const resultat_copie& r) {
    std::string texte = "{\"score\": " + std::to_string(r.points) +
                        ", \"output\": " + chaine_json(texte_eleve(e, r)) + ", \"tests\": [";
    for (size_t c = 0; c < e.cas.size(); ++c) {
        const entete_cas& cas = e.cas[c];
        texte += std::string(c ? ", " : "") + "{\"name\": " + chaine_json(cas.nom) +
                 ", \"score\": " + std::to_string(points_cas(e, r, c)) +
                 ", \"max_score\": " + std::to_string(cas.points) + ", \"status\": \"" +
                 (r.cas[c].reussi ? "passed" : "failed") +
                 "\", \"output\": " + chaine_json(explication_cas(r, c)) + ", \"visibility\": \"" +
                 (cas.visible ? "visible" : "after_published") + "\"}";
    }
    return texte + "]}\n";
}

std::string json_prairielearn(const exercice& e, const resultat_copie& r) {
    bool notable = r.etat == COPIE_LUE;
    uint64_t total = total_points(e);
    double score = total ? static_cast<double>(r.points) / static_cast<double>(total)
                         : (tous_reussis(r) ? 1.0 : 0.0);
    std::string message =
        notable ? std::to_string(r.points) + "/" + std::to_string(total) + " points"
                : (r.etat == COPIE_ERRONEE ? "erreurs d'assemblage" : "impossible de corriger");
    std::string texte = std::string("{\"gradable\": ") + (notable ? "true" : "false") +
                        ", \"score\": " + nombre(notable ? score : 0.0) +
                        ", \"message\": " + chaine_json(message) +
                        ", \"output\": " + chaine_json(texte_eleve(e, r));
    if (!notable) {
        // The student loses no attempt for a submission that could not be graded.
        texte += ", \"format_errors\": [";
        std::vector<std::string> erreurs =
            r.etat == COPIE_ERRONEE ? r.diagnostics : std::vector<std::string>{r.raison};
        for (size_t i = 0; i < erreurs.size(); ++i)
            texte += std::string(i ? ", " : "") + chaine_json(erreurs[i]);
        texte += "]";
    }
    texte += ", \"tests\": [";
    for (size_t c = 0; c < e.cas.size(); ++c) {
        const entete_cas& cas = e.cas[c];
        std::string message_cas = cas.visible ? (r.cas[c].reussi ? "reussi" : "echoue") : "";
        std::string sortie = cas.visible ? explication_cas(r, c) : "";
        texte += std::string(c ? ", " : "") + "{\"name\": " + chaine_json(cas.nom) +
                 ", \"points\": " + std::to_string(points_cas(e, r, c)) +
                 ", \"max_points\": " + std::to_string(cas.points) +
                 ", \"message\": " + chaine_json(message_cas) +
                 ", \"output\": " + chaine_json(sortie) + "}";
    }
    return texte + "]}\n";
}
