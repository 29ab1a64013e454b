/*
 * Reads a case file's TOML into an exercise and gathers every fault instead of stopping at the
 * first. Each lecteur method checks one kind of value (registers, memory blocks, ports, timed
 * inputs, jusqua targets, stops, expectations) and records a fault with its line and key when the
 * value is rejected. lit_tete must run before lit_cas, because each case's step budget defaults to
 * the root pas_max. lit_exercice tries a piece-by-piece reading first and parses the whole text
 * only when that cannot be done; termine then runs the checks that need every case and sorts the
 * faults.
 */
#include "lecteur_cas.h"

#include "machine.h"
#include "nombres.h"
#include "stringpp.h"
#include "textes_affichables.h"
#include "valeurs_options.h"

#include <toml++/toml.h>

#include <algorithm>
#include <initializer_list>
#include <map>

namespace cas_toml {

// The fixed order of this array sets the order of the collected values: A, X, PC, CCR, whatever
// their order in the file.
const registre_run tous_registres[] = {REGISTRE_A, REGISTRE_X, REGISTRE_PC, REGISTRE_CCR};

// CCR is accepted only when avec_ccr is set (expected values). For start values it is reported
// once, as an unknown key.
void lecteur::registres(const toml::table& t, const std::string& chemin, bool avec_ccr,
                        std::vector<valeur_registre>& valeurs) {
    if (avec_ccr)
        cles_connues(t, chemin, {"A", "X", "PC", "CCR"});
    else
        cles_connues(t, chemin, {"A", "X", "PC"});
    for (registre_run r : tous_registres) {
        const toml::node* n = t.get(nom_registre(r));
        uint64_t v;
        // The CCR test prevents a second fault or a kept value for a CCR that cles_connues has
        // already rejected. Each register has its own upper bound, taken from maximum_registre.
        if (n && (avec_ccr || r != REGISTRE_CCR) &&
            entier(*n, chemin + "." + nom_registre(r), 0, maximum_registre(r), v))
            valeurs.push_back({r, static_cast<uint16_t>(v)});
    }
}

void lecteur::memoire(const toml::node& n, const std::string& chemin,
                      std::vector<bloc_memoire>& blocs) {
    const toml::array* a = tableau(n, chemin);
    // A non-array node is reported by tableau, and a null a ends the loop at once.
    for (size_t i = 0; a && i < a->size(); ++i) {
        std::string cle = chemin + "[" + std::to_string(i + 1) + "]";
        const toml::table* t = table(*a->get(i), cle);
        if (!t) continue;
        cles_connues(*t, cle, {"adresse", "octets"});
        bloc_memoire b;
        uint64_t v = 0;
        const toml::node* adresse = t->get("adresse");
        const toml::node* octets = t->get("octets");
        // Missing adresse and missing octets are each reported, so one pass shows both.
        if (!adresse) erreur(*t, cle + ".adresse", "manquante");
        if (!octets) erreur(*t, cle + ".octets", "manquants");
        bool bon = adresse && entier(*adresse, cle + ".adresse", 0, 0xFFFF, v);
        if (bon) b.adresse = static_cast<uint16_t>(v);
        const toml::array* liste = octets ? tableau(*octets, cle + ".octets") : nullptr;
        if (liste && liste->empty()) erreur(*octets, cle + ".octets", "aucun octet");
        // All bytes are checked even after one fails, so every bad byte gets its own fault.
        for (size_t j = 0; liste && j < liste->size(); ++j) {
            std::string cle_octet = cle + ".octets[" + std::to_string(j + 1) + "]";
            bool octet = entier(*liste->get(j), cle_octet, 0, 0xFF, v);
            bon = bon && octet;
            b.octets.push_back(static_cast<uint8_t>(v));
        }
        // A block is kept only if its address and every byte are valid and the list is not empty.
        // For {adresse = 128, octets = [1, 300]} the block is dropped and octets[2] is reported.
        if (bon && liste && !liste->empty()) blocs.push_back(b);
    }
}

bool lecteur::octet_d_entree(const toml::node& n, const std::string& cle, int port,
                             uint8_t& valeur) {
    uint64_t v;
    if (!entier(n, cle, 0, 0xFF, v)) return false;
    uint8_t entrees = masque_entrees(port);
    // Any bit set outside the port's input mask is rejected. With a mask of 0x0F, the value 0x13
    // leaves 0x10, bit 4, which is an output bit.
    if (v & ~uint64_t(entrees)) {
        erreur(n, cle,
               "une entree sur un bit de sortie (entrees du port " +
                   std::string(1, configuration_ports[port].lettre) + ": " + bin8toS(entrees) +
                   ")");
        return false;
    }
    valeur = static_cast<uint8_t>(v);
    return true;
}

void lecteur::ports(const toml::table& t, const std::string& chemin, bool entrees,
                    std::vector<valeur_port>& valeurs) {
    cles_connues(t, chemin, {"A", "B", "C"});
    for (int p = 0; p < NB_PORTS; ++p) {
        std::string lettre(1, configuration_ports[p].lettre);
        const toml::node* n = t.get(lettre);
        if (!n) continue;
        std::string cle = chemin + "." + lettre;
        uint64_t v;
        uint8_t octet;
        // Expected port values (entrees false) may be any byte. Start values go through the
        // input-bit check, and a port with no input bits is reported rather than checked bit by
        // bit.
        if (!entrees && entier(*n, cle, 0, 0xFF, v))
            valeurs.push_back({p, static_cast<uint8_t>(v)});
        else if (entrees && masque_entrees(p) == 0)
            erreur(*n, cle, "le port " + lettre + " n'a pas d'entree");
        else if (entrees && octet_d_entree(*n, cle, p, octet))
            valeurs.push_back({p, octet});
    }
}

void lecteur::entrees(const toml::node& n, const std::string& chemin, deroulement_run& d) {
    const toml::array* a = tableau(n, chemin);
    for (size_t i = 0; a && i < a->size(); ++i) {
        std::string cle = chemin + "[" + std::to_string(i + 1) + "]";
        const toml::table* t = table(*a->get(i), cle);
        if (!t) continue;
        cles_connues(*t, cle, {"pas", "port", "valeur"});
        const toml::node* pas = t->get("pas");
        const toml::node* port = t->get("port");
        const toml::node* valeur = t->get("valeur");
        if (!pas) erreur(*t, cle + ".pas", "manquant");
        if (!port) erreur(*t, cle + ".port", "manquant");
        if (!valeur) erreur(*t, cle + ".valeur", "manquante");
        entree_pas e;
        // The step must lie in 1..d.budget, so the caller has to set the case's budget before
        // reading its inputs.
        bool bon = pas && entier(*pas, cle + ".pas", 1, d.budget, e.pas);
        std::string lettre, raison;
        // If port is not text, texte has already reported it and raison stays empty, so no second
        // fault follows. port_d_entree gives -1 with a reason for an unknown letter.
        e.port = port && texte(*port, cle + ".port", lettre) ? port_d_entree(lettre, raison) : -1;
        if (port && !raison.empty()) erreur(*port, cle + ".port", raison);
        // The value is checked against the port's input bits, so only once the port is known.
        if (e.port >= 0 && valeur && octet_d_entree(*valeur, cle + ".valeur", e.port, e.valeur) &&
            bon)
            d.entrees.push_back(e);
    }
}

void lecteur::jusqua(const toml::node& n, const std::string& chemin,
                     std::vector<cible_cas>& cibles) {
    // Nested arrays are flattened by recursion, and each target's key carries its index path, e.g.
    // cas[2].jusqua[1][3].
    if (const toml::array* a = n.as_array()) {
        for (size_t i = 0; i < a->size(); ++i)
            jusqua(*a->get(i), chemin + "[" + std::to_string(i + 1) + "]", cibles);
        return;
    }
    cible_cas c;
    // The line and key are stored with the target so that later messages about it can point into
    // the file.
    c.ligne = decalage + static_cast<int>(n.source().begin.line);
    c.cle = chemin;
    uint64_t v;
    std::string nom, message;
    // An integer is an address in 0..0xFFFF. A string is a label resolved by lit_cible, and any
    // other type is a fault.
    if (n.is_integer()) {
        if (!entier(n, chemin, 0, 0xFFFF, v)) return;
        c.cible.adresse = static_cast<uint16_t>(v);
    } else if (!n.is_string()) {
        erreur(n, chemin, "une adresse ou une etiquette (texte) est attendue");
        return;
    } else if (texte(n, chemin, nom) && !lit_cible(chemin, nom, c.cible, message)) {
        erreur(n, chemin, message.substr(chemin.size() + 2));
        return;
    }
    cibles.push_back(c);
}

const std::map<std::string, arret_execution> arrets = {
    {"adresse", ARRET_ADRESSE}, {"boucle", ARRET_BOUCLE}, {"budget", ARRET_BUDGET}};

// For an unknown name it returns false and leaves arret unchanged.
bool lit_arret(const std::string& nom, arret_execution& arret) {
    auto trouve = arrets.find(nom);
    if (trouve == arrets.end()) return false;
    arret = trouve->second;
    return true;
}

// One accepted stop, or a list of them: a looping program may end either way.
void lecteur::arret(const toml::node& n, const std::string& chemin, attendu_cas& a) {
    // A single value is handled as a one-element list. An empty list is a fault that adds no stop.
    const toml::array* liste = n.as_array();
    if (liste && liste->empty()) erreur(n, chemin, "aucun arret dans la liste");
    size_t nombre = liste ? liste->size() : 1;
    for (size_t i = 0; i < nombre; ++i) {
        const toml::node& element = liste ? *liste->get(i) : n;
        std::string cle = liste ? chemin + "[" + std::to_string(i + 1) + "]" : chemin;
        std::string nom;
        arret_execution lu;
        if (!texte(element, cle, nom)) continue;
        if (!lit_arret(nom, lu))
            erreur(element, cle, "\"" + nom + "\" inconnu (\"boucle\", \"adresse\" ou \"budget\")");
        else if (std::find(a.arrets.begin(), a.arrets.end(), lu) == a.arrets.end())
            a.arrets.push_back(lu);
    }
}

void lecteur::attendu(const toml::table& t, const std::string& chemin, uint64_t budget,
                      attendu_cas& a) {
    cles_connues(t, chemin, {"registres", "ports", "memoire", "arret", "pas_max_utilises", "tenu"});
    if (const toml::node* n = t.get("registres"))
        if (const toml::table* r = table(*n, chemin + ".registres"))
            registres(*r, chemin + ".registres", true, a.registres);
    if (const toml::node* n = t.get("ports"))
        if (const toml::table* p = table(*n, chemin + ".ports"))
            ports(*p, chemin + ".ports", false, a.ports);
    if (const toml::node* n = t.get("memoire")) memoire(*n, chemin + ".memoire", a.memoire);
    if (const toml::node* n = t.get("arret")) arret(*n, chemin + ".arret", a);
    // limite_pas is true only when pas_max_utilises is a valid integer in 1..BUDGET_MAX.
    if (const toml::node* n = t.get("pas_max_utilises"))
        a.limite_pas = entier(*n, chemin + ".pas_max_utilises", 1, BUDGET_MAX, a.pas_max_utilises);
    // Longer than the budget can never hold: a typing error.
    if (const toml::node* n = t.get("tenu"); n && !entier(*n, chemin + ".tenu", 1, budget, a.tenu))
        a.tenu = 0;
}

void lecteur::cas(const toml::table& t, const std::string& chemin, uint64_t pas_max,
                  cas_exercice& c) {
    cles_connues(t, chemin,
                 {"nom", "points", "visible", "pas_max", "registres", "memoire", "ports", "entrees",
                  "jusqua", "attendu", "tirages", "graine", "aleatoire", "compare"});
    // decalage adds the lines before the piece being read, so the line number refers to the whole
    // file.
    c.ligne = decalage + static_cast<int>(t.source().begin.line);
    c.en_ligne = t.is_inline();
    if (const toml::node* n = t.get("nom")) {
        // A missing name and an empty name are both faults, reported under the same key.
        if (texte(*n, chemin + ".nom", c.nom) && c.nom.empty())
            erreur(*n, chemin + ".nom", "le nom est vide");
    } else {
        erreur(t, chemin + ".nom", "manquant");
    }
    if (const toml::node* n = t.get("points")) entier(*n, chemin + ".points", 0, 1000000, c.points);
    if (const toml::node* n = t.get("visible")) booleen(*n, chemin + ".visible", c.visible);
    // The root pas_max is the default budget and the case's own pas_max overrides it. Both come
    // before entrees and attendu, which use the budget as their upper bound.
    c.deroulement.budget = pas_max;
    if (const toml::node* n = t.get("pas_max"))
        entier(*n, chemin + ".pas_max", 1, BUDGET_MAX, c.deroulement.budget);
    if (const toml::node* n = t.get("registres"))
        if (const toml::table* r = table(*n, chemin + ".registres"))
            registres(*r, chemin + ".registres", false, c.depart.registres);
    if (const toml::node* n = t.get("memoire")) memoire(*n, chemin + ".memoire", c.depart.memoire);
    if (const toml::node* n = t.get("ports"))
        if (const toml::table* p = table(*n, chemin + ".ports"))
            ports(*p, chemin + ".ports", true, c.depart.ports);
    if (const toml::node* n = t.get("entrees")) entrees(*n, chemin + ".entrees", c.deroulement);
    if (const toml::node* n = t.get("jusqua")) jusqua(*n, chemin + ".jusqua", c.jusqua);
    if (const toml::node* n = t.get("attendu")) {
        if (const toml::table* a = table(*n, chemin + ".attendu"))
            attendu(*a, chemin + ".attendu", c.deroulement.budget, c.attendu);
    } else if (!t.contains("tirages")) {
        erreur(t, chemin + ".attendu", "manquant: chaque cas dit ce qui est attendu");
    }
    tirages(t, chemin, c);
}

} // namespace cas_toml

