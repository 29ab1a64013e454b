// The program as the student wrote it: source lines in the disassembly view while memory holds
// what they produced, the switch back to the machine's text, and breakpoints that follow their
// lines across a reload.
#include <gtest/gtest.h>

#include "appariement.h"
#include "outils_pupitre.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Command value 0 flips between source text and machine text at each pass; the two below set one
// side outright, so sending the same one twice leaves the view where the first put it.
const commande BASCULE(COMMANDE_VUE_SOURCE, 0);
const commande MACHINE(COMMANDE_VUE_SOURCE, -1);
const commande SOURCE(COMMANDE_VUE_SOURCE, 1);

// Labels on their own line and on an instruction's, a constant, a branch back, data after.
const char* const COMPTEUR = "c       EQU 7\n"
                             "debut:  LOADI   c      ; la constante\n"
                             "boucle:\n"
                             "        ADDI 1\n"
                             "        STORE   valeur\n"
                             "        BNE boucle\n"
                             "        B debut\n"
                             "valeur: DB 0\n";

// A program that writes the operand of its third instruction.
const char* const AUTOMODIFIANT = "        LOADI 9\n"
                                  "        STORE 6\n"
                                  "ici:    ADDI 1\n"
                                  "        B ici\n";

// One expected line of the disassembly view: its index in the view, its exact text with the PC and
// breakpoint marks, and the source line it shows.
struct ligne_vue {
    int ligne;
    std::string texte;
    int ligne_source; // the source line shown; 0 for the machine's text
};

// The commands go through passe in order on a fresh panel; only the listed view lines are checked,
// so a case can check the lines it cares about and no others.
struct cas_vue {
    const char* nom;
    std::vector<commande> commandes;
    std::vector<ligne_vue> lignes;
};

// clang-format off
const cas_vue cas_vues[] = {
    {"etiquettes, operandes comme ecrits, constante, branchements vers les etiquettes",
     {source(COMPTEUR)},
     {{0, "-> 0 debut: LOADI c", 2}, {1, "   2 boucle: ADDI 1", 4}, {2, "   4 STORE valeur", 5},
      {3, "   7 BNE boucle", 6}, {4, "   a B debut", 7}}},
    {"les donnees et ce qui suit le programme: le texte de la machine",
     {source(COMPTEUR)}, {{5, "   d LOAD", 0}, {6, "   e LOAD", 0}}},
    {"minuscules et blancs comme ecrits, sans le commentaire",
     {source("  loadi\t5 ;x\nla: b   la\n")}, {{0, "-> 0 loadi 5", 1}, {1, "   2 la: b la", 2}}},
    {"deux etiquettes seules au-dessus d'une instruction",
     {source("haut:\nici:\n  NOP\n")}, {{0, "-> 0 haut: ici: NOP", 3}}},
    {"une etiquette seule avant un ORG ne va pas plus loin",
     {source(" B suite\nperdue:\n ORG $10\nsuite: NOP\n")},
     {{0, "-> 0 B suite", 1}, {1, "   3 LOAD", 0}}},
    {"une ligne trop longue est coupee a 80 caracteres",
     {source(std::string(100, 'e') + ": NOP\n")},
     {{0, "-> 0 " + std::string(75, 'e'), 1}}},
    {"remplissage sur un operande: sa ligne revient au texte de la machine",
     {source(COMPTEUR), remplit("$3", "2", "1")},
     {{0, "-> 0 debut: LOADI c", 2}, {1, "   2 ADDI 2", 0}, {2, "   4 STORE valeur", 5}}},
    {"remplissage qui remet les memes octets: la source reste",
     {source(COMPTEUR), remplit("$3", "1", "1")}, {{1, "   2 boucle: ADDI 1", 4}}},
    {"code qui s'ecrit lui-meme",
     {source(AUTOMODIFIANT), commande(COMMANDE_PAS), commande(COMMANDE_PAS)},
     {{0, "   0 LOADI 9", 1}, {1, "   2 STORE 6", 2}, {2, "-> 5 ADDI 9", 0}, {3, "   7 B ici", 4}}},
    {"le retour arriere rend ses octets a la source",
     {source(AUTOMODIFIANT), commande(COMMANDE_PAS), commande(COMMANDE_PAS),
      commande(COMMANDE_RETOUR)},
     {{2, "   5 ici: ADDI 1", 3}}},
    {"Ctrl+E: le texte de la machine",
     {source(COMPTEUR), BASCULE},
     {{0, "-> 0 LOADI 7", 0}, {1, "   2 ADDI 1", 0}, {3, "   7 BNE -5", 0}, {4, "   a B -10", 0}}},
    {"Ctrl+E deux fois: la source revient",
     {source(COMPTEUR), BASCULE, BASCULE}, {{0, "-> 0 debut: LOADI c", 2}}},
    {"la case du choix, sans bascule",
     {source(COMPTEUR), MACHINE, MACHINE}, {{0, "-> 0 LOADI 7", 0}}},
    {"la case du choix, remise", {source(COMPTEUR), MACHINE, SOURCE, SOURCE},
     {{0, "-> 0 debut: LOADI c", 2}}},
    {"le choix reste au rechargement", {source(COMPTEUR), BASCULE, source(COMPTEUR)},
     {{0, "-> 0 LOADI 7", 0}}},
    {"les marques de PC et du point d'arret ne changent pas",
     {source(COMPTEUR), commande(COMMANDE_POINT_PC), commande(COMMANDE_CLIC_DESA, 3)},
     {{0, "*> 0 debut: LOADI c", 2}, {3, "*  7 BNE boucle", 6}}},
    {"un fichier programme: le texte de la machine",
     {octets({0, 8, 0, 0, 0x01, 0x05, 0x7A, 0xFF})}, {{0, "-> 0 LOADI 5", 0}}},
    {"un fichier programme apres une source: la source est oubliee",
     {source(COMPTEUR), octets({0, 8, 0, 0, 0x01, 0x07, 0x25, 0x01})},
     {{0, "-> 0 LOADI 7", 0}, {1, "   2 ADDI 1", 0}}},
};
// clang-format on

