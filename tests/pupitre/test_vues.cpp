// The panel's views as the window shows them, after sequences of commands: every text read here is
// one that the window copies into a widget, computed with no display at all.
#include <gtest/gtest.h>

#include "outils_pupitre.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Selects which piece of the panel's state `lu` reads for one expectation; the index means
// something only for the parts whose comment names it, and the others are given 0.
enum partie {
    REGISTRE,  // index: texte_registre
    DESA,      // index: line
    MARQUE,    // index: line; "pc", "point", "pc+point" or ""
    DUMP,      // index: line
    POSITION,  // the dump's first address, in decimal
    ECRITE,    // the written cell's line, -1 for none
    PORT,      // index: port; its value text
    VITESSE,   // instructions per second
    EXECUTION, // "1" in run mode
    DEMANDE,   // the pending request's text
    TITRE,     // the pending request's title
    LIGNE,     // a console line written by the sequence
};

// One expectation of a sequence: the part to read, its index there, and the exact text `lu` must
// return. For LIGNE the text is both the console line searched for and the value expected.
struct attendu {
    partie p;
    int index;
    std::string texte;
};

// A byte written into memory after the fill with `fond` and before any command, so cells override
// the background.
struct cellule {
    uint16_t adresse;
    uint8_t valeur;
};

// A self-contained scenario run on a fresh panel: fill memory, write the cells, refresh the views,
// pass the commands in order, then check every expectation.
struct sequence {
    const char* nom;
    // The rows use 0xFF and 0x7C: with 0x7C each disassembly line advances one address ("0 NOP",
    // "1 NOP"), while with 0xFF lines go 0, 3, 6 and read "NOP -1,X".
    uint8_t fond; // every cell, before the cells below
    std::vector<cellule> cellules;
    std::vector<commande> commandes;
    std::vector<attendu> attendus;
};

// The cancel answer to a pending request: a COMMANDE_REPONSE with `annulee` set, used after Ctrl+B
// and after the file choice.
commande annule() {
    commande c(COMMANDE_REPONSE);
    c.annulee = true;
    return c;
}

// The eight byte columns of a dump line over untouched 0xFF memory, each a space and two hex
// digits, appended after the address column as in "   0" + FF8.
const std::string FF8 = " ff ff ff ff ff ff ff ff";

// Folds the line's two flags into one comparable string: both give "pc+point", neither gives the
// empty string.
std::string marque(const ligne_desassemblage& l) {
    if (l.pc && l.point) return "pc+point";
    return l.pc ? "pc" : l.point ? "point" : "";
}

std::string lu(const pupitre& p, const lignes_console& console, const attendu& a) {
    const vue_pupitre& v = p.vue();
    switch (a.p) {
    case REGISTRE: return v.registres.textes[a.index];
    // The text starts with a marker column seen in the rows: "->" for PC, "*" for a breakpoint,
    // "*>" for both, blanks for neither.
    case DESA: return v.desassemblage.lignes[a.index].texte;
    case MARQUE: return marque(v.desassemblage.lignes[a.index]);
    case DUMP: return v.dump.lignes[a.index];
    // Decimal, and rounded down to a multiple of 8: asking for 21 gives 16, going to $1000 gives
    // 4096.
    case POSITION: return std::to_string(v.dump.position);
    case ECRITE: return std::to_string(v.dump.ligne_ecrite);
    case PORT: return v.ports[a.index].valeur;
    case VITESSE: return std::to_string(v.vitesse);
    case EXECUTION: return v.execution ? "1" : "0";
    case DEMANDE: return p.demande().texte;
    case TITRE: return p.demande().titre;
    // Console lines have no index: `contient` searches every line recorded since `console` was
    // built, and the expected text is returned on success so a failure prints the line that was
    // missing.
    case LIGNE: return console.contient(a.texte) ? a.texte : "(no such line)";
    }
    // Reached only for a value outside the enum; the empty string then fails any expectation whose
    // text is not empty.
    return "";
}

