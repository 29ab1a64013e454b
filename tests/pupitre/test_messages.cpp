// What a person reads without a terminal: the message line after each kind of event, the title
// after loads that succeed or fail, and the four flags; each a view text, with no display.
#include <gtest/gtest.h>

#include "outils_pupitre.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// NOP: $7C. The two-byte program, then a program at $1234 whose header declares more bytes than
// the file holds.
const std::vector<uint8_t> DEUX_NOP = {0, 6, 0, 0, 0x7C, 0x7C};
const std::vector<uint8_t> TRONQUE = {0, 10, 0x12, 0x34, 0x7C, 0x7C, 0x7C};

struct cas_message {
    const char* nom;
    std::vector<commande> commandes; // on memory full of NOP
    std::string message;
    std::string titre;
};

const std::string TITRE = "Machine a accumulateur";

// clang-format off
const cas_message cas_messages[] = {
    {"au depart", {}, "", TITRE},
    {"point d'arret atteint",
     {commande(COMMANDE_CLIC_DESA, 1), commande(COMMANDE_EXECUTE), commande()},
     "point d'arret en $0001", TITRE},
    {"retour arriere",
     {commande(COMMANDE_PAS), commande(COMMANDE_PAS), commande(COMMANDE_RETOUR)},
     "retour arriere: encore 1 pas", TITRE},
    {"retour arriere sans historique", {commande(COMMANDE_RETOUR)},
     "retour arriere: rien a defaire", TITRE},
    {"octets charges", {octets(DEUX_NOP)},
     "prog.bin charge: 2 octets a partir de $0000", TITRE + " - prog.bin"},
    {"octets en $1234, moins que declares", {octets(TRONQUE, "dossier/t.bin")},
     "t.bin charge: 3 octets a partir de $1234", TITRE + " - t.bin"},
    {"octets trop courts", {octets({0, 1})}, "prog.bin: fichier vide ou trop court", TITRE},
    {"source chargee", {source("debut:  LOADI 5\n        B debut\n")},
     "prog.s charge: 5 octets a partir de $0000", TITRE + " - prog.s"},
    {"source avec erreurs", {source("        FOO\n        BAR\n")},
     "prog.s: 2 erreur(s) d'assemblage", TITRE},
    {"l'echec garde le titre", {octets(DEUX_NOP, "bon.bin"), source("        FOO\n", "faux.s")},
     "faux.s: 1 erreur(s) d'assemblage", TITRE + " - bon.bin"},
    {"un autre programme, un autre titre", {octets(DEUX_NOP, "a.bin"), octets(DEUX_NOP, "b.bin")},
     "b.bin charge: 2 octets a partir de $0000", TITRE + " - b.bin"},
    {"point d'arret refuse", {commande(COMMANDE_DEMANDE_POINT), reponse("fin")},
     "point d'arret: \"fin\" n'est ni une adresse ni une etiquette du programme", TITRE},
    {"aller a refuse", {commande(COMMANDE_ALLER, std::string("$12G"))},
     "aller a: nombre mal ecrit: $12G", TITRE},
    {"le dernier message reste", {commande(COMMANDE_RETOUR), commande(COMMANDE_PAS)},
     "retour arriere: rien a defaire", TITRE},
};
// clang-format on

TEST(Messages, TexteEtTitre) {
    for (const cas_message& c : cas_messages) {
        SCOPED_TRACE(c.nom);
        auto p = nouveau_pupitre();
        p->session.memoire.efface(0x7C);
        lignes_console console;
        p->rafraichit_desassemble(); // a line per NOP
        for (const commande& k : c.commandes) passe(*p, k);
        EXPECT_EQ(p->vue().message, c.message);
        EXPECT_EQ(p->vue().titre, c.titre);
    }
}

// The lines that the console has always written are the same texts, once each; a message that is
// not a console line today (a load's result) is not one now.
TEST(Messages, LaConsoleGardeSesLignes) {
    auto p = nouveau_pupitre();
    p->session.memoire.efface(0x7C);
    lignes_console console;
    passe(*p, commande(COMMANDE_RETOUR));
    passe(*p, octets(DEUX_NOP));
    int retours = 0;
    for (const std::string& l : console.lignes) {
        if (l == "retour arriere: rien a defaire") retours++;
        EXPECT_EQ(l.find(" charge: "), std::string::npos) << l;
    }
    EXPECT_EQ(retours, 1);
}

// --trace=aucune: nothing on the console, the message line still speaks.
TEST(Messages, SansConsole) {
    auto p = nouveau_pupitre();
    p->session.memoire.efface(0x7C);
    console_vers_rien();
    unsigned avant = p->vue().version_message;
    passe(*p, commande(COMMANDE_RETOUR));
    passe(*p, commande(COMMANDE_RETOUR));
    console_vers_erreur_standard();
    EXPECT_EQ(p->vue().message, "retour arriere: rien a defaire");
    EXPECT_EQ(p->vue().version_message, avant + 2) << "the same message again is a new one";
}