TEST(VueSource, LignesDeLaVue) {
    // A new panel per case keeps the view choice, the loaded source and the breakpoints from one
    // case out of the next.
    for (const cas_vue& c : cas_vues) {
        SCOPED_TRACE(c.nom);
        auto p = nouveau_pupitre();
        lignes_console console;
        for (const commande& x : c.commandes) passe(*p, x);
        for (const ligne_vue& l : c.lignes) {
            const ligne_desassemblage& vue = p->vue().desassemblage.lignes[l.ligne];
            EXPECT_EQ(vue.texte, l.texte) << "line " << l.ligne;
            EXPECT_EQ(vue.ligne_source, l.ligne_source) << "line " << l.ligne;
        }
    }
}

// A line that starts inside a source instruction shows the machine's text; the view finds the
// source again at the first line that starts where one of its instructions does.
TEST(VueSource, LigneQuiCommenceDansUneInstruction) {
    // Built by hand rather than through passe, because passe would copy back the PC the panel last
    // wrote and the test needs a PC of its own.
    auto p = nouveau_pupitre();
    lignes_console console;
    passe(*p, source(" LOADI 6\n ADDI 1\n NOP\n"));
    saisies_registres s;
    s.lues = true;
    // Memory holds 01 06 (LOADI 6), 25 01 (ADDI 1) and 7C (NOP); read from $1 the bytes 06 25 01
    // decode as STORE with operand $2501, that is 9473, which ends at $3 so the next line starts
    // at $4.
    s.pc = "1"; // the operand of LOADI: $06, a direct STORE of 3 bytes, up to the NOP
    // The DESA_PC pass takes the PC from s, which is why the first line carries the -> mark at 1.
    p->passe(s, commande(COMMANDE_DESA_PC), 0);
    const vue_desassemblage& v = p->vue().desassemblage;
    EXPECT_EQ(v.lignes[0].texte, "-> 1 STORE 9473");
    EXPECT_EQ(v.lignes[0].ligne_source, 0);
    EXPECT_EQ(v.lignes[1].texte, "   4 NOP");
    // $4 is where the source's third line put its NOP, so the view goes back to the source there.
    EXPECT_EQ(v.lignes[1].ligne_source, 3);
}

