/*
 * Reads the reference program that the case file names. For each case graded against it, runs
 * every draw from every start before any submission is graded. This checks that the reference
 * stops in a way the case accepts, and keeps its outputs so that note_tirages need not run it
 * again. prepare_reference resets r, reads the program with lit_reference, then calls essaie_cas
 * for each drawn case, stopping at the first error with its lines in erreurs. All cases share the
 * SORTIES_GARDEES_MAX limit on kept bytes.
 */
#include "reference.h"

#include "console.h"
#include "notation_interne.h"

using namespace notation_interne;

std::string chemin_reference(const std::string& fichier_cas, const std::string& ecrit) {
    // An empty or absolute path stays as written; any other is taken from the case file's
    // directory. "td/ex1.toml" with "ref.s" gives "td/ref.s", and a case file path without a slash
    // leaves ref.s as it is.
    if (ecrit.empty() || ecrit[0] == '/') return ecrit;
    size_t barre = fichier_cas.rfind('/');
    if (barre == std::string::npos) return ecrit;
    return fichier_cas.substr(0, barre + 1) + ecrit;
}

namespace {

std::string en_tete(const std::string& fichier, int ligne, const std::string& cle) {
    return fichier + ":" + std::to_string(ligne) + ": " + cle + ": ";
}

bool lit_reference(const exercice& e, const std::string& fichier_cas, reference_prete& r,
                   std::vector<std::string>& erreurs) {
    const reference_exercice& ref = e.reference;
    std::string chemin = chemin_reference(fichier_cas, ref.chemin);
    std::string tete = en_tete(fichier_cas, ref.ligne, ref.cle);
    // "-" is never read: it would name standard input, which the reference cannot be.
    copie_lue lue = chemin == "-" ? copie_lue() : lit_copie(chemin);
    if (chemin == "-") {
        lue.etat = COPIE_ILLISIBLE;
        lue.raison = "l'entree standard ne peut pas etre la reference";
    }
    if (lue.etat == COPIE_ILLISIBLE) {
        erreurs.push_back(tete + "impossible de lire " + chemin + ": " + lue.raison);
        return false;
    }
    if (lue.etat == COPIE_ERRONEE) {
        erreurs.push_back(tete + chemin + " ne s'assemble pas:");
        for (const std::string& l : lue.programme.erreurs) erreurs.push_back("  " + l);
        return false;
    }
    r.programme = std::move(lue.programme);
    return true;
}

// Every draw of case k from both starts; false at the first stop the case does not accept.
bool essaie_cas(const exercice& e, size_t k, const std::string& fichier_cas, reference_prete& r,
                tirages_en_cours& t, size_t& gardees, std::vector<std::string>& erreurs) {
    cas_exercice tampon;
    const cas_exercice& c = cas_de(e, k, tampon);
    std::string tete = en_tete(fichier_cas, c.ligne, "cas[" + std::to_string(k + 1) + "]");
    std::string raison;
    if (!arrets_de(c, r.programme, r.arrets[k], raison)) {
        erreurs.push_back(tete + "la reference n'a pas l'etiquette de jusqua (" + raison + ")");
        return false;
    }
    t.deroulement = c.deroulement;
    t.deroulement.arrets = r.arrets[k];
    size_t taille = taille_releve(c.compare);
    // Bytes for this case are taille per run times the starts times the draws. They are kept only
    // if the running total stays within SORTIES_GARDEES_MAX; otherwise r.sorties[k] stays empty
    // and note_tirages runs the reference for each draw.
    size_t total = c.tirages * NB_DEPARTS * taille;
    bool garde = gardees + total <= SORTIES_GARDEES_MAX;
    if (garde) {
        r.sorties[k].resize(total);
        gardees += total;
    }
    t.sorties_reference.resize(taille + 1);
    for (uint64_t tirage = 1; tirage <= c.tirages; ++tirage) {
        // The draw is built from (k + 1, tirage), as in note_tirages, so kept outputs line up with
        // the submission's draws.
        tire(c, k + 1, tirage, t.valeurs);
        for (int d = 0; d < NB_DEPARTS; ++d) {
            depart_du_tirage(c, departs[d], t.valeurs, t.depart);
            // The same offset as sorties_reference reads: draw-major, then start.
            uint8_t* sortie = garde ? r.sorties[k].data() + ((tirage - 1) * NB_DEPARTS + d) * taille
                                    : t.sorties_reference.data();
            resultat_execution res = lance_tirage(t, r.programme, t.deroulement, c.compare, sortie);
            if (arret_accepte(c.attendu, res.arret)) continue;
            erreurs.push_back(tete + "\"" + c.nom + "\": tirage " + std::to_string(tirage) + " (" +
                              texte_tirage(c, t.valeurs) + "), " + departs[d].nom +
                              ": la reference s'arrete comme le cas ne l'accepte pas: " +
                              arret_obtenu(res, t.m->inter.PC_value()));
            return false;
        }
    }
    return true;
}

} // namespace

bool prepare_reference(const exercice& e, const std::string& fichier_cas, reference_prete& r,
                       std::vector<std::string>& erreurs) {
    console_muette muette;
    // r is reset first, so a previous preparation leaves no programs, stops or outputs behind.
    r = reference_prete();
    bool tires = false;
    for (const entete_cas& c : e.cas) tires = tires || contre_reference(c);
    // Without a reference there is nothing to prepare. With one, it is read even when no case is
    // drawn, so a bad path or an unassembled file is still reported.
    if (e.reference.chemin.empty()) return true;
    if (!lit_reference(e, fichier_cas, r, erreurs)) return false;
    if (!tires) return true;
    r.arrets.resize(e.cas.size());
    r.sorties.resize(e.cas.size());
    tirages_en_cours t;
    size_t gardees = 0;
    for (size_t k = 0; k < e.cas.size(); ++k)
        if (contre_reference(e.cas[k]) && !essaie_cas(e, k, fichier_cas, r, t, gardees, erreurs))
            return false;
    return true;
}