// clang-format off
const sequence sequences[] = {
    {"depart", 0xFF, {}, {},
     {{REGISTRE, TEXTE_A_HEX, " 0"}, {REGISTRE, TEXTE_A_BIN, "00000000"}, {REGISTRE, TEXTE_A_DEC, "0"},
      {REGISTRE, TEXTE_TMPA_HEX, " 0"}, {REGISTRE, TEXTE_CCR_BIN, "00000000"},
      {REGISTRE, TEXTE_X_HEX, "      0"}, {REGISTRE, TEXTE_X_DEC, "    0"},
      {REGISTRE, TEXTE_PC_HEX, "      0"}, {REGISTRE, TEXTE_PC_DEC, "    0"},
      {DESA, 0, "-> 0 NOP -1,X"}, {MARQUE, 0, "pc"}, {DESA, 1, "   3 NOP -1,X"},
      {DESA, 11, "   21 NOP -1,X"}, {MARQUE, 11, ""},
      {DUMP, 0, "   0" + FF8}, {DUMP, 11, "  58" + FF8}, {POSITION, 0, "0"}, {ECRITE, 0, "-1"}}},
    {"un pas sur des NOP", 0x7C, {}, {commande(COMMANDE_PAS)},
     {{REGISTRE, TEXTE_PC_HEX, "      1"}, {REGISTRE, TEXTE_PC_DEC, "    1"},
      {DESA, 0, "   0 NOP"}, {DESA, 1, "-> 1 NOP"}, {MARQUE, 1, "pc"}, {LIGNE, 0, "31 NOP"}}},
    {"le pas qui ecrit: sa ligne du dump marquee", 0xFF,
     {{0, 0x06}, {1, 0x00}, {2, 0x10}}, // STORE $0010 (direct)
     {commande(COMMANDE_PAS)},
     {{DESA, 0, "   0 STORE 16"}, {DUMP, 2, "  10  0 ff ff ff ff ff ff ff"}, {ECRITE, 0, "2"}}},
    {"remplissage qui passe $FFFF", 0xFF, {}, {remplit("$FFFF", "$1AB", "2")},
     {{DUMP, 0, "   0 ab ff ff ff ff ff ff ff"}}},
    {"remplissage de 0 octet", 0xFF, {}, {remplit("$10", "1", "0")}, {{DUMP, 2, "  10" + FF8}}},
    {"la derniere page et son dernier octet", 0xFF, {}, {remplit("$FFFF", "$AB", "1"),
      commande(COMMANDE_DUMP_POSITION, 65535), commande(COMMANDE_DUMP_BAS)},
     {{POSITION, 0, "65440"}, {DUMP, 11, "fff8 ff ff ff ff ff ff ff ab"}}},
    {"dump vers le bas", 0xFF, {}, {commande(COMMANDE_DUMP_BAS)},
     {{POSITION, 0, "8"}, {DUMP, 0, "   8" + FF8}}},
    {"dump vers le haut depuis 0", 0xFF, {}, {commande(COMMANDE_DUMP_HAUT)}, {{POSITION, 0, "0"}}},
    {"le curseur arrondi a la ligne", 0xFF, {}, {commande(COMMANDE_DUMP_POSITION, 21)},
     {{POSITION, 0, "16"}, {DUMP, 0, "  10" + FF8}}},
    {"la ligne a $10", 0xFF,
     {{0x10, 0x01}, {0x11, 0x23}, {0x12, 0x45}, {0x13, 0x67}, {0x14, 0x89}, {0x15, 0xAB},
      {0x16, 0xCD}, {0x17, 0xEF}},
     {commande(COMMANDE_DUMP_POSITION, 0)}, {{DUMP, 2, "  10  1 23 45 67 89 ab cd ef"}}},
    {"point d'arret sur PC", 0xFF, {}, {commande(COMMANDE_POINT_PC)},
     {{DESA, 0, "*> 0 NOP -1,X"}, {MARQUE, 0, "pc+point"}}},
    {"clic sur la troisieme ligne", 0xFF, {}, {commande(COMMANDE_CLIC_DESA, 2)},
     {{DESA, 2, "*  6 NOP -1,X"}, {MARQUE, 2, "point"}}},
    {"deux clics: plus de point", 0xFF, {},
     {commande(COMMANDE_CLIC_DESA, 2), commande(COMMANDE_CLIC_DESA, 2)},
     {{DESA, 2, "   6 NOP -1,X"}, {MARQUE, 2, ""}}},
    {"tout effacer", 0xFF, {}, {commande(COMMANDE_POINT_PC), commande(COMMANDE_EFFACE_POINTS)},
     {{DESA, 0, "-> 0 NOP -1,X"}, {LIGNE, 0, "points d'arret effaces: $0000"}}},
    {"tout effacer sans point", 0xFF, {}, {commande(COMMANDE_EFFACE_POINTS)},
     {{LIGNE, 0, "points d'arret effaces: aucun"}}},
    {"Ctrl+B: la question", 0xFF, {}, {commande(COMMANDE_DEMANDE_POINT)},
     {{DEMANDE, 0, "Point d'arret a poser ou a retirer, adresse (12, $c, 0xc) ou etiquette :"}}},
    {"Ctrl+B: la reponse $6", 0xFF, {}, {commande(COMMANDE_DEMANDE_POINT), reponse(" $6 ")},
     {{DESA, 2, "*  6 NOP -1,X"}, {DEMANDE, 0, ""}}},
    {"Ctrl+B annule", 0xFF, {}, {commande(COMMANDE_DEMANDE_POINT), annule()},
     {{DESA, 0, "-> 0 NOP -1,X"}, {DEMANDE, 0, ""}}},
    {"Ctrl+B: une etiquette inconnue", 0xFF, {}, {commande(COMMANDE_DEMANDE_POINT), reponse("fin")},
     {{DEMANDE, 0, "point d'arret: \"fin\" n'est ni une adresse ni une etiquette du programme"},
      {LIGNE, 0, "point d'arret: \"fin\" n'est ni une adresse ni une etiquette du programme"}}},
    {"Ctrl+G: la question et son titre", 0xFF, {}, {commande(COMMANDE_DEMANDE_ALLER)},
     {{TITRE, 0, "Aller a"},
      {DEMANDE, 0, "Adresse a montrer dans le dump ($hexa, decimal ou etiquette) :"}}},
    // The pass's ports react after the dump was drawn: $1000 is shown as it was.
    {"aller a $1000", 0xFF, {}, {commande(COMMANDE_ALLER, std::string("$1000"))},
     {{POSITION, 0, "4096"}, {DUMP, 0, "1000" + FF8}}},
    {"aller a un nombre mal ecrit", 0xFF, {}, {commande(COMMANDE_ALLER, std::string("$12G"))},
     {{DEMANDE, 0, "aller a: nombre mal ecrit: $12G"}, {POSITION, 0, "0"}}},
    {"le bouton du haut du desassemblage", 0xFF, {}, {commande(COMMANDE_DESA_HAUT)},
     {{LIGNE, 0, "a refaire"}, {DESA, 0, "-> 0 NOP -1,X"}}},
    {"desassemblage en avant", 0x7C, {},
     {commande(COMMANDE_PAS), commande(COMMANDE_PAS), commande(COMMANDE_PAS),
      commande(COMMANDE_DESA_BAS)},
     {{DESA, 0, "   1 NOP"}, {DESA, 2, "-> 3 NOP"}}},
    {"desassemblage en avant, PC en tete: il reste", 0x7C, {}, {commande(COMMANDE_DESA_BAS)},
     {{DESA, 0, "-> 0 NOP"}}},
    {"retour sans historique", 0xFF, {}, {commande(COMMANDE_RETOUR)},
     {{LIGNE, 0, "retour arriere: rien a defaire"}}},
    {"un pas puis retour", 0x7C, {}, {commande(COMMANDE_PAS), commande(COMMANDE_RETOUR)},
     {{REGISTRE, TEXTE_PC_HEX, "      0"}, {LIGNE, 0, "retour arriere: encore 0 pas"}}},
    {"reset", 0x7C, {}, {commande(COMMANDE_PAS), commande(COMMANDE_PAS), commande(COMMANDE_RESET)},
     {{REGISTRE, TEXTE_PC_HEX, "      0"}, {DESA, 0, "-> 0 NOP"}}},
    {"un bit d'entree de B", 0xFF, {}, {commande(COMMANDE_BIT_PORT, 1, 0)},
     {{PORT, 1, "00000001"}, {PORT, 2, "11111111"}, {PORT, 0, "11111000"}}},
    {"un bit de sortie de C ne bouge pas", 0xFF, {}, {commande(COMMANDE_BIT_PORT, 2, 0)},
     {{PORT, 2, "11111111"}}},
    {"la vitesse", 0xFF, {}, {commande(COMMANDE_VITESSE, 20)}, {{VITESSE, 0, "20"}}},
    {"marche: pas de pas dans sa passe", 0x7C, {}, {commande(COMMANDE_EXECUTE)},
     {{EXECUTION, 0, "1"}, {REGISTRE, TEXTE_PC_HEX, "      0"}}},
    {"Quitter en marche: le pas d'abord", 0x7C, {},
     {commande(COMMANDE_EXECUTE), commande(COMMANDE_QUITTE)},
     {{REGISTRE, TEXTE_PC_HEX, "      1"}}},
    {"arret sur un point", 0x7C, {},
     {commande(COMMANDE_CLIC_DESA, 1), commande(COMMANDE_EXECUTE), commande(COMMANDE_AUCUNE)},
     {{EXECUTION, 0, "0"}, {LIGNE, 0, "point d'arret en $0001"}}},
    {"le choix du fichier", 0xFF, {}, {commande(COMMANDE_OUVRE, 1)},
     {{TITRE, 0, "Choisissez un fichier binaire"}}},
    {"le choix du fichier annule", 0xFF, {}, {commande(COMMANDE_OUVRE, 1), annule()},
     {{LIGNE, 0, "chargement abandonne ..."}, {DEMANDE, 0, ""}}},
    {"recharger sans programme", 0xFF, {}, {commande(COMMANDE_RECHARGE)},
     {{LIGNE, 0, "rechargement: aucun programme n'a ete ouvert"}}},
    {"une source, la vue de la source coupee", 0xFF, {},
     {source("debut:  LOADI 5\n        B debut\n"), commande(COMMANDE_VUE_SOURCE, -1)},
     {{DESA, 0, "-> 0 LOADI 5"}, {DESA, 1, "   2 B -2"}, {LIGNE, 0, "depart: 0"},
      {LIGNE, 0, "assemblage de \"prog.s\""}}},
    {"une source", 0xFF, {}, {source("debut:  LOADI 5\n        B debut\n")},
     {{DESA, 0, "-> 0 debut: LOADI 5"}, {DESA, 1, "   2 B debut"}}},
    {"des octets trop courts", 0xFF, {}, {octets({0, 1})},
     {{DEMANDE, 0, "Erreur: fichier corrompu\nou fichier binaire non attendu.\n"
                   "fichier vide ou trop court"}}},
    // The start-up $FF of the value registers lights every output until a program is loaded.
    {"un chargement eteint les ports", 0xFF, {},
     {commande(COMMANDE_DESA_HAUT), octets({0, 6, 0, 0, 0x7C, 0x7C})},
     {{PORT, 0, "00000000"}, {PORT, 1, "00000000"}, {PORT, 2, "00000000"},
      {DESA, 0, "-> 0 NOP"}, {LIGNE, 0, "depart: 0"}}},
    {"avant le chargement, les sorties allumees", 0xFF, {}, {commande(COMMANDE_DESA_HAUT)},
     {{PORT, 0, "11111000"}, {PORT, 2, "11111111"}}},
};
// clang-format on