// The drawing's trace lines are the machine's own text, whatever the view shows.
TEST(VueSource, LaTraceGardeLeTexteDeLaMachine) {
    auto p = nouveau_pupitre();
    {
        // The load's own lines are dropped so that only the redraw's lines are compared.
        lignes_console silence;
        passe(*p, source(COMPTEUR));
    }
    std::vector<std::string> avec, sans;
    {
        lignes_console console;
        // The source view is on from the start, so this first redraw is made while the view shows
        // the source.
        p->rafraichit_desassemble();
        avec = console.lignes;
    }
    {
        lignes_console console;
        passe(*p, MACHINE);
        // The MACHINE pass draws the view again and writes its own lines; clearing them leaves
        // only the explicit redraw, the same call as the first.
        console.lignes.clear();
        p->rafraichit_desassemble();
        sans = console.lignes;
    }
    // Thirteen lines; the first has no -> mark and shows 7, not the constant's name c, so it is
    // the machine's text.
    ASSERT_EQ(avec.size(), 13u);
    EXPECT_EQ(avec, sans);
    EXPECT_EQ(avec[0], "0 LOADI 7");
}

// The switch and whether there is a source are in the view, for a host's check box.
TEST(VueSource, LeChoixDansLaVue) {
    auto p = nouveau_pupitre();
    lignes_console console;
    EXPECT_TRUE(p->vue().vue_source) << "on from the start";
    EXPECT_FALSE(p->vue().source_chargee);
    passe(*p, source(COMPTEUR));
    EXPECT_TRUE(p->vue().source_chargee);
    // The version before the switch; a different one after it is how a host knows to draw the view
    // again.
    unsigned version = p->vue().desassemblage.version;
    passe(*p, BASCULE);
    EXPECT_FALSE(p->vue().vue_source);
    EXPECT_NE(p->vue().desassemblage.version, version) << "the view is drawn again";
    // Loading a program file forgets the source, so the check box has nothing to show.
    passe(*p, octets({0, 6, 0, 0, 0x7C, 0x7C}));
    EXPECT_FALSE(p->vue().source_chargee);
}

// The first source (every breakpoint below is set on it): five instructions.
const char* const BOUCLE = "debut:  LOADI 0\n"    // 1: $0
                           "boucle: ADDI 1\n"     // 2: $2
                           "        STORE 64\n"   // 3: $4
                           "        BNE boucle\n" // 4: $7
                           "fin:    B fin\n";     // 5: $a

// Breakpoints in avant are set by address on BOUCLE, then the reloads are passed in order; apres
// is every breakpoint left, in increasing address order, and retires the console lines that start
// with "point d'arret retire".
struct cas_points {
    const char* nom;
    std::vector<uint16_t> avant;
    std::vector<commande> rechargements;
    std::vector<uint16_t> apres;
    std::vector<std::string> retires; // the console's lines, in order
};

