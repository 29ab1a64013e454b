// The editor's binding: the assembler's library and the grading library for the page's editor
// and its exercise check. Texts come in as (bytes, length) from the page's heap, so that a large
// source never goes through the stack; texts going out are UTF-8, NUL-ended, valid until the
// next call of the same function.
//
// C interface (web/src/editeur_noyau.js wraps it):
//   editeur_assemble(texte, taille, nom)  assembles; JSON {"diagnostics": [{"ligne", "classe",
//                                         "texte"}], "octets": N} (N 0 after an error)
//   editeur_programme()                   the last assembly's program file bytes
//   editeur_exercice(texte, taille, nom)  reads a case file; JSON {"erreurs": [...], "titre",
//                                         "cas": N}; the exercise is kept only without faults
//   editeur_copie(texte, taille, nom)     starts a check of a submission against the exercise;
//                                         the number of cases still to run
//   editeur_avance(pas)                   runs at most pas more steps of the check, a case
//                                         going on from where the last call left it; the
//                                         number of cases not finished (0: the check is over)
//   editeur_rapport()                     the student's report of the check so far
//   editeur_est_source(nom, texte, taille) 1 when the shared file rule calls the file a source
#include "assembleur.h"
#include "cas.h"
#include "cas_en_cours.h"
#include "notation.h"
#include "programme_source.h"
#include "rapports.h"
#include "sortie.h"
#include "textes_surs.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

struct etat_editeur {
    std::vector<uint8_t> programme;
    std::string json;
    std::string rapport;
    bool avec_exercice = false;
    exercice ex;
    // Cases drawn against a reference: the page has no reference to run them against.
    std::vector<bool> tires;
    // The exercise the report is about: the cases that are not drawn.
    exercice montre;
    copie_lue copie;
    resultat_copie resultat;
    size_t prochain = 0;
    cas_exercice cas_lu;                    // case prochain, read again from the exercise
    std::unique_ptr<cas_en_cours> en_cours; // case prochain, begun
};

etat_editeur& etat() {
    static etat_editeur e;
    return e;
}

std::string texte_de(const char* texte, int taille) {
    return taille > 0 ? std::string(texte, static_cast<size_t>(taille)) : std::string();
}

void ajoute_diagnostic(std::string& json, const std::string& nom, const diagnostic_asm& d) {
    if (json.back() != '[') json += ',';
    json += "{\"ligne\":" + std::to_string(d.ligne) + ",\"classe\":";
    json += d.erreur ? "\"erreur\"" : "\"avertissement\"";
    json += ",\"texte\":" + chaine_json(texte_diagnostic(nom, d)) + "}";
}

// Whether case c is run in the page: visible, and not drawn against a reference.
bool a_executer(const etat_editeur& e, size_t c) {
    return e.ex.cas[c].visible && !e.tires[c];
}

// Up to the next case to run; a hidden case passed over counts in the report as not run.
void saute(etat_editeur& e) {
    for (; e.prochain < e.ex.cas.size() && !a_executer(e, e.prochain); ++e.prochain)
        if (!e.tires[e.prochain] && e.copie.etat == COPIE_LUE)
            ajoute_cas(e.resultat, resultat_cas{}, 0);
}

size_t restants(etat_editeur& e) {
    if (e.copie.etat != COPIE_LUE) return 0;
    size_t n = 0;
    for (size_t c = e.prochain; c < e.ex.cas.size(); ++c) n += a_executer(e, c) ? 1 : 0;
    return n;
}

} // namespace

extern "C" {

const char* editeur_assemble(const char* texte, int taille, const char* nom) {
    etat_editeur& e = etat();
    programme_asm programme = assemble(texte_de(texte, taille));
    e.json = "{\"diagnostics\":[";
    for (const diagnostic_asm& d : programme.diagnostics) ajoute_diagnostic(e.json, nom, d);
    e.programme.clear();
    if (programme.nb_erreurs == 0) e.programme = fichier_programme(programme);
    e.json += "],\"octets\":" + std::to_string(e.programme.size()) + "}";
    return e.json.c_str();
}

int editeur_est_source(const char* nom, const char* texte, int taille) {
    return genre_de_fichier(nom, texte_de(texte, taille)) == GENRE_SOURCE ? 1 : 0;
}

const uint8_t* editeur_programme() {
    return etat().programme.data();
}

const char* editeur_exercice(const char* texte, int taille, const char* nom) {
    etat_editeur& e = etat();
    exercice lu;
    std::vector<std::string> erreurs;
    lit_exercice(texte_de(texte, taille), nom, lu, erreurs);
    e.json = "{\"erreurs\":[";
    for (size_t i = 0; i < erreurs.size(); ++i) e.json += (i ? "," : "") + chaine_json(erreurs[i]);
    e.json += "]";
    if (erreurs.empty()) {
        // A new exercise ends the check in progress, whose case it held.
        e.en_cours.reset();
        e.resultat = resultat_copie();
        e.tires.assign(lu.cas.size(), false);
        e.montre = exercice();
        e.montre.titre = lu.titre;
        for (size_t i = 0; i < lu.cas.size(); ++i) {
            e.tires[i] = contre_reference(lu.cas[i]);
            if (!e.tires[i]) e.montre.cas.push_back(lu.cas[i]);
        }
        e.ex = std::move(lu);
        e.prochain = e.ex.cas.size();
        e.avec_exercice = true;
        e.json +=
            ",\"titre\":" + chaine_json(e.ex.titre) + ",\"cas\":" + std::to_string(e.ex.cas.size());
    }
    e.json += "}";
    return e.json.c_str();
}

int editeur_copie(const char* texte, int taille, const char* nom) {
    etat_editeur& e = etat();
    if (!e.avec_exercice) return 0;
    e.en_cours.reset();
    e.copie = copie_de_texte(nom, texte_de(texte, taille));
    e.resultat = note_copie(exercice_de(e.ex.titre, {}), e.copie);
    if (e.copie.etat != COPIE_LUE) e.resultat.cas.assign(e.montre.cas.size(), bilan_cas{false});
    e.prochain = 0;
    saute(e);
    return static_cast<int>(restants(e));
}

int editeur_avance(int pas) {
    etat_editeur& e = etat();
    // A case goes on across calls: the page draws and answers between two calls.
    uint64_t reste = pas > 0 ? static_cast<uint64_t>(pas) : 1;
    while (reste > 0 && restants(e) > 0) {
        if (!e.en_cours) {
            cas_exercice tampon;
            e.cas_lu = cas_de(e.ex, e.prochain, tampon);
            e.en_cours = std::make_unique<cas_en_cours>(e.cas_lu, e.copie.programme);
        }
        uint64_t avant = e.en_cours->pas_faits();
        bool fini = e.en_cours->avance(reste);
        reste -= e.en_cours->pas_faits() - avant;
        if (!fini) break;
        ajoute_cas(e.resultat, e.en_cours->resultat(), e.cas_lu.points);
        e.en_cours.reset();
        ++e.prochain;
        saute(e);
    }
    return static_cast<int>(restants(e));
}

const char* editeur_rapport() {
    etat_editeur& e = etat();
    // The cases drawn against a reference are left out of the report's points and said apart.
    std::string tires;
    for (size_t c = 0; c < e.ex.cas.size(); ++c)
        if (e.tires[c] && e.ex.cas[c].visible)
            tires += "  cas " + nom_sur_une_ligne(e.ex.cas[c].nom) + ": " + A_LA_REMISE + "\n";
    e.rapport = texte_eleve(e.montre, e.resultat) + tires;
    return e.rapport.c_str();
}
}
