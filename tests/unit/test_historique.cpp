// Step back in the machine session: programs run with edits between their steps, then undone one
// instruction at a time; after each undo the whole machine must equal the copy taken just before
// that instruction. Then the memory budget and the new history of a load.
#include "machine.h"
#include "retour_commun.h"

#include "../commun/capture_console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace retour_commun;

// A session as the window holds it: history on, a program loaded, the console kept aside.
std::unique_ptr<machine> session_avec(const std::vector<uint8_t>& fichier) {
    auto m = std::make_unique<machine>();
    m->histo.active(true);
    EXPECT_EQ(m->charge_octets(fichier), 1);
    return m;
}

TEST(Historique, ChaqueRetourRendLaMachineDAvantLInstruction) {
    for (const cas_retour& c : cas_retours) {
        SCOPED_TRACE(c.nom);
        capture_console console;
        auto m = session_avec(c.fichier);
        std::vector<etat> avant; // the machine just before each instruction
        for (const action& a : c.actions) {
            if (a.genre == PAS || a.genre == INSTRUCTION) avant.emplace_back(*m);
            applique(*m, a);
        }
        ASSERT_EQ(m->histo.taille(), avant.size());
        int retours = c.retours < 0 ? int(avant.size()) : c.retours;
        for (int k = 1; k <= retours; k++) {
            ASSERT_EQ(m->retour_arriere(), 1) << "retour " << k;
            EXPECT_EQ(ecart(etat(*m), avant.back()), "") << "retour " << k;
            avant.pop_back();
            EXPECT_EQ(m->histo.taille(), avant.size()) << "retour " << k;
        }
        if (c.retours < 0) {
            etat fin(*m);
            EXPECT_EQ(m->retour_arriere(), 0) << "rien a defaire";
            EXPECT_EQ(ecart(etat(*m), fin), "") << "un retour sans historique ne change rien";
        }
    }
}

// After undoing, the same steps give the same machine again: the history leaves nothing behind.
TEST(Historique, LesMemesPasApresUnRetourDonnentLaMemeMachine) {
    capture_console console;
    auto m = session_avec(COMPTEUR);
    std::vector<etat> apres;
    for (int n = 0; n < 9; n++) {
        m->pas();
        apres.emplace_back(*m);
    }
    for (int n = 0; n < 9; n++) m->retour_arriere();
    for (int n = 0; n < 9; n++) {
        m->pas();
        EXPECT_EQ(ecart(etat(*m), apres[size_t(n)]), "") << "pas " << n + 1;
    }
}

TEST(Historique, EteintRienNEstNote) {
    capture_console console;
    auto m = std::make_unique<machine>();
    m->charge_octets(COMPTEUR);
    for (int n = 0; n < 5; n++) m->pas();
    m->remplit(0x40, 1, 10);
    EXPECT_EQ(m->histo.taille(), 0u);
    EXPECT_EQ(m->histo.octets(), 0u);
    etat fin(*m);
    EXPECT_EQ(m->retour_arriere(), 0);
    EXPECT_EQ(ecart(etat(*m), fin), "");

    m->histo.active(true);
    m->pas();
    m->histo.active(false);
    EXPECT_EQ(m->histo.taille(), 0u) << "turned off, it forgets";
}

// The records' size per instruction and per written cell, which the memory figures rely on.
struct cas_taille {
    const char* nom;
    const std::vector<uint8_t>& fichier;
    std::vector<action> actions;
    size_t octets;
};

const cas_taille cas_tailles[] = {
    {"LOAD: l'instantane seul", COMPTEUR, {P}, 20},
    {"LOAD, ADDI, STORE: une cellule notee", COMPTEUR, {P, P, P}, 3 * 20 + 4},
    {"remplissage de 10 cellules qui changent", COMPTEUR, {P, {REMPLIT, 0x100, 0x55, 10}}, 20 + 40},
    {"remplissage qui ne change rien", COMPTEUR, {P, {REMPLIT, 0x100, 0x00, 10}}, 20},
};

TEST(Historique, TailleDesNotes) {
    for (const cas_taille& c : cas_tailles) {
        SCOPED_TRACE(c.nom);
        capture_console console;
        auto m = session_avec(c.fichier);
        for (const action& a : c.actions) applique(*m, a);
        EXPECT_EQ(m->histo.octets(), c.octets);
    }
}

// Within the limit the newest instructions stay; the oldest go, and their cells with them.
struct cas_limite {
    const char* nom;
    size_t limite;
    std::vector<action> actions;
    size_t gardees;
};