TEST(Vues, SequencesDeCommandes) {
    // Each row starts from a new panel so no state leaks between sequences; SCOPED_TRACE puts the
    // row's name in every failure.
    for (const sequence& s : sequences) {
        SCOPED_TRACE(s.nom);
        auto p = nouveau_pupitre();
        // Fills all 64 KiB with the background before the cells, so a cell always wins over
        // `fond`.
        p->session.memoire.efface(s.fond);
        for (const cellule& c : s.cellules) p->session.memoire.write_byte(c.adresse, c.valeur);
        // Built before the refreshes so the trace lines they write are recorded too, as
        // LignesDeTraceDuDesassemblage shows.
        lignes_console console;
        // Builds the disassembly and the dump at address 0 before any command, the state the
        // "depart" row checks.
        p->rafraichit_desassemble();
        p->rafraichit_dump(0);
        // Each command is one pass; a command that asks a question leaves its request pending,
        // which DEMANDE and TITRE then read, and a later answer or cancel finishes it.
        for (const commande& c : s.commandes) passe(*p, c);
        // The trace names only the row, so the message adds the part number and index of the
        // failing check.
        for (const attendu& a : s.attendus)
            EXPECT_EQ(lu(*p, console, a), a.texte) << "part " << a.p << ", " << a.index;
    }
}

