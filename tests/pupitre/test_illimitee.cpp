// Run mode at "illimitee": slices of steps by the host's clock, the two stops that end such a run
// by themselves, a console that says nothing until the stop, and step back across such a run.
#include <gtest/gtest.h>

#include "outils_pupitre.h"

#include <string>
#include <vector>

namespace {

// The host's clock in these tests: every reading moves it on by one millisecond.
double heure = 0;
int lectures = 0;
double horloge_de_test() {
    lectures++;
    return heure += 0.001;
}

constexpr uint8_t NOP = 0x7C;

// A panel at "illimitee" on a memory of NOPs, on the test clock, with these bytes from adresse.
std::unique_ptr<pupitre> pupitre_illimite(uint16_t adresse = 0, std::vector<uint8_t> octets = {}) {
    auto p = nouveau_pupitre();
    p->horloge = horloge_de_test;
    p->session.memoire.efface(NOP);
    for (size_t i = 0; i < octets.size(); i++)
        p->session.memoire.write_byte(static_cast<uint16_t>(adresse + i), octets[i]);
    lignes_console silence;
    passe(*p, commande(COMMANDE_VITESSE, VITESSE_ILLIMITEE));
    return p;
}

// avance until the run stops (at most n calls): the calls made.
int jusqua_l_arret(pupitre& p, int n = 1000) {
    int appels = 0;
    while (p.play && appels < n) {
        p.avance(saisies_registres(), heure);
        appels++;
    }
    return appels;
}

const std::vector<uint8_t> BOUCLE = {0x7A, 0x00, 0x00}; // B 0: a branch to itself

struct cas_arret {
    const char* nom;
    uint16_t depart;              // PC when run mode starts
    std::vector<uint16_t> points; // breakpoints
    std::string ligne;            // the stop line
    uint64_t pas;                 // the step count at the stop
};

// NOPs from 0, the branch to itself at $0100.
// clang-format off
const cas_arret cas_arrets[] = {
    {"boucle", 0, {}, "arret: boucle en $0100 apres 257 instructions", 257},
    {"boucle au premier pas", 0x100, {}, "arret: boucle en $0100 apres 1 instruction", 1},
    {"point d'arret en chemin", 0, {0x80}, "point d'arret en $0080", 128},
    {"point d'arret sur la boucle, teste d'abord", 0x100, {0x100}, "point d'arret en $0100", 1},
    {"point d'arret a l'arrivee sur la boucle", 0, {0x100}, "point d'arret en $0100", 256},
};
// clang-format on

TEST(Illimitee, ArretsDeLaCourse) {
    for (const cas_arret& c : cas_arrets) {
        SCOPED_TRACE(c.nom);
        auto p = pupitre_illimite(0x100, BOUCLE);
        p->session.inter.set_PC_value(c.depart);
        p->rafraichit_registres(); // the fields that the next pass reads back
        for (uint16_t a : c.points) p->session.arrets.set(a);
        lignes_console console;
        passe(*p, commande(COMMANDE_EXECUTE));
        jusqua_l_arret(*p);
        ASSERT_EQ(p->play, 0);
        EXPECT_EQ(p->session.compteur_pas, c.pas);
        ASSERT_FALSE(console.lignes.empty());
        EXPECT_EQ(console.lignes[0], c.ligne) << "the stop line comes first";
        int arrets = 0;
        for (const std::string& l : console.lignes)
            arrets += l.rfind("arret: ", 0) == 0 || l.rfind("point d'arret", 0) == 0;
        EXPECT_EQ(arrets, 1) << "one stop line";
        EXPECT_EQ(p->vue().message, c.ligne) << "the message line shows it too";
        EXPECT_FALSE(p->vue().execution);
        EXPECT_FALSE(p->vue().illimitee);
    }
}

// The stop's pass: the stop line, then what any step's pass writes (its disassembly's lines, its
// ports' lines), so that the lines never depend on how many slices the run took.
TEST(Illimitee, LaPasseDeLArretParleCommeUnPas) {
    auto lignes_pas = [](commande c) {
        auto p = pupitre_illimite(0x100, BOUCLE);
        {
            lignes_console silence;
            if (c.type == COMMANDE_PAS) passe(*p, commande(COMMANDE_VITESSE, 0));
            p->session.inter.set_PC_value(0x100);
            p->rafraichit_registres();
        }
        lignes_console console;
        passe(*p, c);
        jusqua_l_arret(*p);
        return console.lignes;
    };
    std::vector<std::string> pas = lignes_pas(commande(COMMANDE_PAS));
    std::vector<std::string> course = lignes_pas(commande(COMMANDE_EXECUTE));
    ASSERT_FALSE(course.empty());
    EXPECT_EQ(course[0], "arret: boucle en $0100 apres 1 instruction");
    EXPECT_EQ(std::vector<std::string>(course.begin() + 1, course.end()), pas);
}

TEST(Illimitee, RienSurLaConsoleAvantLArret) {
    auto p = pupitre_illimite(); // NOPs everywhere: it never stops
    lignes_console console;
    passe(*p, commande(COMMANDE_EXECUTE));
    EXPECT_TRUE(p->vue().illimitee);
    for (int n = 0; n < 3; n++) p->avance(saisies_registres(), heure);
    passe(*p, commande(COMMANDE_DESA_HAUT)); // a pass with a command that writes a line
    passe(*p, commande(COMMANDE_BIT_PORT, 0, 0));
    EXPECT_EQ(console.lignes, std::vector<std::string>()) << "a line during the run";
    EXPECT_EQ(p->play, 1);
    EXPECT_GT(p->session.compteur_pas, 5u);
    passe(*p, commande(COMMANDE_ARRET));
    EXPECT_EQ(p->play, 0);
    EXPECT_FALSE(p->vue().illimitee);
    passe(*p, commande(COMMANDE_DESA_HAUT));
    EXPECT_TRUE(console.contient("a refaire")) << "the console speaks again after the stop";
}

// The commands that end the run act at their pass, and speak as at any other speed.
struct cas_commande_arret {
    const char* nom;
    commande c;
    const char* ligne; // a line the pass writes, or null
};

TEST(Illimitee, CommandesQuiArretent) {
    const cas_commande_arret cas[] = {
        {"stop (F11)", commande(COMMANDE_ARRET), nullptr},
        {"reset (F12)", commande(COMMANDE_RESET), nullptr},
        {"retour arriere (F8)", commande(COMMANDE_RETOUR), nullptr},
        {"Quitter", commande(COMMANDE_QUITTE), nullptr},
    };
    for (const cas_commande_arret& c : cas) {
        SCOPED_TRACE(c.nom);
        auto p = pupitre_illimite();
        lignes_console console;
        passe(*p, commande(COMMANDE_EXECUTE));
        p->avance(saisies_registres(), heure);
        uint64_t pas = p->session.compteur_pas;
        passe(*p, c.c);
        EXPECT_EQ(p->play, 0);
        EXPECT_LE(p->session.compteur_pas, pas) << "no slice in the pass that stops";
        EXPECT_LT(p->avance(saisies_registres(), heure), 0) << "nothing due afterwards";
        if (c.c.type == COMMANDE_RETOUR) {
            EXPECT_EQ(p->session.compteur_pas, pas - 1);
            ASSERT_FALSE(console.lignes.empty());
            EXPECT_EQ(console.lignes[0],
                      "retour arriere: encore " + std::to_string(pas - 1) + " pas");
        }
        if (c.c.type == COMMANDE_QUITTE) {
            EXPECT_EQ(p->encore, 0);
        }
    }
}

// A slice runs for about 10 ms of the host's clock, then the views are drawn once.
TEST(Illimitee, TranchesDeDixMillisecondes) {
    auto p = pupitre_illimite();
    lignes_console silence;
    passe(*p, commande(COMMANDE_EXECUTE));
    for (int n = 0; n < 5; n++) {
        SCOPED_TRACE(n);
        unsigned version = p->vue().registres.version;
        uint64_t pas = p->session.compteur_pas;
        double debut = heure;
        EXPECT_EQ(p->avance(saisies_registres(), heure), 0) << "the next slice is due at once";
        EXPECT_EQ(p->vue().registres.version, version + 1) << "drawn once per slice";
        EXPECT_GT(p->session.compteur_pas, pas + 1) << "a slice is more than one step";
        EXPECT_GE(heure - debut, 0.010 - 1e-9);
        EXPECT_LE(heure - debut, 0.012 + 1e-9);
    }
}

TEST(Illimitee, VitesseDansLaVue) {
    auto p = pupitre_illimite();
    EXPECT_EQ(p->vue().vitesse, VITESSE_ILLIMITEE);
    EXPECT_TRUE(p->cadence_pas.illimitee());
    lignes_console silence;
    passe(*p, commande(COMMANDE_VITESSE, -7)); // any negative value
    EXPECT_EQ(p->vue().vitesse, VITESSE_ILLIMITEE);
    EXPECT_FALSE(p->vue().illimitee) << "not running";
    passe(*p, commande(COMMANDE_VITESSE, 0));
    EXPECT_EQ(p->vue().vitesse, 0);
    EXPECT_FALSE(p->cadence_pas.illimitee());
}

TEST(Illimitee, RetourArriereApresLaCourse) {
    auto p = pupitre_illimite(0x100, BOUCLE);
    lignes_console console;
    passe(*p, commande(COMMANDE_EXECUTE));
    jusqua_l_arret(*p);
    ASSERT_EQ(p->session.compteur_pas, 257u);
    passe(*p, commande(COMMANDE_RETOUR));
    EXPECT_TRUE(console.contient("retour arriere: encore 256 pas"));
    EXPECT_EQ(p->session.compteur_pas, 256u);
    EXPECT_EQ(p->session.inter.PC_value(), 0x100);
}

// A switch clicked in the middle of an unlimited run is journalled at its step: undoing the steps
// after it puts it back.
TEST(Illimitee, InterrupteurDefaitAvecSonPas) {
    auto p = pupitre_illimite();
    lignes_console silence;
    passe(*p, commande(COMMANDE_EXECUTE));
    p->avance(saisies_registres(), heure);
    uint8_t avant = p->session.ports[0].valeur;
    passe(*p, commande(COMMANDE_BIT_PORT, 0, 0));
    uint64_t clic = p->session.compteur_pas; // after the click's pass and its slice
    uint8_t apres = p->session.ports[0].valeur;
    ASSERT_NE(avant, apres) << "the click changed nothing";
    for (int n = 0; n < 3; n++) p->avance(saisies_registres(), heure);
    passe(*p, commande(COMMANDE_ARRET));
    // As at any speed, an edit is undone with the step before it.
    ASSERT_TRUE(p->session.revient_au_pas(clic));
    EXPECT_EQ(p->session.ports[0].valeur, apres);
    passe(*p, commande(COMMANDE_RETOUR));
    EXPECT_EQ(p->session.compteur_pas, clic - 1);
    EXPECT_EQ(p->session.ports[0].valeur, avant);
}

} // namespace
