// The case file's reader, shared by the files that read its parts (lecture_cas.cpp, the
// drawn cases' lecture_tirages.cpp): every fault kept with its line and key.
#ifndef QUORVEL_CORRECTION_LECTEUR_CAS_H
#define QUORVEL_CORRECTION_LECTEUR_CAS_H

#include "cas.h"

#include <toml++/toml.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace cas_toml {

// Walks the parsed file and keeps every fault with its line and key.
class lecteur {
  public:
    explicit lecteur(const std::string& fichier) : fichier(fichier) {}

    // The faults in the order of the file's lines.
    void rend_erreurs(std::vector<std::string>& sortie) {
        std::stable_sort(erreurs.begin(), erreurs.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& e : erreurs) sortie.push_back(e.second);
        if (trop) sortie.push_back(fichier + ": trop d'erreurs, arret");
    }

    void erreur(const toml::node& ou, const std::string& cle, const std::string& message) {
        erreur(decalage + static_cast<int>(ou.source().begin.line), cle, message);
    }
    void erreur(int ligne, const std::string& cle, const std::string& message) {
        if (erreurs.size() >= ERREURS_CAS_MAX) {
            trop = true;
            return;
        }
        erreurs.emplace_back(ligne,
                             fichier + ":" + std::to_string(ligne) + ": " + cle + ": " + message);
    }
    // Past ERREURS_CAS_MAX faults the rest of the file is not read: a huge broken file must not
    // take the memory.
    bool trop = false;
    // Lines before the piece of the file being read (a large file is read case by case).
    int decalage = 0;

    // A key that the table may not hold is a fault (a typing error would go unnoticed).
    void cles_connues(const toml::table& t, const std::string& chemin,
                      std::initializer_list<const char*> cles) {
        for (auto&& [cle, valeur] : t) {
            bool connue = false;
            for (const char* c : cles) connue = connue || cle.str() == c;
            if (!connue)
                erreur(decalage + static_cast<int>(cle.source().begin.line),
                       (chemin.empty() ? "" : chemin + ".") + std::string(cle.str()),
                       "cle inconnue");
        }
    }

    bool entier(const toml::node& n, const std::string& cle, uint64_t minimum, uint64_t maximum,
                uint64_t& valeur) {
        const toml::value<int64_t>* v = n.as_integer();
        if (!v) {
            erreur(n, cle, "un entier est attendu");
            return false;
        }
        int64_t lu = v->get();
        if (lu < 0 || static_cast<uint64_t>(lu) < minimum || static_cast<uint64_t>(lu) > maximum) {
            erreur(n, cle,
                   "valeur " + std::to_string(lu) + " hors limites (" + std::to_string(minimum) +
                       " a " + std::to_string(maximum) + ")");
            return false;
        }
        valeur = static_cast<uint64_t>(lu);
        return true;
    }

    bool booleen(const toml::node& n, const std::string& cle, bool& valeur) {
        const toml::value<bool>* v = n.as_boolean();
        if (!v) {
            erreur(n, cle, "true ou false est attendu");
            return false;
        }
        valeur = v->get();
        return true;
    }

    bool texte(const toml::node& n, const std::string& cle, std::string& valeur) {
        const toml::value<std::string>* v = n.as_string();
        if (!v) {
            erreur(n, cle, "un texte entre guillemets est attendu");
            return false;
        }
        valeur = v->get();
        return true;
    }

    const toml::table* table(const toml::node& n, const std::string& cle) {
        const toml::table* t = n.as_table();
        if (!t) erreur(n, cle, "une table est attendue ({ ... })");
        return t;
    }

    const toml::array* tableau(const toml::node& n, const std::string& cle) {
        const toml::array* a = n.as_array();
        if (!a) erreur(n, cle, "un tableau est attendu ([ ... ])");
        return a;
    }

    void registres(const toml::table& t, const std::string& chemin, bool avec_ccr,
                   std::vector<valeur_registre>& valeurs);
    void memoire(const toml::node& n, const std::string& chemin, std::vector<bloc_memoire>& blocs);
    // Input bits (start, inputs during the run): only on a port's input bits.
    bool octet_d_entree(const toml::node& n, const std::string& cle, int port, uint8_t& valeur);
    void ports(const toml::table& t, const std::string& chemin, bool entrees,
               std::vector<valeur_port>& valeurs);
    void entrees(const toml::node& n, const std::string& chemin, deroulement_run& d);
    void jusqua(const toml::node& n, const std::string& chemin, std::vector<cible_cas>& cibles);
    void arret(const toml::node& n, const std::string& chemin, attendu_cas& a);
    void attendu(const toml::table& t, const std::string& chemin, uint64_t budget, attendu_cas& a);
    void cas(const toml::table& t, const std::string& chemin, uint64_t pas_max, cas_exercice& c);
    // The drawn case's keys (tirages, graine, aleatoire, compare), in lecture_tirages.cpp.
    void tirages(const toml::table& t, const std::string& chemin, cas_exercice& c);
    // [reference].
    void reference(const toml::node& n, reference_exercice& r);
    // Once the whole file is read: each tirages key with no [reference] is a fault.
    void tirages_sans_reference(const reference_exercice& r);
    std::vector<std::pair<int, std::string>> cles_tirages; // line, key

  private:
    std::string fichier;
    std::vector<std::pair<int, std::string>> erreurs;
};

bool lit_arret(const std::string& nom, arret_execution& arret);

// One reading of a case file into an exercise.
struct lecture_en_cours {
    lecture_en_cours(const std::string& fichier, exercice& e) : l(fichier), e(e) {}
    lecteur l;
    exercice& e;
    uint64_t pas_max = BUDGET_DEFAUT;
    // Per case, the line of its name (for a name given twice), 0 without one.
    std::vector<int> lignes_noms;
    // Reading piece by piece: the cases are read again from the text, not kept.
    bool par_morceaux = false;
    morceau_cas morceau;
};

// The keys above the cases: titre, pas_max, reference.
void lit_tete(lecture_en_cours& en, const toml::table& racine);
// The cases of liste, each the next of the exercise.
void lit_cas(lecture_en_cours& en, const toml::array& liste);
// A file of many cases read case by case (lecture_morceaux.cpp), so that only one case's tree
// is ever in memory; false when it cannot be: the file is then read whole.
bool lit_par_morceaux(const std::string& texte, const std::string& nom, lecture_en_cours& en);

} // namespace cas_toml

#endif
