// A panel started as a host starts it, with its console lines caught by the host function.
#ifndef QUORVEL_OUTILS_PUPITRE_H
#define QUORVEL_OUTILS_PUPITRE_H

#include "console.h"
#include "pupitre.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The console's lines while it lives, then standard error again.
struct lignes_console {
    std::vector<std::string> lignes;
    lignes_console() { console_vers_fonction(recoit, this); }
    ~lignes_console() { console_vers_erreur_standard(); }
    static void recoit(void* contexte, const char* ligne, size_t longueur) {
        std::string l(ligne, longueur);
        if (!l.empty() && l.back() == '\n') l.pop_back();
        static_cast<lignes_console*>(contexte)->lignes.push_back(l);
    }
    bool contient(const std::string& l) const {
        for (const std::string& x : lignes)
            if (x == l) return true;
        return false;
    }
};

// The commands the tests send most, as the window builds them.
inline commande source(const std::string& texte, const char* nom = "prog.s") {
    commande c(COMMANDE_OUVRE_SOURCE, texte);
    c.nom = nom;
    return c;
}

inline commande octets(std::vector<uint8_t> o, const char* nom = "prog.bin") {
    commande c(COMMANDE_OUVRE_OCTETS);
    c.octets = std::move(o);
    c.nom = nom;
    return c;
}

inline commande remplit(const char* a, const char* v, const char* n) {
    commande c(COMMANDE_REMPLIT);
    c.textes[0] = a;
    c.textes[1] = v;
    c.textes[2] = n;
    return c;
}

inline commande reponse(const char* texte) {
    return commande(COMMANDE_REPONSE, std::string(texte));
}

// The panel is large (the memory is inside it): off the stack.
inline std::unique_ptr<pupitre> nouveau_pupitre() {
    auto p = std::make_unique<pupitre>();
    lignes_console silence;
    p->demarre();
    return p;
}

// A pass as the window makes it: the register fields hold what the panel last wrote.
inline resultat_passe passe(pupitre& p, const commande& c, double maintenant = 0) {
    saisies_registres s;
    s.lues = true;
    s.a = p.vue().registres.textes[TEXTE_A_HEX];
    s.x = p.vue().registres.textes[TEXTE_X_HEX];
    s.pc = p.vue().registres.textes[TEXTE_PC_HEX];
    s.position_dump = p.vue().dump.position;
    return p.passe(s, c, maintenant);
}

#endif
