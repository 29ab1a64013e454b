/*
 * Writes the teacher's text, the student's text, CSV rows and JUnit XML from one submission's
 * result and the exercise's cases. Every writer sends its text to a puits: with a function set,
 * ecrit passes the text on once PUITS_MORCEAU bytes have gathered and termine flushes the rest;
 * without one the text piles up in texte, which the string overloads move out. Each format is
 * written as its beginning, one part per submission, then its end. Outside text goes through
 * nom_sur_une_ligne, champ_csv or texte_xml first.
 */
#include "rapports.h"

#include "textes_surs.h"

namespace {

std::string cas_nomme(const entete_cas& c) {
    // "point" is singular only for exactly 1: 0 points, 1 point, 2 points.
    return "cas \"" + nom_sur_une_ligne(c.nom) + "\" (" + std::to_string(c.points) +
           (c.points == 1 ? " point)" : " points)");
}

// Each line is flattened by nom_sur_une_ligne, prefixed with retrait and ended by a newline.
std::string joint(const std::vector<std::string>& lignes, const std::string& retrait = "") {
    std::string texte;
    for (const std::string& l : lignes) texte += retrait + nom_sur_une_ligne(l) + "\n";
    return texte;
}

// Why nothing ran, in the text reports: the lines under the submission's score.
std::string sans_execution(const resultat_copie& r) {
    // An unreadable submission gives its reason on one line; any other state here gives the
    // assembler's diagnostics, indented.
    if (r.etat == COPIE_ILLISIBLE)
        return "  impossible de corriger (tous les cas a 0): " + nom_sur_une_ligne(r.raison) + "\n";
    return "  erreurs d'assemblage (tous les cas a 0):\n" + joint(r.diagnostics, "    ");
}

// A failed case's lines in the text reports; a drawn case without its reference, in one line.
std::string echec_cas(const entete_cas& c, const resultat_copie& r, size_t k) {
    // A case marked a_la_remise gets one line with A_LA_REMISE instead of its details.
    if (r.cas[k].a_la_remise) return "  " + cas_nomme(c) + ": " + A_LA_REMISE + "\n";
    return "  " + cas_nomme(c) + ": echoue\n" + joint(lignes_du_cas(r, k), "    ");
}

// The assembler's warnings, last in a submission's text reports: they explain, they never score.
std::string avertissements(const resultat_copie& r) {
    if (r.avertissements.empty()) return "";
    return "  avertissements de l'assembleur (sans effet sur la note):\n" +
           joint(r.avertissements, "    ");
}

std::string points(uint64_t obtenus, uint64_t total) {
    return std::to_string(obtenus) + "/" + std::to_string(total);
}

} // namespace

std::string texte_debut(const exercice& e) {
    return nom_sur_une_ligne(e.titre) + "\n";
}

void puits::ecrit(const std::string& morceau) {
    texte += morceau;
    // A piece passes on only once at least PUITS_MORCEAU bytes have gathered, so it can exceed
    // that by one write.
    if (vide && texte.size() >= PUITS_MORCEAU) termine();
}

void puits::termine() {
    // With no function or no text this does nothing, so calling it on an empty puits is harmless.
    if (!vide || texte.empty()) return;
    vide(contexte, texte);
    texte.clear();
}

void texte_copie(const exercice& e, const resultat_copie& r, puits& sortie) {
    sortie.ecrit(nom_sur_une_ligne(r.chemin) + ": " + points(r.points, total_points(e)) + "\n");
    if (!r.remarque.empty()) sortie.ecrit("  " + nom_sur_une_ligne(r.remarque) + "\n");
    // No case ran, so no case is detailed: only why nothing ran, then the warnings.
    if (r.etat != COPIE_LUE) return sortie.ecrit(sans_execution(r) + avertissements(r));
    for (size_t c = 0; c < r.cas.size(); ++c)
        if (!r.cas[c].reussi) sortie.ecrit(echec_cas(e.cas[c], r, c));
    sortie.ecrit(avertissements(r));
}

std::string texte_copie(const exercice& e, const resultat_copie& r) {
    puits sortie;
    texte_copie(e, r, sortie);
    return std::move(sortie.texte);
}

std::string texte_fin(size_t reussies, size_t copies) {
    return "bilan: " + std::to_string(reussies) + " copie(s) sur " + std::to_string(copies) +
           " reussissent tous les cas\n";
}

std::string explication_cas(const resultat_copie& r, size_t cas) {
    if (r.cas[cas].reussi) return "";
    // substr(2) drops the first line's two-space indent; the lines after it keep their indent.
    if (r.etat != COPIE_LUE) return sans_execution(r).substr(2);
    return joint(lignes_du_cas(r, cas));
}

