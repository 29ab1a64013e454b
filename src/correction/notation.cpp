/*
 * Grades one submission: note_copie walks the exercise's cases. Ordinary cases, and drawn cases
 * without a matching reference, go through sans_reference. Drawn cases with a reference go to
 * note_tirages and all share one tirages_en_cours. Each resultat_cas passes through ajoute_cas,
 * which adds points on a pass and, on a failure, stores the explaining lines once in explications,
 * found again through their hash in index_explications. bilan_cas keeps a 1-based index into
 * explications, which lignes_du_cas reads back; the notation_interne helpers write the texts that
 * describe differences.
 */
#include "notation.h"

#include "cas_en_cours.h"
#include "notation_interne.h"
#include "reference.h"

#include "console.h"
#include "session_run.h"

#include <cstdio>
#include <memory>

// clang-format off
const depart_registres departs[NB_DEPARTS] = {
    //  name                                  A     X       CCR
    {"depart 1 (A=$00 X=$0000 CCR=$00)",      0x00, 0x0000, 0x00},
    {"depart 2 (A=$a5 X=$1234 CCR=$0f)",      0xA5, 0x1234, 0x0F},
};
// clang-format on

namespace notation_interne {

// chiffres sets the zero-padded hex width; for example, (0x3c, 2) gives "$3c (60)".
std::string hexa_decimal(unsigned valeur, int chiffres) {
    char texte[32];
    std::snprintf(texte, sizeof texte, "$%0*x (%u)", chiffres, valeur, valeur);
    return texte;
}

// At most "$ffff" plus the terminator, which fits in 8 bytes; for example, 0x12 gives "$0012".
std::string adresse_texte(uint16_t adresse) {
    char texte[8];
    std::snprintf(texte, sizeof texte, "$%04x", adresse);
    return texte;
}

// Only 1 takes the singular: 0 gives "0 instructions".
std::string instructions(uint64_t n) {
    return std::to_string(n) + (n == 1 ? " instruction" : " instructions");
}

// The default branch covers CCR and any other value.
uint16_t lit_registre(const machine& m, registre_run r) {
    switch (r) {
    case REGISTRE_A: return m.inter.A_value();
    case REGISTRE_X: return m.inter.X_value();
    case REGISTRE_PC: return m.inter.PC_value();
    default: return m.inter.CCR_value();
    }
}

// What the case asked of the stop, in a student's words.
const char* arret_attendu(arret_execution a) {
    switch (a) {
    case ARRET_ADRESSE: return "atteindre son adresse d'arret";
    case ARRET_BOUCLE:
        return "s'arreter sur lui-meme (une instruction qui se branche sur elle-meme)";
    default: return "tourner jusqu'au bout du budget";
    }
}

std::string arret_obtenu(const resultat_execution& r, uint16_t pc) {
    switch (r.arret) {
    case ARRET_ADRESSE:
        return "il a atteint l'adresse d'arret " + adresse_texte(pc) + " apres " +
               instructions(r.pas);
    case ARRET_BOUCLE:
        return "il s'est arrete sur lui-meme en " + adresse_texte(pc) + " apres " +
               instructions(r.pas);
    default: return "il tournait encore au bout du budget (" + instructions(r.pas) + ")";
    }
}

// When the case lists stops, the run must end on one of them, and the alternatives are joined with
// " ou ". When it lists none, any stop except an exhausted budget passes. The step limit is
// checked on its own, so one run can add up to two lines.
void compare_arret(const attendu_cas& a, const resultat_execution& r, uint16_t pc,
                   std::vector<std::string>& ecarts) {
    bool accepte = a.arrets.empty() && r.arret != ARRET_BUDGET;
    for (arret_execution accepte_ici : a.arrets) accepte = accepte || r.arret == accepte_ici;
    if (!a.arrets.empty() && !accepte) {
        std::string phrase = "le programme devait ";
        for (size_t i = 0; i < a.arrets.size(); ++i)
            phrase += std::string(i ? " ou " : "") + arret_attendu(a.arrets[i]);
        ecarts.push_back(phrase + "; " + arret_obtenu(r, pc));
    }
    if (a.arrets.empty() && r.arret == ARRET_BUDGET)
        ecarts.push_back("budget epuise apres " + std::to_string(r.pas) +
                         " instructions: le programme ne s'arrete pas");
    if (a.limite_pas && r.pas > a.pas_max_utilises)
        ecarts.push_back("pas: attendu au plus " + std::to_string(a.pas_max_utilises) +
                         ", obtenu " + std::to_string(r.pas));
}

// The stops of the case in this submission; false with the reason when a label is missing.
bool arrets_de(const cas_exercice& c, const programme_lu& copie, std::vector<uint16_t>& arrets,
               std::string& raison) {
    // Address targets are used as they are, and labels are looked up in the submission. The first
    // missing label returns false, and arrets may already hold the earlier targets.
    for (const cible_cas& j : c.jusqua) {
        if (j.cible.etiquette.empty()) {
            arrets.push_back(j.cible.adresse);
            continue;
        }
        auto trouvee = copie.etiquettes.find(j.cible.etiquette);
        if (trouvee == copie.etiquettes.end()) {
            raison = "jusqua: etiquette \"" + j.cible.etiquette + "\" absente de la copie";
            return false;
        }
        arrets.push_back(trouvee->second);
    }
    return true;
}

} // namespace notation_interne

