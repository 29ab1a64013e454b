#include "lancement.h"

#include "console.h"
#include "programme.h"
#include "session_run.h"
#include "sortie_run.h"
#include "sorties_fichiers.h"

#include <memory>
#include <vector>

namespace {

// Labels are known once the source is assembled; a program file has none.
bool resout_arrets(const options_run& o, const programme_lu& p, deroulement_run& d,
                   std::string& erreur) {
    for (const cible_arret& c : o.jusqua) {
        if (c.etiquette.empty()) {
            d.arrets.push_back(c.adresse);
            continue;
        }
        auto trouvee = p.etiquettes.find(c.etiquette);
        if (trouvee == p.etiquettes.end()) {
            erreur = "--jusqua: etiquette inconnue \"" + c.etiquette + "\"" +
                     (p.source ? "" : " (un fichier binaire n'a pas d'etiquettes)");
            return false;
        }
        d.arrets.push_back(trouvee->second);
    }
    return true;
}

int echec(const std::string& message) {
    ecrit_sortie(2, "quorvel-run: " + message + "\n");
    return SORTIE_ECHEC;
}

// The file of --trace-fichier, by the tools' one rule for outputs: a regular file is made aside
// and takes its name at the end, anything else is written in place.
bool ouvre_trace(const options_run& o, std::vector<sortie_fichier>& fichier, std::string& erreur) {
    fichier.resize(1);
    fichier[0].chemin = o.trace_fichier;
    fichier[0].flux = true;
    if (!prepare_sorties(fichier, erreur)) return false;
    efface_en_cas_d_echec(fichier[0].temporaire);
    return true;
}

// The state as it is formatted: a dump of the whole memory, thousands of times, never sits whole
// in memory.
void ecrit_etat(const options_run& o, const machine& m, const resultat_execution& r) {
    tampon_lignes sortie(1);
    auto ecrit = [&sortie](std::string_view texte) { sortie.ajoute(texte.data(), texte.size()); };
    if (o.json)
        ecrit_json_etat(m, r, o.vidages, ecrit);
    else
        ecrit_texte_etat(m, r, o.vidages, ecrit);
}

} // namespace

int lance(const options_run& o) {
    if (!o.console) console_vers_rien();
    programme_lu p;
    lecture_programme lecture = lit_programme(o.fichiers[0], p);
    if (lecture == PROGRAMME_ILLISIBLE)
        return echec("impossible de lire " + p.chemin + ": " + p.raison);
    std::string diagnostics;
    for (const std::string& ligne : o.avertissements ? p.diagnostics : p.erreurs)
        diagnostics += ligne + "\n";
    ecrit_sortie(2, diagnostics);
    if (lecture == PROGRAMME_ERRONE) return SORTIE_ECHEC;

    std::unique_ptr<machine> m = std::make_unique<machine>();
    if (!charge_programme(*m, p))
        return echec("impossible de charger " + p.chemin + ": fichier vide ou trop court");
    deroulement_run deroulement = o.deroulement;
    std::string erreur;
    if (!resout_arrets(o, p, deroulement, erreur)) return erreur_usage(erreur);
    demarre(*m, o.depart);

    std::unique_ptr<tampon_lignes> trace;
    std::vector<sortie_fichier> fichier;
    if (!o.trace_fichier.empty() && !ouvre_trace(o, fichier, erreur))
        return echec("impossible d'ecrire " + erreur);
    if (o.trace || !fichier.empty())
        trace = std::make_unique<tampon_lignes>(o.trace ? 2 : fichier[0].descripteur);
    resultat_execution r = deroule(*m, deroulement, trace.get());
    trace.reset();
    if (!fichier.empty() && !installe_sorties(fichier, erreur))
        return echec("impossible d'ecrire " + erreur);
    efface_en_cas_d_echec("");
    ecrit_etat(o, *m, r);
    return r.arret == ARRET_BUDGET ? SORTIE_BUDGET : 0;
}