// clang-format off
const cas_points cas_des_points[] = {
    {"rien de change: tout reste", {0x2, 0x7}, {source(BOUCLE)}, {0x2, 0x7}, {}},
    {"une ligne inseree au-dessus",
     {0x2, 0x7, 0xA},
     {source("debut:  LOADI 0\n        LOADI 1\nboucle: ADDI 1\n        STORE 64\n"
             "        BNE boucle\nfin:    B fin\n")},
     {0x4, 0x9, 0xC}, {}},
    {"une ligne supprimee au-dessus",
     {0x2, 0x7}, {source("boucle: ADDI 1\n        STORE 64\n        BNE boucle\nfin:    B fin\n")},
     {0x0, 0x5}, {}},
    {"blancs et commentaires changes: la meme ligne",
     {0x2}, {source("debut: LOADI 0 ; zero\n\n; la boucle\nboucle:   ADDI   1\n STORE 64\n"
                    " BNE boucle\nfin: B fin\n")},
     {0x2}, {}},
    {"la ligne changee garde son point, la suite suit",
     {0x2, 0x7},
     {source("debut:  LOADI 0\nboucle: ADD 64\n        STORE 64\n        BNE boucle\n"
             "fin:    B fin\n")},
     {0x2, 0x8}, {}},
    {"la ligne supprimee: son point est retire",
     {0x4, 0x7},
     {source("debut:  LOADI 0\nboucle: ADDI 1\n        BNE boucle\nfin:    B fin\n")},
     {0x4}, {"point d'arret retire: ligne 3 (STORE 64)"}},
    {"la ligne mise en commentaire: retiree aussi",
     {0x4}, {source("debut:  LOADI 0\nboucle: ADDI 1\n;        STORE 64\n        BNE boucle\n"
                    "fin:    B fin\n")},
     {}, {"point d'arret retire: ligne 3 (STORE 64)"}},
    {"la ligne ne produit plus d'instruction: son etiquette reste seule",
     {0x2, 0x7},
     {source("debut:  LOADI 0\nboucle:\n        STORE 64\n        BNE boucle\n"
             "fin:    B fin\n")},
     {0x5}, {"point d'arret retire: ligne 2 (boucle: ADDI 1)"}},
    {"la ligne devient une donnee",
     {0x2}, {source("debut:  LOADI 0\nboucle: DB 1, 2\n        STORE 64\n        BNE boucle\n"
                    "fin:    B fin\n")},
     {}, {"point d'arret retire: ligne 2 (boucle: ADDI 1)"}},
    {"deux lignes retirees: une ligne chacune, dans l'ordre des adresses",
     {0x4, 0x7, 0xA}, {source("debut:  LOADI 0\nboucle: ADDI 1\nfin:    B fin\n")},
     {0x4}, {"point d'arret retire: ligne 3 (STORE 64)", "point d'arret retire: ligne 4 (BNE boucle)"}},
    {"un point hors des octets de la source reste a son adresse",
     {0x40, 0x2},
     {source("debut:  LOADI 0\n        LOADI 1\nboucle: ADDI 1\n        STORE 64\n"
             "        BNE boucle\nfin:    B fin\n")},
     {0x4, 0x40}, {}},
    {"un point dans un operande suit sa ligne",
     {0x3},
     {source("        NOP\ndebut:  LOADI 0\nboucle: ADDI 1\n        STORE 64\n"
             "        BNE boucle\nfin:    B fin\n")},
     {0x4}, {}},
    {"l'operande qui n'existe plus: retire",
     {0x3}, {source("debut:  LOADI 0\nboucle: NOP\n        STORE 64\n        BNE boucle\n"
                    "fin:    B fin\n")},
     {}, {"point d'arret retire: ligne 2 (boucle: ADDI 1)"}},
    {"deux rechargements: inseree puis supprimee",
     {0x7},
     {source("        NOP\n" + std::string(BOUCLE)), source(BOUCLE)},
     {0x7}, {}},
    {"une autre source efface les points",
     {0x2}, {source(BOUCLE, "autre.s")}, {}, {}},
    {"un fichier programme sous le meme nom: les points restent ou ils sont",
     {0x2, 0x7}, {source("        NOP\n" + std::string(BOUCLE)), octets({0, 6, 0, 0, 0x7C, 0x7C}, "prog.s")},
     {0x3, 0x8}, {}},
};
// clang-format on

TEST(VueSource, LesPointsSuiventLeursLignes) {
    for (const cas_points& c : cas_des_points) {
        SCOPED_TRACE(c.nom);
        auto p = nouveau_pupitre();
        lignes_console console;
        // BOUCLE goes in under the default name prog.s; a later source of that same name counts as
        // a reload of it, while another name (autre.s) starts with no breakpoints.
        passe(*p, source(BOUCLE));
        // Set straight in the breakpoint bits, without a command, so that no console line comes
        // from setting them.
        for (uint16_t a : c.avant) p->session.arrets.set(a);
        for (const commande& r : c.rechargements) passe(*p, r);
        std::vector<uint16_t> points;
        // A 32-bit counter so the loop can pass 65535 and end; a 16-bit one would wrap to 0 and go
        // on for ever.
        for (uint32_t a = 0; a < 65536; a++)
            if (p->session.arrets.test(a)) points.push_back(static_cast<uint16_t>(a));
        EXPECT_EQ(points, c.apres);
        std::vector<std::string> retires;
        for (const std::string& l : console.lignes)
            if (l.rfind("point d'arret retire", 0) == 0) retires.push_back(l);
        EXPECT_EQ(retires, c.retires);
    }
}