uint64_t total_points(const exercice& e) {
    uint64_t total = 0;
    for (const entete_cas& c : e.cas) total += c.points;
    return total;
}

namespace cas_toml {

namespace {

// A header is kept for each case in both reading modes. tire records whether the case is compared
// against the reference.
entete_cas entete_de(const cas_exercice& c) {
    entete_cas t;
    t.nom = c.nom;
    t.points = c.points;
    t.ligne = c.ligne;
    t.visible = c.visible;
    t.en_ligne = c.en_ligne;
    t.tire = contre_reference(c);
    return t;
}

} // namespace

void lit_tete(lecture_en_cours& en, const toml::table& racine) {
    // pas_max, when absent, keeps the default set by lecture_en_cours.
    en.l.cles_connues(racine, "", {"titre", "pas_max", "cas", "reference"});
    if (const toml::node* n = racine.get("titre")) en.l.texte(*n, "titre", en.e.titre);
    if (const toml::node* n = racine.get("reference")) en.l.reference(*n, en.e.reference);
    if (const toml::node* n = racine.get("pas_max"))
        en.l.entier(*n, "pas_max", 1, BUDGET_MAX, en.pas_max);
}

void lit_cas(lecture_en_cours& en, const toml::array& liste) {
    // Reading stops once the fault limit is reached, so a huge broken file does not grow the fault
    // list.
    for (size_t k = 0; k < liste.size() && !en.l.trop; ++k) {
        // Numbering uses e.cas.size() rather than k, so in piece mode, where liste holds only one
        // piece's cases, the numbers continue across pieces.
        std::string chemin = "cas[" + std::to_string(en.e.cas.size() + 1) + "]";
        const toml::table* t = en.l.table(*liste.get(k), chemin);
        if (!t) continue;
        cas_exercice c;
        en.l.cas(*t, chemin, en.pas_max, c);
        const toml::node* nom = t->get("nom");
        // One entry is added per header, so lignes_noms stays indexed like e.cas. A missing name
        // is stored as 0.
        en.lignes_noms.push_back(nom ? en.l.decalage + static_cast<int>(nom->source().begin.line)
                                     : 0);
        en.e.cas.push_back(entete_de(c));
        // In whole mode the full case is kept. In piece mode only its place in the text is kept,
        // with rang being its index in that piece's array, so the case can be parsed again later.
        if (!en.par_morceaux) {
            en.e.complets.push_back(std::move(c));
            continue;
        }
        en.morceau.rang = static_cast<uint32_t>(k);
        en.e.morceaux.push_back(en.morceau);
    }
}

namespace {

// A name given twice is a fault at its second case, which names the first; sorting the cases by
// name keeps no map of a large file's names.
void noms_en_double(lecture_en_cours& en) {
    const std::vector<entete_cas>& cas = en.e.cas;
    std::vector<uint32_t> ordre(cas.size());
    for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = static_cast<uint32_t>(i);
    // A stable sort keeps equal names in file order, so the first case of each name leads its run.
    // For the names a, b, a, a the order is 0, 2, 3, 1 and the pairs are (2,0) and (3,0).
    std::stable_sort(ordre.begin(), ordre.end(),
                     [&](uint32_t a, uint32_t b) { return cas[a].nom < cas[b].nom; });
    std::vector<std::pair<uint32_t, uint32_t>> doubles; // case, first case of that name
    for (size_t i = 0; i < ordre.size();) {
        size_t j = i + 1;
        while (j < ordre.size() && cas[ordre[j]].nom == cas[ordre[i]].nom) ++j;
        // Empty names are skipped, as they are already reported on their own.
        for (size_t d = i + 1; d < j && !cas[ordre[i]].nom.empty(); ++d)
            doubles.emplace_back(ordre[d], ordre[i]);
        i = j;
    }
    // Told in the file's order, as each case is read.
    std::sort(doubles.begin(), doubles.end());
    for (auto [k, premier] : doubles)
        en.l.erreur(en.lignes_noms[k], "cas[" + std::to_string(k + 1) + "].nom",
                    "\"" + cas[k].nom + "\" est deja le nom de cas[" + std::to_string(premier + 1) +
                        "]");
}

// The file read at once: its tree and every case are kept.
void lit_en_entier(const toml::table& racine, lecture_en_cours& en) {
    lit_tete(en, racine);
    const toml::node* n = racine.get("cas");
    const toml::array* liste = n ? en.l.tableau(*n, "cas") : nullptr;
    if (!n) en.l.erreur(1, "cas", "aucun cas ([[cas]])");
    if (liste && liste->empty()) en.l.erreur(*n, "cas", "aucun cas ([[cas]])");
    if (liste) {
        en.e.cas.reserve(liste->size());
        en.e.complets.reserve(liste->size());
        lit_cas(en, *liste);
    }
}

bool termine(lecture_en_cours& en, std::vector<std::string>& erreurs, size_t avant) {
    // These two checks need every case, so they run only after the last piece has been read.
    noms_en_double(en);
    en.l.tirages_sans_reference(en.e.reference);
    en.l.rend_erreurs(erreurs);
    // pas_max is stored so that a case read again from its piece gets the same default budget.
    en.e.pas_max = en.pas_max;
    // Success means that no fault was added beyond those erreurs already held on entry.
    return erreurs.size() == avant;
}

} // namespace

} // namespace cas_toml

