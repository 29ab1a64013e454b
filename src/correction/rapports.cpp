#include "rapports.h"

#include "textes_surs.h"

namespace {

const char* const A_LA_REMISE = "verifie a la remise";

std::string cas_nomme(const cas_exercice& c) {
    return "cas \"" + nom_sur_une_ligne(c.nom) + "\" (" + std::to_string(c.points) +
           (c.points == 1 ? " point)" : " points)");
}

// The differences of one failed case; a start state that differs as the other is not repeated.
std::vector<std::string> lignes_echec(const resultat_cas& r) {
    std::vector<std::string> lignes;
    if (r.a_la_remise) return {A_LA_REMISE};
    // A drawn case's runs each end with their own command line: never merged.
    if (!r.tirage.empty()) lignes.push_back(r.tirage);
    if (r.tirage.empty() && r.ecarts[0] == r.ecarts[1]) {
        lignes.push_back("departs 1 et 2:");
        for (const std::string& e : r.ecarts[0]) lignes.push_back("  " + e);
        return lignes;
    }
    for (int d = 0; d < NB_DEPARTS; ++d) {
        if (r.ecarts[d].empty()) {
            lignes.push_back(std::string(departs[d].nom) + ": reussi");
            continue;
        }
        lignes.push_back(std::string(departs[d].nom) + ":");
        for (const std::string& e : r.ecarts[d]) lignes.push_back("  " + e);
    }
    return lignes;
}

std::string joint(const std::vector<std::string>& lignes, const std::string& retrait = "") {
    std::string texte;
    for (const std::string& l : lignes) texte += retrait + nom_sur_une_ligne(l) + "\n";
    return texte;
}

// Why nothing ran, in the text reports: the lines under the submission's score.
std::string sans_execution(const resultat_copie& r) {
    if (r.etat == COPIE_ILLISIBLE)
        return "  impossible de corriger (tous les cas a 0): " + nom_sur_une_ligne(r.raison) + "\n";
    return "  erreurs d'assemblage (tous les cas a 0):\n" + joint(r.diagnostics, "    ");
}

// A failed case's lines in the text reports; a drawn case without its reference, in one line.
std::string echec_cas(const cas_exercice& c, const resultat_cas& r) {
    if (r.a_la_remise) return "  " + cas_nomme(c) + ": " + A_LA_REMISE + "\n";
    return "  " + cas_nomme(c) + ": echoue\n" + joint(lignes_echec(r), "    ");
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

std::string texte_copie(const exercice& e, const resultat_copie& r) {
    std::string texte =
        nom_sur_une_ligne(r.chemin) + ": " + points(r.points, total_points(e)) + "\n";
    if (!r.remarque.empty()) texte += "  " + nom_sur_une_ligne(r.remarque) + "\n";
    if (r.etat != COPIE_LUE) return texte + sans_execution(r) + avertissements(r);
    for (size_t c = 0; c < r.cas.size(); ++c) {
        if (r.cas[c].reussi) continue;
        texte += echec_cas(e.cas[c], r.cas[c]);
    }
    return texte + avertissements(r);
}

std::string texte_fin(size_t reussies, size_t copies) {
    return "bilan: " + std::to_string(reussies) + " copie(s) sur " + std::to_string(copies) +
           " reussissent tous les cas\n";
}

std::string explication_cas(const resultat_copie& r, size_t cas) {
    if (r.cas[cas].reussi) return "";
    if (r.etat != COPIE_LUE) return sans_execution(r).substr(2);
    return joint(lignes_echec(r.cas[cas]));
}

std::string texte_eleve(const exercice& e, const resultat_copie& r) {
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
    if (r.etat != COPIE_LUE) return texte + sans_execution(r) + avertissements(r);
    for (size_t c = 0; c < r.cas.size(); ++c) {
        if (r.cas[c].reussi || !e.cas[c].visible) continue;
        texte += echec_cas(e.cas[c], r.cas[c]);
    }
    return texte + avertissements(r);
}

std::string csv_debut(const exercice& e) {
    std::string texte = "copie,points,total";
    for (const cas_exercice& c : e.cas) texte += "," + champ_csv(c.nom);
    return texte + "\n";
}

std::string csv_copie(const exercice& e, const resultat_copie& r) {
    std::string texte = champ_csv(r.chemin) + "," + std::to_string(r.points) + "," +
                        std::to_string(total_points(e));
    for (size_t c = 0; c < e.cas.size(); ++c)
        texte += "," + std::to_string(r.cas[c].reussi ? e.cas[c].points : 0);
    return texte + "\n";
}

size_t echecs_copie(const resultat_copie& r) {
    size_t echecs = 0;
    for (const resultat_cas& c : r.cas) echecs += c.reussi ? 0 : 1;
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
    return joint(lignes_echec(r.cas[c]));
}

} // namespace

std::string junit_debut(const exercice& e, size_t copies, size_t echecs) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"" + texte_xml(e.titre) +
           "\" tests=\"" + std::to_string(copies * e.cas.size()) + "\" failures=\"" +
           std::to_string(echecs) + "\">\n";
}

std::string junit_copie(const exercice& e, const resultat_copie& r) {
    std::string texte = "  <testsuite name=\"" + texte_xml(r.chemin) + "\" tests=\"" +
                        std::to_string(e.cas.size()) + "\" failures=\"" +
                        std::to_string(echecs_copie(r)) + "\">\n";
    texte += proprietes("    ", r.points, total_points(e));
    for (size_t c = 0; c < e.cas.size(); ++c) {
        const cas_exercice& cas = e.cas[c];
        texte += "    <testcase name=\"" + texte_xml(cas.nom) + "\" classname=\"" +
                 texte_xml(r.chemin) + "\">\n";
        texte += proprietes("      ", r.cas[c].reussi ? cas.points : 0, cas.points);
        if (!r.cas[c].reussi)
            texte += "      <failure message=\"" + message_junit(r) + "\">" +
                     texte_xml(detail_junit(r, c)) + "</failure>\n";
        texte += "    </testcase>\n";
    }
    return texte + "  </testsuite>\n";
}

std::string junit_fin() {
    return "</testsuites>\n";
}