// Files on disk: the title and the message name the file without its folder; a failed open
// leaves the title, the memory and what Ctrl+R reloads as they were.
class Fichiers : public ::testing::Test {
  protected:
    std::filesystem::path dossier;
    void SetUp() override {
        dossier = std::filesystem::temp_directory_path() /
                  ("quorvel_messages_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dossier);
    }
    void TearDown() override { std::filesystem::remove_all(dossier); }
    std::string ecrit(const char* nom, const std::string& texte) {
        std::string chemin = (dossier / nom).string();
        std::ofstream(chemin, std::ios::binary) << texte;
        return chemin;
    }
};

TEST_F(Fichiers, OuvertureRateePuisRechargement) {
    auto p = nouveau_pupitre();
    lignes_console console;
    std::string bon = ecrit("bon.s", "debut:  LOADI 5\n        B debut\n");
    p->ouvre_chemin(bon.c_str());
    EXPECT_EQ(p->vue().message, "bon.s charge: 5 octets a partir de $0000");
    EXPECT_EQ(p->vue().titre, "Machine a accumulateur - bon.s");

    std::string absent = (dossier / "absent.bin").string();
    p->ouvre_chemin(absent.c_str());
    p->ferme_demande();
    EXPECT_EQ(p->vue().message, "absent.bin: fichier introuvable");
    EXPECT_EQ(p->vue().titre, "Machine a accumulateur - bon.s");
    EXPECT_EQ(p->vue().desassemblage.lignes[0].texte, "-> 0 debut: LOADI 5");

    // The source changes on disk; Ctrl+R reloads it, not the file that failed.
    ecrit("bon.s", "debut:  LOADI 7\n        ADDI 1\n        B debut\n");
    passe(*p, commande(COMMANDE_RECHARGE));
    EXPECT_EQ(p->vue().message, "bon.s charge: 7 octets a partir de $0000");
    EXPECT_EQ(p->vue().desassemblage.lignes[0].texte, "-> 0 debut: LOADI 7");

    // A reload that fails keeps everything, and the next Ctrl+R tries the same file again.
    ecrit("bon.s", "        FOO\n");
    passe(*p, commande(COMMANDE_RECHARGE));
    p->ferme_demande();
    EXPECT_EQ(p->vue().message, "bon.s: 1 erreur(s) d'assemblage");
    EXPECT_EQ(p->vue().titre, "Machine a accumulateur - bon.s");
    EXPECT_EQ(p->dernier_programme, bon);
}

TEST_F(Fichiers, FichierBinaire) {
    auto p = nouveau_pupitre();
    lignes_console console;
    std::string chemin = ecrit("prog.bin", std::string("\x00\x07\x00\x40\x7c\x7c\x7c", 7));
    p->ouvre_chemin(chemin.c_str());
    EXPECT_EQ(p->vue().message, "prog.bin charge: 3 octets a partir de $0040");
    EXPECT_EQ(p->vue().titre, "Machine a accumulateur - prog.bin");
    std::string vide = ecrit("vide.bin", "");
    p->ouvre_chemin(vide.c_str());
    p->ferme_demande();
    EXPECT_EQ(p->vue().message, "vide.bin: fichier vide ou trop court");
    EXPECT_EQ(p->vue().titre, "Machine a accumulateur - prog.bin");
    EXPECT_EQ(p->dernier_programme, chemin);
}

struct cas_drapeaux {
    const char* nom;
    const char* programme; // two instructions stepped; null: CCR set to ccr instead
    uint8_t ccr;
    bool n, z, v, c;
};

// No instruction sets V: CCR is then written as a person's edit would leave it.
// clang-format off
const cas_drapeaux cas_drapeaux_lus[] = {
    {"CMPI egal: Z",       "        LOADI 5\n        CMPI 5\n", 0,    false, true,  false, false},
    {"CMPI plus petit: N", "        LOADI 3\n        CMPI 5\n", 0,    true,  false, false, false},
    {"LSL de 128: Z et C", "        LOADI 128\n        LSL\n",  0,    false, true,  false, true},
    {"V seul",             nullptr,                             0x02, false, false, true,  false},
    {"les bits hauts ne sont pas des drapeaux", nullptr,        0xF0, false, false, false, false},
};
// clang-format on

TEST(Messages, Drapeaux) {
    EXPECT_STREQ(bulles_drapeaux[DRAPEAU_Z], "Z: resultat nul");
    EXPECT_STREQ(bulles_drapeaux[DRAPEAU_N], "N: resultat negatif");
    EXPECT_STREQ(bulles_drapeaux[DRAPEAU_V], "V: debordement");
    EXPECT_STREQ(bulles_drapeaux[DRAPEAU_C], "C: retenue");
    for (const cas_drapeaux& c : cas_drapeaux_lus) {
        SCOPED_TRACE(c.nom);
        auto p = nouveau_pupitre();
        lignes_console console;
        if (c.programme) {
            passe(*p, source(c.programme));
            passe(*p, commande(COMMANDE_PAS));
            passe(*p, commande(COMMANDE_PAS));
        } else {
            p->session.inter.CCR = c.ccr;
            p->rafraichit_registres();
        }
        const bool* d = p->vue().drapeaux;
        EXPECT_EQ(d[DRAPEAU_N], c.n);
        EXPECT_EQ(d[DRAPEAU_Z], c.z);
        EXPECT_EQ(d[DRAPEAU_V], c.v);
        EXPECT_EQ(d[DRAPEAU_C], c.c);
        uint8_t ccr = p->session.inter.CCR_value();
        EXPECT_EQ(d[DRAPEAU_Z], (ccr & 4) != 0) << "as the binary text shows it";
    }
}

} // namespace