using namespace notation_interne;

namespace {

// An ordinary case runs; a drawn one, without the teacher's solution, is checked at hand-in.
resultat_cas sans_reference(const cas_exercice& c, const programme_lu& copie) {
    // Cases not checked against the reference are graded here with note_case. A drawn case fails,
    // marked a_la_remise, and is never run.
    if (!contre_reference(c)) return note_cas(c, copie);
    resultat_cas resultat;
    resultat.reussi = false;
    resultat.a_la_remise = true;
    return resultat;
}

} // namespace

resultat_copie note_copie(const exercice& e, const copie_lue& copie,
                          const reference_prete* reference) {
    console_muette muette;
    resultat_copie r;
    r.chemin = copie.programme.chemin;
    r.etat = copie.etat;
    r.raison = copie.raison;
    r.remarque = copie.remarque;
    r.avertissements = copie.programme.avertissements;
    // An unread submission fails every case with explication 0 and scores no points. Diagnostics
    // are copied only for COPIE_ERRONEE.
    if (copie.etat != COPIE_LUE) {
        if (copie.etat == COPIE_ERRONEE) r.diagnostics = copie.programme.erreurs;
        r.cas.resize(e.cas.size());
        for (bilan_cas& c : r.cas) c.reussi = false;
        return r;
    }
    // A reference not prepared for this exercise is no reference.
    if (reference && reference->arrets.size() != e.cas.size()) reference = nullptr;
    std::unique_ptr<tirages_en_cours> tirages; // one machine for every draw of every case
    cas_exercice tampon;
    r.cas.reserve(e.cas.size());
    for (size_t k = 0; k < e.cas.size(); ++k) {
        const cas_exercice& c = cas_de(e, k, tampon);
        if (!contre_reference(c) || !reference) {
            ajoute_cas(r, sans_reference(c, copie.programme), c.points);
            continue;
        }
        // Created only when at least one drawn case has a reference.
        if (!tirages) tirages = std::make_unique<tirages_en_cours>();
        ajoute_cas(r, note_tirages(c, k, copie.programme, *reference, *tirages), c.points);
    }
    return r;
}

// True for an empty list of cases.
bool tous_reussis(const resultat_copie& r) {
    for (const bilan_cas& c : r.cas)
        if (!c.reussi) return false;
    return true;
}

namespace {

std::vector<std::string> lignes_echec(const resultat_cas& r) {
    std::vector<std::string> lignes;
    if (r.a_la_remise) return {A_LA_REMISE};
    // A drawn case's runs each end with their own command line: never merged.
    if (!r.tirage.empty()) lignes.push_back(r.tirage);
    // For an ordinary case, identical differences from both starts are printed once under a shared
    // heading.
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

// Mixes the count and each line's std::hash. Equal hashes are only a hint: ajoute_cas still
// compares the lines.
size_t empreinte(const std::vector<std::string>& lignes) {
    size_t h = lignes.size();
    for (const std::string& l : lignes) h = h * 1000003u ^ std::hash<std::string>()(l);
    return h;
}

} // namespace

// explication stores index + 1, so 0 means none. For example, the first failure is pushed as entry
// 0 and gets 1; a later case with the same lines finds that hash, compares equal, and also gets 1.
void ajoute_cas(resultat_copie& r, const resultat_cas& c, uint64_t points) {
    bilan_cas bilan;
    bilan.reussi = c.reussi;
    bilan.a_la_remise = c.a_la_remise;
    if (c.reussi) {
        r.points += points;
        r.cas.push_back(bilan);
        return;
    }
    std::vector<std::string> lignes = lignes_echec(c);
    size_t h = empreinte(lignes);
    auto [debut, fin] = r.index_explications.equal_range(h);
    for (auto i = debut; i != fin && bilan.explication == 0; ++i)
        if (r.explications[i->second] == lignes) bilan.explication = i->second + 1;
    if (bilan.explication == 0) {
        r.explications.push_back(std::move(lignes));
        r.index_explications.emplace(h, static_cast<uint32_t>(r.explications.size() - 1));
        bilan.explication = static_cast<uint32_t>(r.explications.size());
    }
    r.cas.push_back(bilan);
}

// k must be below r.cas.size(). A passed case, an index of 0, or an index beyond explications
// returns the shared static empty vector.
const std::vector<std::string>& lignes_du_cas(const resultat_copie& r, size_t k) {
    static const std::vector<std::string> aucune;
    uint32_t i = r.cas[k].explication;
    return r.cas[k].reussi || i == 0 || i > r.explications.size() ? aucune : r.explications[i - 1];
}