// Ctrl+R after the file changed on disk: the breakpoint set on a label's line is still on it,
// and its mark is on the line that shows it.
TEST(VueSource, LePointSuitSaLigneAuRechargementDuFichier) {
    // The process id in the folder name keeps test runs that run at once from writing the same
    // file.
    std::filesystem::path dossier = std::filesystem::temp_directory_path() /
                                    ("quorvel_vue_source_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dossier);
    std::string chemin = (dossier / "compte.s").string();
    std::ofstream(chemin) << BOUCLE;
    auto p = nouveau_pupitre();
    lignes_console console;
    // Opened by its path, so that the later Ctrl+R has this file to read again.
    p->ouvre_chemin(chemin.c_str());
    // The label boucle resolves to $2, the address of ADDI 1; the * mark shows the breakpoint on
    // that line.
    passe(*p, commande(COMMANDE_POINT_ADRESSE, std::string("boucle")));
    EXPECT_EQ(p->vue().desassemblage.lignes[1].texte, "*  2 boucle: ADDI 1");
    // BOUCLE + 16 skips "debut:  LOADI 0\n", exactly 16 characters, so the file becomes BOUCLE
    // with LOADI 1 inserted after its first line, and boucle moves from $2 to $4.
    std::ofstream(chemin) << "debut:  LOADI 0\n        LOADI 1\n" << (BOUCLE + 16);
    passe(*p, commande(COMMANDE_RECHARGE));
    // $2 now holds LOADI 1, a line that did not exist before, so the breakpoint must have moved
    // with its line and not stayed at its address.
    EXPECT_FALSE(p->session.arrets.test(0x2)) << "not left inside LOADI 1";
    EXPECT_TRUE(p->session.arrets.test(0x4));
    EXPECT_EQ(p->vue().desassemblage.lignes[1].texte, "   2 LOADI 1");
    EXPECT_EQ(p->vue().desassemblage.lignes[2].texte, "*  4 boucle: ADDI 1");
    EXPECT_TRUE(p->vue().desassemblage.lignes[2].point);
    // Removed only at the end, so a failed EXPECT above still cleans up; an ASSERT would not.
    std::filesystem::remove_all(dossier);
}

// attendu holds one entry per old line: the index of the new line it is paired with, or -1 when it
// has none; its size is always that of anciennes, hence {} when there were no old lines.
struct cas_appariement {
    const char* nom;
    std::vector<std::string> anciennes, nouvelles;
    std::vector<int> attendu;
};

// clang-format off
const cas_appariement cas_appariements[] = {
    {"identiques", {"a", "b"}, {"a", "b"}, {0, 1}},
    {"insertion au milieu", {"a", "b", "c"}, {"a", "x", "b", "c"}, {0, 2, 3}},
    {"suppression", {"a", "b", "c"}, {"a", "c"}, {0, -1, 1}},
    {"changement: la ligne prend la place", {"a", "b", "c"}, {"a", "B", "c"}, {0, 1, 2}},
    {"deux changees en une", {"a", "b", "c", "d"}, {"a", "X", "d"}, {0, 1, -1, 2}},
    {"deplacee: retiree de sa place, les autres gardees",
     {"a", "b", "c", "d"}, {"b", "c", "d", "a"}, {-1, 0, 1, 2}},
    {"tout nouveau", {"a"}, {}, {-1}},
    {"rien avant", {}, {"a"}, {}},
    {"lignes repetees", {"x", "x", "y"}, {"x", "y"}, {0, -1, 1}},
};
// clang-format on

TEST(Appariement, LignesAnciennesEtNouvelles) {
    for (const cas_appariement& c : cas_appariements) {
        SCOPED_TRACE(c.nom);
        // For "insertion au milieu", a stays at 0 while b and c move down one to 2 and 3 past the
        // inserted x; for "lignes repetees" the first x pairs with x and the second is dropped.
        EXPECT_EQ(apparie_lignes(c.anciennes, c.nouvelles), c.attendu);
    }
}

// A middle too large for the table is one change: its lines taken in order, still in bounded
// time and memory.
TEST(Appariement, GrandMilieu) {
    // 3000 old and 3000 new lines with nothing in common, then one shared last line: the middle
    // between the common ends is 3000 by 3000, the size this test treats as too large for the
    // table.
    std::vector<std::string> anciennes, nouvelles;
    for (int i = 0; i < 3000; i++) {
        anciennes.push_back("a" + std::to_string(i));
        nouvelles.push_back("n" + std::to_string(i));
    }
    anciennes.push_back("fin");
    nouvelles.push_back("fin");
    std::vector<int> r = apparie_lignes(anciennes, nouvelles);
    // Paired one to one in order, as a single change: old line i goes to new line i, from the
    // first to the 2999th.
    EXPECT_EQ(r[0], 0);
    EXPECT_EQ(r[2999], 2999);
    // The shared fin line, after the middle, keeps its place at 3000 on both sides.
    EXPECT_EQ(r[3000], 3000);
}

} // namespace
