// A large case file read piece by piece, each piece holding one case or a few: a [[cas]] table
// up to the next, or one element of a "cas = [ ... ]" array. Only one piece's tree is ever in
// memory, and the exercise keeps where each case is written rather than the case.
#include "lecteur_cas.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cas_toml {

namespace {

// What an element of the cases' array is parsed as: the array around it alone.
const std::string AVANT_ELEMENT = "cas = [";
const std::string APRES_ELEMENT = "\n]";

// The lines before each piece, counted once through the file: the pieces come in its order.
class compte_lignes {
  public:
    explicit compte_lignes(const std::string& texte) : texte(texte) {}
    int avant(size_t position) {
        lignes += static_cast<int>(std::count(texte.begin() + static_cast<std::ptrdiff_t>(vu),
                                              texte.begin() + static_cast<std::ptrdiff_t>(position),
                                              '\n'));
        vu = position;
        return lignes;
    }

  private:
    const std::string& texte;
    size_t vu = 0;
    int lignes = 0;
};

// Where each line that opens a [[cas]] starts.
std::vector<size_t> debuts_des_cas(const std::string& texte) {
    std::vector<size_t> debuts;
    for (size_t ligne = 0; ligne < texte.size();) {
        size_t fin = std::min(texte.find('\n', ligne), texte.size());
        size_t premier = texte.find_first_not_of(" \t", ligne);
        if (premier < fin && texte.compare(premier, 7, "[[cas]]") == 0) debuts.push_back(ligne);
        ligne = fin + 1;
    }
    return debuts;
}

// Every piece read: the keys it may hold, then its cases.
bool lit_morceau(const std::string& texte, const std::string& nom, size_t debut, size_t fin,
                 bool element, compte_lignes& lignes, lecture_en_cours& en) {
    std::string_view morceau = std::string_view(texte).substr(debut, fin - debut);
    std::string autour;
    if (element) autour = AVANT_ELEMENT + std::string(morceau) + APRES_ELEMENT;
    toml::parse_result lu = toml::parse(element ? std::string_view(autour) : morceau, nom);
    if (!lu) return false;
    en.l.decalage = lignes.avant(debut);
    en.morceau = {static_cast<uint32_t>(debut), static_cast<uint32_t>(fin), 0, en.l.decalage,
                  element};
    en.l.cles_connues(lu.table(), "", {"cas", "reference"});
    if (const toml::node* r = lu.table().get("reference")) en.l.reference(*r, en.e.reference);
    if (const toml::array* liste = lu.table()["cas"].as_array()) lit_cas(en, *liste);
    return true;
}

// The head of the file (what is not its cases) read, then each piece [debut, fin).
bool lit_morceaux(const std::string& texte, const std::string& nom, std::string_view tete,
                  const std::vector<std::pair<size_t, size_t>>& morceaux, bool element,
                  lecture_en_cours& en) {
    toml::parse_result lu = toml::parse(tete, nom);
    if (!lu || lu.table().contains("cas")) return false;
    lit_tete(en, lu.table());
    en.par_morceaux = true;
    en.e.cas.reserve(morceaux.size());
    en.e.morceaux.reserve(morceaux.size());
    compte_lignes lignes(texte);
    for (size_t k = 0; k < morceaux.size() && !en.l.trop; ++k)
        if (!lit_morceau(texte, nom, morceaux[k].first, morceaux[k].second, element, lignes, en))
            return false;
    return true;
}

bool lit_par_tables(const std::string& texte, const std::vector<size_t>& debuts,
                    const std::string& nom, lecture_en_cours& en) {
    if (debuts.size() < 2) return false;
    std::vector<std::pair<size_t, size_t>> morceaux;
    for (size_t k = 0; k < debuts.size(); ++k)
        morceaux.emplace_back(debuts[k], k + 1 < debuts.size() ? debuts[k + 1] : texte.size());
    return lit_morceaux(texte, nom, std::string_view(texte).substr(0, debuts[0]), morceaux, false,
                        en);
}

// The end of the string that starts at i (after its closing quotes), or npos when it does not
// end as TOML says.
size_t fin_de_chaine(const std::string& texte, size_t i) {
    char guillemet = texte[i];
    bool echappe = guillemet == '"';
    if (texte.compare(i, 3, std::string(3, guillemet)) == 0) {
        for (size_t j = i + 3; j < texte.size(); ++j) {
            if (echappe && texte[j] == '\\') {
                ++j;
                continue;
            }
            if (texte.compare(j, 3, std::string(3, guillemet)) != 0) continue;
            size_t fin = j + 3;
            // Up to two more quotes belong to the text.
            for (int plus = 0; plus < 2 && fin < texte.size() && texte[fin] == guillemet; ++plus)
                ++fin;
            return fin;
        }
        return std::string::npos;
    }
    for (size_t j = i + 1; j < texte.size() && texte[j] != '\n'; ++j) {
        if (echappe && texte[j] == '\\') {
            ++j;
            continue;
        }
        if (texte[j] == guillemet) return j + 1;
    }
    return std::string::npos;
}

// The elements of the array whose "[" is at ouvrant: each [debut, fin) without the spaces,
// comments and commas around it; fin_tableau just after its "]". False when the text does not
// read as an array.
bool elements_du_tableau(const std::string& texte, size_t ouvrant,
                         std::vector<std::pair<size_t, size_t>>& elements, size_t& fin_tableau) {
    int profondeur = 0;
    size_t debut = std::string::npos, fin = 0;
    for (size_t i = ouvrant + 1; i < texte.size();) {
        char c = texte[i];
        if (c == '#') {
            i = std::min(texte.find('\n', i), texte.size());
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        if (profondeur == 0 && (c == ',' || c == ']')) {
            if (debut != std::string::npos)
                elements.emplace_back(debut, fin);
            else if (c == ',')
                return false;
            debut = std::string::npos;
            if (c == ']') {
                fin_tableau = i + 1;
                return true;
            }
            ++i;
            continue;
        }
        if (debut == std::string::npos) debut = i;
        if (c == '"' || c == '\'') {
            i = fin_de_chaine(texte, i);
            if (i == std::string::npos) return false;
            fin = i;
            continue;
        }
        if (c == '[' || c == '{') profondeur++;
        if ((c == ']' || c == '}') && --profondeur < 0) return false;
        fin = ++i;
    }
    return false;
}

// "cas = [" on a line of its own start, above any table: where its "[" is, or npos.
size_t tableau_des_cas(const std::string& texte, size_t& debut_ligne) {
    for (size_t ligne = 0; ligne < texte.size();) {
        size_t fin = std::min(texte.find('\n', ligne), texte.size());
        size_t i = texte.find_first_not_of(" \t", ligne);
        if (i < fin && texte[i] == '[') return std::string::npos; // a table: cas is not a root key
        if (i < fin && texte.compare(i, 3, "cas") == 0) {
            size_t egal = texte.find_first_not_of(" \t", i + 3);
            size_t ouvrant = egal < fin && texte[egal] == '='
                                 ? texte.find_first_not_of(" \t", egal + 1)
                                 : std::string::npos;
            if (ouvrant < fin && texte[ouvrant] == '[') {
                debut_ligne = ligne;
                return ouvrant;
            }
        }
        ligne = fin + 1;
    }
    return std::string::npos;
}

bool lit_par_elements(const std::string& texte, const std::string& nom, lecture_en_cours& en) {
    size_t debut_ligne = 0, fin_tableau = 0;
    size_t ouvrant = tableau_des_cas(texte, debut_ligne);
    std::vector<std::pair<size_t, size_t>> elements;
    if (ouvrant == std::string::npos ||
        !elements_du_tableau(texte, ouvrant, elements, fin_tableau) || elements.size() < 2)
        return false;
    // The rest of the file, the array's lines kept empty so that the lines stay where they are.
    std::string tete = texte.substr(0, debut_ligne);
    tete.append(static_cast<size_t>(
                    std::count(texte.begin() + debut_ligne, texte.begin() + fin_tableau, '\n')),
                '\n');
    tete.append(texte, fin_tableau, std::string::npos);
    return lit_morceaux(texte, nom, tete, elements, true, en);
}

} // namespace

bool lit_par_morceaux(const std::string& texte, const std::string& nom, lecture_en_cours& en) {
    if (texte.size() > UINT32_MAX) return false;
    // Both at once are not TOML: the whole file's reading says so.
    std::vector<size_t> debuts = debuts_des_cas(texte);
    if (!debuts.empty()) return lit_par_tables(texte, debuts, nom, en);
    return lit_par_elements(texte, nom, en);
}

} // namespace cas_toml

const cas_exercice& cas_de(const exercice& e, size_t k, cas_exercice& tampon) {
    if (k < e.complets.size()) return e.complets[k];
    tampon = cas_exercice();
    if (k >= e.morceaux.size()) return tampon;
    const morceau_cas& m = e.morceaux[k];
    std::string_view morceau = std::string_view(e.texte).substr(m.debut, m.fin - m.debut);
    std::string autour;
    if (m.element)
        autour = cas_toml::AVANT_ELEMENT + std::string(morceau) + cas_toml::APRES_ELEMENT;
    toml::parse_result lu = toml::parse(m.element ? std::string_view(autour) : morceau, e.fichier);
    const toml::array* liste = lu ? lu.table()["cas"].as_array() : nullptr;
    const toml::node* n = liste ? liste->get(m.rang) : nullptr;
    if (!n || !n->is_table()) return tampon;
    cas_toml::lecteur l(e.fichier);
    l.decalage = m.decalage;
    l.cas(*n->as_table(), "cas", e.pas_max, tampon);
    return tampon;
}