// Register values to set and the texts expected: A in hex padded to 2, X and PC in hex padded to 7
// and decimal padded to 5, A in binary on 8 digits and in decimal without padding.
struct valeurs_registres {
    const char* nom;
    uint8_t a;
    uint16_t x, pc;
    const char *a_hex, *a_dec, *a_bin, *x_hex, *x_dec, *pc_hex, *pc_dec;
};

// clang-format off
const valeurs_registres registres[] = {
    {"petits",   5,   0x1234, 0,      " 5", "5",   "00000101", "   1234", " 4660", "      0", "    0"},
    {"grands",   200, 0xFFFF, 0xABCD, "c8", "200", "11001000", "   ffff", "65535", "   abcd", "43981"},
};
// clang-format on

TEST(Vues, TextesDesRegistres) {
    // Only the setters and rafraichit_registres run, so only the register texts are rebuilt;
    // 0xABCD shows as "   abcd" and "43981".
    for (const valeurs_registres& r : registres) {
        SCOPED_TRACE(r.nom);
        auto p = nouveau_pupitre();
        p->session.inter.set_A_value(r.a);
        p->session.inter.set_X_value(r.x);
        p->session.inter.set_PC_value(r.pc);
        p->rafraichit_registres();
        // Indexed by the TEXTE_* constants, the same ones REGISTRE rows use.
        const std::string* t = p->vue().registres.textes;
        EXPECT_EQ(t[TEXTE_A_HEX], r.a_hex);
        EXPECT_EQ(t[TEXTE_A_DEC], r.a_dec);
        EXPECT_EQ(t[TEXTE_A_BIN], r.a_bin);
        EXPECT_EQ(t[TEXTE_X_HEX], r.x_hex);
        EXPECT_EQ(t[TEXTE_X_DEC], r.x_dec);
        EXPECT_EQ(t[TEXTE_PC_HEX], r.pc_hex);
        EXPECT_EQ(t[TEXTE_PC_DEC], r.pc_dec);
    }
}

