// Pacing by the host's clock: the steps due since the last call, at most 20 ms worth, each at its
// own time; when the next is due.
#include <gtest/gtest.h>

#include "outils_pupitre.h"

#include <vector>

namespace {

struct appel {
    double maintenant;
    uint64_t pas; // steps made since the start of run mode, after this call
    double reste; // what the call returns
};

struct cas_cadence {
    const char* nom;
    int vitesse;
    std::vector<appel> appels;
};

// Run mode starts at time 10 (its own pass makes no step).
// clang-format off
const cas_cadence cas[] = {
    {"max: un pas par appel", 0, {{10.0, 1, 0}, {10.0, 2, 0}, {10.001, 3, 0}}},
    {"5/s: le premier tout de suite, puis 0,2 s", 5,
     {{10.0, 1, 0.2}, {10.1, 1, 0.1}, {10.2, 2, 0.2}}},
    {"5/s: un hote en retard ne fait qu'un pas", 5, {{10.0, 1, 0.2}, {20.0, 2, 0.2}}},
    {"1000/s a 60 images par seconde: 1000 pas par seconde", 1000,
     {{10.0, 1, 0.001}, {10.0 + 1.0 / 60, 17, 0.001 * 17 - 1.0 / 60},
      {10.0 + 2.0 / 60, 34, 0.001 * 34 - 2.0 / 60}}},
    {"1000/s, un hote en retard: 20 ms au plus", 1000, {{10.0, 1, 0.001}, {15.0, 21, 0.001}}},
    {"1000/s, le reste d'une tranche en retard", 1000,
     {{10.0, 1, 0.001}, {10.0205, 21, 0.0005}, {10.021, 22, 0.001}}},
    {"100/s avant l'heure: rien", 100, {{10.0, 1, 0.01}, {10.005, 1, 0.005}}},
};
// clang-format on

TEST(Cadence, PasDusParAppel) {
    for (const cas_cadence& c : cas) {
        SCOPED_TRACE(c.nom);
        auto p = nouveau_pupitre();
        p->session.memoire.efface(0x7C); // NOP everywhere: nothing stops the run
        lignes_console silence;
        passe(*p, commande(COMMANDE_VITESSE, c.vitesse), 10.0);
        passe(*p, commande(COMMANDE_EXECUTE), 10.0);
        for (const appel& a : c.appels) {
            SCOPED_TRACE(a.maintenant);
            double reste = p->avance(saisies_registres(), a.maintenant);
            EXPECT_EQ(p->session.compteur_pas, a.pas);
            EXPECT_NEAR(reste, a.reste, 1e-6);
        }
    }
}

TEST(Cadence, RienHorsDuModeContinu) {
    auto p = nouveau_pupitre();
    lignes_console silence;
    EXPECT_LT(p->avance(saisies_registres(), 10.0), 0);
    EXPECT_EQ(p->session.compteur_pas, 0u);
}

// A breakpoint ends run mode inside a call: no step after it.
TEST(Cadence, UnPointDArretArreteLaTranche) {
    auto p = nouveau_pupitre();
    p->session.memoire.efface(0x7C);
    lignes_console console;
    p->rafraichit_desassemble(); // one line per NOP
    passe(*p, commande(COMMANDE_VITESSE, 1000), 10.0);
    passe(*p, commande(COMMANDE_CLIC_DESA, 3), 10.0);
    passe(*p, commande(COMMANDE_EXECUTE), 10.0);
    p->avance(saisies_registres(), 10.0);
    EXPECT_LT(p->avance(saisies_registres(), 10.019), 0) << "stopped: nothing is due";
    EXPECT_EQ(p->session.compteur_pas, 3u);
    EXPECT_TRUE(console.contient("point d'arret en $0003"));
}

} // namespace