using namespace cas_toml;

bool lit_exercice(const std::string& texte_lu, const std::string& nom_fichier, exercice& e,
                  std::vector<std::string>& erreurs) {
    e = exercice();
    // The title defaults to the file name, and the UTF-8 mark is removed before any parsing.
    e.texte = std::string(sans_marque_utf8(texte_lu));
    e.titre = nom_fichier;
    e.fichier = nom_fichier;
    size_t avant = erreurs.size();
    {
        lecture_en_cours en(nom_fichier, e);
        if (lit_par_morceaux(e.texte, nom_fichier, en)) return termine(en, erreurs, avant);
    }
    // e is reset because the failed attempt may have left headers in it. The text is moved out, so
    // after a whole reading e.texte is empty and every case is in complets.
    std::string texte = std::move(e.texte);
    e = exercice();
    e.titre = nom_fichier;
    e.fichier = nom_fichier;
    toml::parse_result lu = toml::parse(texte, nom_fichier);
    if (!lu) {
        const toml::parse_error& faute = lu.error();
        erreurs.push_back(nom_fichier + ":" + std::to_string(faute.source().begin.line) +
                          ": syntaxe TOML invalide (" + std::string(faute.description()) + ")");
        return false;
    }
    toml::table racine = std::move(lu).table();
    lecture_en_cours en(nom_fichier, e);
    lit_en_entier(racine, en);
    return termine(en, erreurs, avant);
}

// Every case is kept complete, so no text or pieces are needed to read them back.
exercice exercice_de(const std::string& titre, std::vector<cas_exercice> cas) {
    exercice e;
    e.titre = titre;
    for (const cas_exercice& c : cas) e.cas.push_back(entete_de(c));
    e.complets = std::move(cas);
    return e;
}