// Texts typed into the A, X and PC fields, and the register values expected after charge_registres
// reads them back as hexadecimal.
struct saisie {
    const char* nom;
    const char *a, *x, *pc;
    uint8_t a_lu;
    uint16_t x_lu, pc_lu;
};

// A field with no hexadecimal number leaves its register as it was ($11, $2222, $3333).
const saisie saisies[] = {
    {"trop large: les bits du haut perdus", "1ff", "12345", "  12", 0xFF, 0x2345, 0x12},
    {"vides", "", "", "", 0x11, 0x2222, 0x3333},
    {"pas un nombre", "zz", "-", "g1", 0x11, 0x2222, 0x3333},
};

TEST(Vues, ChampsDesRegistresRelus) {
    // Worked row: "1ff" keeps its low 8 bits for A (0xFF), "12345" its low 16 for X (0x2345), and
    // "  12" with leading spaces reads as 0x12.
    for (const saisie& s : saisies) {
        SCOPED_TRACE(s.nom);
        auto p = nouveau_pupitre();
        // Distinct starting values, so rows whose fields hold no number can show each register
        // left untouched.
        p->session.inter.set_A_value(0x11);
        p->session.inter.set_X_value(0x2222);
        p->session.inter.set_PC_value(0x3333);
        saisies_registres champs;
        champs.lues = true;
        champs.a = s.a;
        champs.x = s.x;
        champs.pc = s.pc;
        p->charge_registres(champs);
        EXPECT_EQ(p->session.inter.A_value(), s.a_lu);
        EXPECT_EQ(p->session.inter.X_value(), s.x_lu);
        EXPECT_EQ(p->session.inter.PC_value(), s.pc_lu);
    }
}

