// The keys of a case drawn against the teacher's solution: tirages, graine, aleatoire, compare,
// and the file's [reference].
#include "lecteur_cas.h"

#include "machine.h"
#include "nombres.h"
#include "stringpp.h"
#include "valeurs_options.h"

namespace cas_toml {

namespace {

// Upper bound given to entier for "tirages": a count outside 1..100000 is reported, and the case
// then falls back to a single draw.
constexpr uint64_t TIRAGES_MAX = 100000;

// p must be a valid index into configuration_ports. Callers pass it only after port_par_lettre has
// returned a non-negative port.
std::string lettre_port(int p) {
    return std::string(1, configuration_ports[p].lettre);
}

} // namespace

// Reads the optional [reference] table and returns without touching r when it is absent. Exactly
// one of source or programme must name the solution. r.cle keeps the key that was used, so later
// messages cite it. The table's line and the key's line are both shifted by decalage.
void lecteur::reference(const toml::node& n, reference_exercice& r) {
    const toml::table* t = table(n, "reference");
    if (!t) return;
    cles_connues(*t, "reference", {"source", "programme"});
    r.ligne_table = decalage + static_cast<int>(t->source().begin.line);
    r.en_ligne = t->is_inline();
    const toml::node* source = t->get("source");
    const toml::node* programme = t->get("programme");
    // When both keys are given, or neither, r.chemin is not filled. tirages_sans_reference then
    // reports every drawn case.
    if (source && programme) {
        erreur(*programme, "reference.programme", "source ou programme, pas les deux");
        return;
    }
    if (!source && !programme) {
        erreur(*t, "reference.source", "manquante: le fichier de la solution");
        return;
    }
    const toml::node& fichier = source ? *source : *programme;
    r.cle = source ? "reference.source" : "reference.programme";
    r.ligne = decalage + static_cast<int>(fichier.source().begin.line);
    // A string that reads correctly can still be empty. That case is reported here; texte has
    // already reported a wrong type.
    if (texte(fichier, r.cle, r.chemin) && r.chemin.empty())
        erreur(fichier, r.cle, "le chemin est vide");
}

// Reports each tirages key recorded by tirages, by its line and key, when no reference path was
// read. It can only report the cases whose tirages were already read into cles_tirages.
void lecteur::tirages_sans_reference(const reference_exercice& r) {
    if (!r.chemin.empty()) return;
    for (const auto& [ligne, cle] : cles_tirages)
        erreur(ligne, cle, "pas de [reference]: les tirages comparent a la solution du professeur");
}

namespace {

// "ports": letters; "registres": names; "memoire": { adresse, longueur } ranges. Shared by
// aleatoire and compare, which differ in what they may name.
struct liste_lue {
    std::vector<int> ports;
    // Parallel to ports: bits[i] is the mask for ports[i]. compare fills it too, with the port's
    // full input mask.
    std::vector<uint8_t> bits; // aleatoire: the bits drawn of each port
    std::vector<registre_run> registres;
    std::vector<plage_memoire> memoire;
    // Counts every element seen, including rejected ones. compare's "rien a comparer" error
    // therefore fires only when all three lists are empty, not when every name was wrong; those
    // names already have their own errors.
    size_t nombre = 0; // names read, right or wrong
};

// Linear search over the four registers, comparing against nom_registre. r is written only on a
// match.
bool registre_de(const std::string& nom, registre_run& r) {
    for (registre_run candidat : {REGISTRE_A, REGISTRE_X, REGISTRE_PC, REGISTRE_CCR})
        if (nom == nom_registre(candidat)) {
            r = candidat;
            return true;
        }
    return false;
}

// Port letters; with entrees, also { port, bits }, input bits only.
void lit_ports(lecteur& lu, const toml::table& t, const std::string& chemin, bool entrees,
               liste_lue& l) {
    if (const toml::node* n = t.get("ports"))
        if (const toml::array* a = lu.tableau(*n, chemin + ".ports")) {
            for (size_t i = 0; i < a->size(); ++i) {
                std::string cle = chemin + ".ports[" + std::to_string(i + 1) + "]";
                const toml::node& element = *a->get(i);
                l.nombre++;
                std::string lettre;
                const toml::node* bits = nullptr;
                // A table element is accepted only for aleatoire. In compare, a table falls
                // through to the is_string test and gets the letter-only message.
                if (const toml::table* p = entrees ? element.as_table() : nullptr) {
                    lu.cles_connues(*p, cle, {"port", "bits"});
                    const toml::node* port = p->get("port");
                    bits = p->get("bits");
                    if (!port) {
                        lu.erreur(*p, cle + ".port", "manquant");
                        continue;
                    }
                    if (!lu.texte(*port, cle + ".port", lettre)) continue;
                } else if (!element.is_string()) {
                    lu.erreur(element, cle,
                              entrees ? "une lettre de port (\"B\") ou { port = \"A\", bits = 3 } "
                                        "est attendue"
                                      : "une lettre de port (\"C\") est attendue");
                    continue;
                } else {
                    // The result is not checked because is_string has just been confirmed.
                    lu.texte(element, cle, lettre);
                }
                // A text that is not exactly one character gives -1 without a lookup. For example,
                // "BC" is reported as an unknown port.
                int p = lettre.size() == 1 ? port_par_lettre(lettre[0]) : -1;
                if (p < 0) {
                    lu.erreur(element, cle, "port inconnu \"" + lettre + "\" (A, B ou C)");
                    continue;
                }
                // Bits of port p that are inputs; 0 means the port has no input bit. compare skips
                // the next test, so it may name an output-only port.
                uint8_t entrees_port = masque_entrees(p);
                if (entrees && entrees_port == 0) {
                    lu.erreur(element, cle,
                              "le port " + lettre_port(p) +
                                  " est une sortie: un tirage ne pose que des entrees");
                    continue;
                }
                // With no bits key, every input bit is drawn. For example, with inputs 0x0F, bits
                // = 3 keeps 0x03, while bits = 0x30 leaves 0x30 & ~0x0F = 0x30 and is rejected.
                uint64_t masque = entrees_port;
                if (bits && !lu.entier(*bits, cle + ".bits", 1, 0xFF, masque)) continue;
                // This can only be true when bits was given, because the default mask equals
                // entrees_port; so *bits is present here.
                if (masque & ~uint64_t(entrees_port)) {
                    lu.erreur(*bits, cle + ".bits",
                              "un bit de sortie (entrees du port " + lettre_port(p) + ": " +
                                  bin8toS(entrees_port) + ")");
                    continue;
                }
                // Both vectors are pushed together, which keeps them aligned by index.
                l.ports.push_back(p);
                l.bits.push_back(static_cast<uint8_t>(masque));
            }
        }
}

void lit_registres(lecteur& lu, const toml::table& t, const std::string& chemin, bool entrees,
                   liste_lue& l) {
    if (const toml::node* n = t.get("registres"))
        if (const toml::array* a = lu.tableau(*n, chemin + ".registres")) {
            for (size_t i = 0; i < a->size(); ++i) {
                std::string cle = chemin + ".registres[" + std::to_string(i + 1) + "]";
                const toml::node& element = *a->get(i);
                l.nombre++;
                std::string nom;
                if (!lu.texte(element, cle, nom)) continue;
                registre_run r;
                // PC is accepted only by compare. A draw cannot set it, because the run starts at
                // 0.
                const char* connus = entrees ? "A, X ou CCR" : "A, X, PC ou CCR";
                if (!registre_de(nom, r))
                    lu.erreur(element, cle, "registre inconnu \"" + nom + "\" (" + connus + ")");
                else if (entrees && r == REGISTRE_PC)
                    lu.erreur(element, cle,
                              "PC ne se tire pas: le programme part de 0 (" + std::string(connus) +
                                  ")");
                else
                    l.registres.push_back(r);
            }
        }
}

// { adresse, longueur } ranges.
void lit_plages(lecteur& lu, const toml::table& t, const std::string& chemin, liste_lue& l) {
    // Each element must be a table. adresse is required (0..0xFFFF) and longueur is optional
    // (1..0x10000, default 1). For example, { adresse = 0x8000, longueur = 256 } gives a range of
    // 256 bytes from $8000.
    if (const toml::node* n = t.get("memoire"))
        if (const toml::array* a = lu.tableau(*n, chemin + ".memoire")) {
            for (size_t i = 0; i < a->size(); ++i) {
                std::string cle = chemin + ".memoire[" + std::to_string(i + 1) + "]";
                l.nombre++;
                const toml::table* p = lu.table(*a->get(i), cle);
                if (!p) continue;
                lu.cles_connues(*p, cle, {"adresse", "longueur"});
                const toml::node* adresse = p->get("adresse");
                const toml::node* longueur = p->get("longueur");
                if (!adresse) lu.erreur(*p, cle + ".adresse", "manquante");
                plage_memoire plage;
                uint64_t v = 0, taille = 1;
                // Both values are checked even when adresse is missing or bad, so errors in
                // longueur are reported as well.
                bool bon = adresse && lu.entier(*adresse, cle + ".adresse", 0, 0xFFFF, v);
                if (longueur && !lu.entier(*longueur, cle + ".longueur", 1, 0x10000, taille))
                    bon = false;
                plage.adresse = static_cast<uint16_t>(v);
                plage.longueur = static_cast<uint32_t>(taille);
                // Only a range with both values valid is kept. The element has already been
                // counted in nombre.
                if (bon) l.memoire.push_back(plage);
            }
        }
}

// The three lists of aleatoire (entrees) or compare, into l.
void lit_listes(lecteur& lu, const toml::table& t, const std::string& chemin, bool entrees,
                liste_lue& l) {
    // The lists are read in this order: ports, then registres, then memoire, so their errors
    // appear in that order.
    lit_ports(lu, t, chemin, entrees, l);
    lit_registres(lu, t, chemin, entrees, l);
    lit_plages(lu, t, chemin, l);
}

} // namespace

// Reads the draw keys of one case table. Without tirages, any graine, aleatoire or compare key is
// an error and nothing is filled. With it, the line and key are recorded so tirages_sans_reference
// can report a missing reference.
void lecteur::tirages(const toml::table& t, const std::string& chemin, cas_exercice& c) {
    const toml::node* n = t.get("tirages");
    const char* cles[] = {"graine", "aleatoire", "compare"};
    if (!n) {
        for (const char* cle : cles)
            if (const toml::node* seule = t.get(cle))
                erreur(*seule, chemin + "." + cle, "sans tirages: ne sert que dans un cas tire");
        return;
    }
    cles_tirages.emplace_back(decalage + static_cast<int>(n->source().begin.line),
                              chemin + ".tirages");
    // When the count is out of range, it falls back to 1 so the rest of the case is still read.
    if (!entier(*n, chemin + ".tirages", 1, TIRAGES_MAX, c.tirages)) c.tirages = 1;
    if (const toml::node* g = t.get("graine")) {
        // Any TOML integer is accepted. A negative one becomes its two's-complement uint64_t, so
        // -1 gives 0xFFFFFFFFFFFFFFFF.
        const toml::value<int64_t>* v = g->as_integer();
        if (!v)
            erreur(*g, chemin + ".graine", "un entier est attendu");
        else
            c.graine = static_cast<uint64_t>(v->get());
    }
    if (const toml::node* a = t.get("aleatoire"))
        if (const toml::table* ta = table(*a, chemin + ".aleatoire")) {
            cles_connues(*ta, chemin + ".aleatoire", {"ports", "registres", "memoire"});
            liste_lue l;
            lit_listes(*this, *ta, chemin + ".aleatoire", true, l);
            // The parallel ports and bits are zipped into c.aleatoire.ports pairs.
            for (size_t i = 0; i < l.ports.size(); ++i)
                c.aleatoire.ports.push_back({l.ports[i], l.bits[i]});
            c.aleatoire.registres = l.registres;
            c.aleatoire.memoire = l.memoire;
        }
    // compare is required: a drawn case must say what the submission has to match.
    const toml::node* cmp = t.get("compare");
    if (!cmp) {
        erreur(t, chemin + ".compare", "manquant: ce que la copie doit donner comme la reference");
    } else if (const toml::table* tc = table(*cmp, chemin + ".compare")) {
        cles_connues(*tc, chemin + ".compare", {"ports", "registres", "memoire", "arret"});
        liste_lue l;
        lit_listes(*this, *tc, chemin + ".compare", false, l);
        c.compare.ports = l.ports;
        c.compare.registres = l.registres;
        c.compare.memoire = l.memoire;
        if (const toml::node* a = tc->get("arret"))
            booleen(*a, chemin + ".compare.arret", c.compare.arret);
        // Checked after arret, so a compare holding only arret still gets this error.
        if (l.nombre == 0)
            erreur(*tc, chemin + ".compare",
                   "rien a comparer: nommer des ports, des registres ou de la memoire");
    }
    // The expected values come from the reference: written by hand they would be a mistake.
    if (const toml::node* a = t.get("attendu"))
        if (const toml::table* ta = a->as_table())
            for (const char* cle : {"registres", "ports", "memoire", "tenu"})
                if (const toml::node* v = ta->get(cle))
                    erreur(*v, chemin + ".attendu." + cle,
                           "dans un cas tire, les valeurs attendues sont celles de la reference "
                           "(compare)");
}

} // namespace cas_toml