void texte_eleve(const exercice& e, const resultat_copie& r, puits& sortie) {
    // Only visible cases count toward the student's total, unlike texte_copie. With visible cases
    // of 3 and 2 points and only the first passed, the line reads 3/5, and the hidden cases are
    // only counted.
    uint64_t obtenus = 0, total = 0;
    size_t caches = 0;
    for (size_t c = 0; c < e.cas.size(); ++c) {
        if (!e.cas[c].visible) {
            caches++;
            continue;
        }
        total += e.cas[c].points;
        if (r.cas[c].reussi) obtenus += e.cas[c].points;
    }
    std::string texte = nom_sur_une_ligne(e.titre) + "\n";
    texte += "Chaque cas s'execute deux fois, depuis A = X = CCR = 0 (depart 1) et depuis\n"
             "A = $A5, X = $1234, CCR = $0F (depart 2): un chargement ne remet que PC a 0, un\n"
             "programme doit donc donner une valeur a chaque registre dont il se sert.\n";
    texte += nom_sur_une_ligne(r.chemin) + ": " + points(obtenus, total) +
             (caches ? " (cas visibles; " + std::to_string(caches) + " cas caches)" : "") + "\n";
    if (!r.remarque.empty()) texte += "  " + nom_sur_une_ligne(r.remarque) + "\n";
    sortie.ecrit(texte);
    if (r.etat != COPIE_LUE) return sortie.ecrit(sans_execution(r) + avertissements(r));
    for (size_t c = 0; c < r.cas.size(); ++c)
        if (!r.cas[c].reussi && e.cas[c].visible) sortie.ecrit(echec_cas(e.cas[c], r, c));
    sortie.ecrit(avertissements(r));
}

std::string texte_eleve(const exercice& e, const resultat_copie& r) {
    puits sortie;
    texte_eleve(e, r, sortie);
    return std::move(sortie.texte);
}

std::string csv_debut(const exercice& e) {
    std::string texte = "copie,points,total";
    for (const entete_cas& c : e.cas) texte += "," + champ_csv(c.nom);
    return texte + "\n";
}

void csv_copie(const exercice& e, const resultat_copie& r, puits& sortie) {
    // Each case's points follow in e.cas order, matching csv_debut's header.
    sortie.ecrit(champ_csv(r.chemin) + "," + std::to_string(r.points) + "," +
                 std::to_string(total_points(e)));
    for (size_t c = 0; c < e.cas.size(); ++c)
        sortie.ecrit("," + std::to_string(r.cas[c].reussi ? e.cas[c].points : 0));
    sortie.ecrit("\n");
}

std::string csv_copie(const exercice& e, const resultat_copie& r) {
    puits sortie;
    csv_copie(e, r, sortie);
    return std::move(sortie.texte);
}

size_t echecs_copie(const resultat_copie& r) {
    size_t echecs = 0;
    // Every failed case counts, hidden ones included.
    for (const bilan_cas& c : r.cas) echecs += c.reussi ? 0 : 1;
    return echecs;
}

namespace {

std::string proprietes(const std::string& retrait, uint64_t obtenus, uint64_t total) {
    return retrait + "<properties><property name=\"points\" value=\"" + std::to_string(obtenus) +
           "\"/><property name=\"points_max\" value=\"" + std::to_string(total) +
           "\"/></properties>\n";
}

std::string message_junit(const resultat_copie& r) {
    if (r.etat == COPIE_ILLISIBLE) return "impossible de corriger";
    return r.etat == COPIE_ERRONEE ? "erreurs d'assemblage" : "echoue";
}

std::string detail_junit(const resultat_copie& r, size_t c) {
    if (r.etat == COPIE_ILLISIBLE) return r.raison + "\n";
    if (r.etat == COPIE_ERRONEE) return joint(r.diagnostics);
    return joint(lignes_du_cas(r, c));
}

} // namespace

std::string junit_debut(const exercice& e, size_t copies, size_t echecs) {
    // tests is submissions times cases: 30 submissions of 4 cases give 120.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"" + texte_xml(e.titre) +
           "\" tests=\"" + std::to_string(copies * e.cas.size()) + "\" failures=\"" +
           std::to_string(echecs) + "\">\n";
}

void junit_copie(const exercice& e, const resultat_copie& r, puits& sortie) {
    std::string chemin = texte_xml(r.chemin);
    sortie.ecrit("  <testsuite name=\"" + chemin + "\" tests=\"" + std::to_string(e.cas.size()) +
                 "\" failures=\"" + std::to_string(echecs_copie(r)) + "\">\n");
    sortie.ecrit(proprietes("    ", r.points, total_points(e)));
    for (size_t c = 0; c < e.cas.size(); ++c) {
        const entete_cas& cas = e.cas[c];
        std::string texte =
            "    <testcase name=\"" + texte_xml(cas.nom) + "\" classname=\"" + chemin + "\">\n";
        texte += proprietes("      ", r.cas[c].reussi ? cas.points : 0, cas.points);
        // Every failed case gets a failure element. For an unread or unassembled submission each
        // one repeats the same reason or diagnostics.
        if (!r.cas[c].reussi)
            texte += "      <failure message=\"" + message_junit(r) + "\">" +
                     texte_xml(detail_junit(r, c)) + "</failure>\n";
        sortie.ecrit(texte + "    </testcase>\n");
    }
    sortie.ecrit("  </testsuite>\n");
}

std::string junit_copie(const exercice& e, const resultat_copie& r) {
    puits sortie;
    junit_copie(e, r, sortie);
    return std::move(sortie.texte);
}

std::string junit_fin() {
    return "</testsuites>\n";
}