// A pass that waits for an answer holds the rest of its order: run mode's step comes after the
// dialog, as it did when the window's dialog was modal inside the pass.
TEST(Demandes, LaPasseReprendApresLaReponse) {
    auto p = nouveau_pupitre();
    // A 0x7C background makes each step a one-byte NOP, as in the "un pas sur des NOP" row.
    p->session.memoire.efface(0x7C);
    lignes_console console;
    // Enters run mode; as the "marche" row shows, this pass itself takes no step.
    passe(*p, commande(COMMANDE_EXECUTE));
    // Ctrl+G during run mode stops its pass at the question and returns PASSE_DEMANDE, with the
    // run-mode step already counted.
    EXPECT_EQ(passe(*p, commande(COMMANDE_DEMANDE_ALLER)), PASSE_DEMANDE);
    EXPECT_EQ(p->session.compteur_pas, 1u) << "the step comes before test 12 (Ctrl+G)";
    // While a request is pending a new command is held, not run: the pass still reports
    // PASSE_DEMANDE and no step is added.
    EXPECT_EQ(passe(*p, commande(COMMANDE_PAS)), PASSE_DEMANDE) << "another command must wait";
    EXPECT_EQ(p->session.compteur_pas, 1u);
    // The answer finishes the held pass: the dump moves to $40 = 64, already a multiple of 8 so
    // not rounded.
    EXPECT_EQ(passe(*p, reponse("$40")), PASSE_FAITE);
    EXPECT_EQ(p->vue().dump.position, 0x40);
    EXPECT_EQ(p->session.compteur_pas, 1u) << "the answer ends the same pass";
}

// The disassembly's trace lines come from the view, once per instruction looked at.
TEST(Vues, LignesDeTraceDuDesassemblage) {
    // No memory fill here: the new panel's own memory is disassembled.
    auto p = nouveau_pupitre();
    lignes_console console;
    p->rafraichit_desassemble();
    // Thirteen lines: one for the instruction searched for, then one for each of the twelve lines
    // shown (indices 0 to 11 in the "depart" row).
    ASSERT_EQ(console.lignes.size(), 13u) << "one searched, then twelve";
    for (const std::string& l : console.lignes) EXPECT_EQ(l, "31 NOP -1,X");
}

TEST(Vues, LigneDeDumpCourte) {
    // Unwritten bytes read as 0xFF, as the "ff" columns of the expected text show.
    mem_64k m;
    m.write_byte(0x20, 0x5);
    m.write_byte(0x0, 0x7);
    // Three bytes from $20: the 5 written above prints as "  5", a single digit padded to two.
    EXPECT_EQ(ligne_dump(m, 0x20, 3), "  20  5 ff ff");
    // From $FFFF the second byte read is address 0, so the 7 written at $0000 appears.
    EXPECT_EQ(ligne_dump(m, 0xFFFF, 2), "ffff ff  7") << "wraps to $0000";
}

} // namespace