const cas_limite cas_limites[] = {
    // Per turn of the counter: LOAD 20, ADDI 20, STORE 24, BNE 20, B 20 (one turn in 256).
    {"100 octets: les 4 derniers de 8 pas", 100, {P, P, P, P, P, P, P, P}, 4},
    {"84 octets: LOAD, ADDI, STORE, BNE gardes", 84, {P, P, P, P}, 4},
    {"83 octets: le plus ancien part", 83, {P, P, P, P}, 3},
    {"un remplissage trop gros emporte son pas et ceux d'avant",
     1000,
     {P, P, {REMPLIT, 0x100, 0x55, 300}},
     0},
    {"un remplissage fait partir les plus anciens",
     300,
     {P, P, P, P, P, P, P, P, {REMPLIT, 0x100, 0x55, 50}},
     4},
};

TEST(Historique, LesPlusAnciensPartentAuDelaDeLaLimite) {
    for (const cas_limite& c : cas_limites) {
        SCOPED_TRACE(c.nom);
        capture_console console;
        auto m = session_avec(COMPTEUR);
        m->histo.limite(c.limite);
        std::vector<etat> avant;
        for (const action& a : c.actions) {
            if (a.genre == PAS) avant.emplace_back(*m);
            applique(*m, a);
        }
        EXPECT_LE(m->histo.octets(), c.limite);
        ASSERT_EQ(m->histo.taille(), std::min(c.gardees, avant.size()));
        // What is kept still undoes exactly, then nothing more.
        size_t gardees = m->histo.taille();
        for (size_t k = 0; k < gardees; k++) {
            ASSERT_EQ(m->retour_arriere(), 1);
            EXPECT_EQ(ecart(etat(*m), avant[avant.size() - 1 - k]), "") << "retour " << k + 1;
        }
        EXPECT_EQ(m->retour_arriere(), 0);
    }
}

TEST(Historique, UnMillionDePasTiennentDans64Mio) {
    capture_console console;
    auto m = session_avec(COMPTEUR);
    etat debut(*m);
    constexpr size_t pas = 1000000;
    for (size_t n = 0; n < pas; n++) m->pas();
    EXPECT_EQ(m->histo.taille(), pas);
    EXPECT_LE(m->histo.octets(), historique::LIMITE_DEFAUT);
    while (m->retour_arriere()) {
    }
    EXPECT_EQ(ecart(etat(*m), debut), "");
}

TEST(Historique, BaisserLaLimiteOublieAussitot) {
    capture_console console;
    auto m = session_avec(COMPTEUR);
    for (int n = 0; n < 10; n++) m->pas();
    m->histo.limite(40);
    EXPECT_EQ(m->histo.taille(), 2u);
}

// Opening or reloading a program starts a new history; a load that fails changes nothing.
enum genre_chargement { OCTETS, FICHIER, FICHIER_ABSENT };

struct cas_chargement {
    const char* nom;
    genre_chargement genre;
    bool reussi;
};

const cas_chargement cas_chargements[] = {
    {"charge_octets", OCTETS, true},
    {"charge_fichier", FICHIER, true},
    {"charge_fichier d'un fichier absent: l'historique reste", FICHIER_ABSENT, false},
};

TEST(Historique, UnChargementCommenceUnNouvelHistorique) {
    std::filesystem::path chemin = std::filesystem::path(::testing::TempDir()) /
                                   ("quorvel-historique-" + std::to_string(getpid()) + ".bin");
    {
        std::ofstream f(chemin, std::ios::binary);
        f.write(reinterpret_cast<const char*>(LUMIERES.data()), std::streamsize(LUMIERES.size()));
    }
    for (const cas_chargement& c : cas_chargements) {
        SCOPED_TRACE(c.nom);
        capture_console console;
        auto m = session_avec(COMPTEUR);
        for (int n = 0; n < 6; n++) m->pas();
        etat avant(*m);
        int resultat = c.genre == OCTETS    ? m->charge_octets(LUMIERES)
                       : c.genre == FICHIER ? m->charge_fichier(chemin.string())
                                            : m->charge_fichier(chemin.string() + ".absent");
        EXPECT_EQ(resultat, c.reussi ? 1 : 0);
        if (!c.reussi) {
            EXPECT_EQ(m->histo.taille(), 6u);
            EXPECT_EQ(ecart(etat(*m), avant), "");
            continue;
        }
        EXPECT_EQ(m->histo.taille(), 0u);
        EXPECT_EQ(m->compteur_pas, 0u);
        EXPECT_EQ(m->retour_arriere(), 0);
        EXPECT_TRUE(m->histo.actif()) << "the new program is recorded too";
        m->pas();
        EXPECT_EQ(m->histo.taille(), 1u);
    }
    std::filesystem::remove(chemin);
}

} // namespace
