// A case graded in slices (cas_en_cours, as the page's "Verifier" runs it) gives exactly the
// result of note_cas in one go: no false stop at a slice's end, inputs at their step, held values
// judged on the run's own step numbers, whatever the slice.
#include "cas_en_cours.h"
#include "console.h"
#include "notation.h"

#include <gtest/gtest.h>

namespace {

// Prepended to each copy, so the rows can name PORTB and PORTC; ORG 0 places the code from address
// 0.
const char* const ENTETE = "PORTB EQU $1002\nPORTC EQU $1004\n        ORG 0\n";

// One table row: a case file and a copy, with the first fault expected from each of the two
// starts.
struct ligne_tranche {
    const char* nom;
    const char* cas;   // the case file after its title
    const char* copie; // the source after ENTETE
    // The first line of each start's faults in one go ("": none), so that the row shows what
    // it is about.
    const char* ecart1;
    // Same as ecart1, for the second start; the last two rows show the starts can give different
    // results on the same copy.
    const char* ecart2;
};

// clang-format off
const ligne_tranche LIGNES[] = {
    {"tenu faux au dernier pas du budget",
     "pas_max = 40\n[[cas]]\nnom = \"a\"\nattendu = { ports = { C = 5 }, arret = \"budget\", tenu = 10 }\n",
     "haut:   LOADI 5\n        STORE PORTC\n        LOADI 3\n        STORE PORTC\n        B haut\n",
     "port C: attendu 00000101 sur les 10 derniers pas, obtenu 00000011 au pas 40",
     "port C: attendu 00000101 sur les 10 derniers pas, obtenu 00000011 au pas 40"},
    {"tenu faux avant la fenetre, puis boucle",
     "pas_max = 40\n[[cas]]\nnom = \"a\"\nattendu = { ports = { C = 5 }, registres = { A = 5 }, arret = \"boucle\", tenu = 30 }\n",
     "        LOADI 3\n        STORE PORTC\n        LOADI 5\n        STORE PORTC\nfin:    B fin\n",
     "", ""},
    {"tenu faux jusqu'a l'arret sur lui-meme",
     "pas_max = 40\n[[cas]]\nnom = \"a\"\nattendu = { ports = { C = 5 }, arret = \"boucle\", tenu = 3 }\n",
     "        LOADI 5\n        STORE PORTC\n        LOADI 3\n        STORE PORTC\nfin:    B fin\n",
     "port C: attendu 00000101 sur les 3 derniers pas, obtenu 00000011 au pas 5",
     "port C: attendu 00000101 sur les 3 derniers pas, obtenu 00000011 au pas 5"},
    {"entrees autour des bords de tranche",
     "pas_max = 20\n[[cas]]\nnom = \"a\"\n"
     "entrees = [{ pas = 14, port = \"B\", valeur = 0x40 }, { pas = 6, port = \"B\", valeur = 1 },"
     " { pas = 7, port = \"B\", valeur = 2 }, { pas = 7, port = \"B\", valeur = 3 }]\n"
     "attendu = { ports = { C = 0x40 }, arret = \"budget\", tenu = 20 }\n",
     "haut:   LOAD PORTB\n        STORE PORTC\n        B haut\n",
     "port C: attendu 01000000 sur les 20 derniers pas, obtenu 00000011 au pas 16",
     "port C: attendu 01000000 sur les 20 derniers pas, obtenu 00000011 au pas 16"},
    {"entree au premier et au dernier pas, valeurs a la fin",
     "pas_max = 9\n[[cas]]\nnom = \"a\"\n"
     "entrees = [{ pas = 1, port = \"B\", valeur = 7 }, { pas = 9, port = \"B\", valeur = 8 }]\n"
     "attendu = { ports = { C = 8 }, arret = \"budget\" }\n",
     "haut:   LOAD PORTB\n        STORE PORTC\n        B haut\n",
     "port C: attendu 00001000, obtenu 00000111", "port C: attendu 00001000, obtenu 00000111"},
    {"jusqua atteint, pas_max_utilises depasse",
     "pas_max = 100\n[[cas]]\nnom = \"a\"\njusqua = \"fin\"\n"
     "attendu = { registres = { A = 9 }, arret = \"adresse\", pas_max_utilises = 20 }\n",
     "        LOADI 0\nboucle: ADDI 1\n        CMPI 9\n        BNE boucle\nfin:    STORE PORTC\n"
     "        B fin\n",
     "pas: attendu au plus 20, obtenu 28", "pas: attendu au plus 20, obtenu 28"},
    {"adresse atteinte au dernier pas du budget",
     "pas_max = 2\n[[cas]]\nnom = \"a\"\njusqua = \"fin\"\n"
     "attendu = { registres = { A = 2 }, arret = \"adresse\", pas_max_utilises = 2 }\n",
     "        LOADI 1\n        LOADI 2\nfin:    B fin\n", "", ""},
    {"jusqua absente de la copie",
     "[[cas]]\nnom = \"a\"\njusqua = \"nulle_part\"\nattendu = {}\n", "fin:    B fin\n",
     "jusqua: etiquette \"nulle_part\" absente de la copie",
     "jusqua: etiquette \"nulle_part\" absente de la copie"},
    {"boucle attendue, budget obtenu",
     "pas_max = 50\n[[cas]]\nnom = \"a\"\nattendu = { arret = \"boucle\" }\n",
     "haut:   ADDI 1\n        B haut\n",
     "le programme devait s'arreter sur lui-meme (une instruction qui se branche sur elle-meme); "
     "il tournait encore au bout du budget (50 instructions)",
     "le programme devait s'arreter sur lui-meme (une instruction qui se branche sur elle-meme); "
     "il tournait encore au bout du budget (50 instructions)"},
    {"budget attendu, boucle obtenue",
     "pas_max = 50\n[[cas]]\nnom = \"a\"\nattendu = { arret = \"budget\" }\n",
     "        LOADI 1\nfin:    B fin\n",
     "le programme devait tourner jusqu'au bout du budget; il s'est arrete sur lui-meme en $0002 "
     "apres 2 instructions",
     "le programme devait tourner jusqu'au bout du budget; il s'est arrete sur lui-meme en $0002 "
     "apres 2 instructions"},
    {"sans arret demande, budget epuise",
     "pas_max = 50\n[[cas]]\nnom = \"a\"\nattendu = {}\n", "haut:   ADDI 1\n        B haut\n",
     "budget epuise apres 50 instructions: le programme ne s'arrete pas",
     "budget epuise apres 50 instructions: le programme ne s'arrete pas"},
    {"valeurs a la fin d'une course silencieuse",
     "pas_max = 99\n[[cas]]\nnom = \"a\"\n"
     "attendu = { ports = { C = 0 }, memoire = [{ adresse = 0x40, octets = [0] }], arret = \"budget\" }\n",
     "haut:   ADDI 1\n        STORE PORTC\n        STORE $40\n        B haut\n",
     "port C: attendu 00000000, obtenu 00011001", "port C: attendu 00000000, obtenu 10111110"},
    {"les deux departs different",
     "pas_max = 50\n[[cas]]\nnom = \"a\"\nattendu = { registres = { A = 1 } }\n",
     "        ADDI 1\nfin:    B fin\n", "", "A: attendu $01 (1), obtenu $a6 (166)"},
};
// clang-format on

const uint64_t TRANCHES[] = {1, 2, 7, 1000};

// Flattens a result into text, so that one string comparison covers success, every fault of each
// start numbered from 1, the tirage and the a_la_remise flag.
std::string decrit(const resultat_cas& r) {
    std::string texte = r.reussi ? "reussi\n" : "echoue\n";
    for (int d = 0; d < NB_DEPARTS; ++d)
        for (const std::string& e : r.ecarts[d]) texte += std::to_string(d + 1) + ": " + e + "\n";
    return texte + r.tirage + (r.a_la_remise ? " a la remise\n" : "");
}

// What lit returns: the exercise, its first case and the copy as read.
struct cas_lu {
    exercice e;
    cas_exercice cas; // the first, as the grading reads it again
    copie_lue copie;
};

// Each row gets a title and is read as a whole exercise; faults are reported with EXPECT so a
// value is still returned, and the caller's ASSERT stops a bad row.
cas_lu lit(const ligne_tranche& l) {
    cas_lu lu;
    std::vector<std::string> erreurs;
    std::string texte = std::string("titre = \"t\"\n") + l.cas;
    EXPECT_TRUE(lit_exercice(texte, "t.toml", lu.e, erreurs))
        << (erreurs.empty() ? "" : erreurs[0]);
    cas_exercice tampon;
    // cas_de is called only when the file gave a case; a row with none is then stopped by the
    // caller's size check.
    if (!lu.e.cas.empty()) lu.cas = cas_de(lu.e, 0, tampon);
    lu.copie = copie_de_texte("t.s", std::string(ENTETE) + l.copie);
    EXPECT_EQ(lu.copie.etat, COPIE_LUE);
    return lu;
}

TEST(Tranches, MemeResultatQuEnUneFois) {
    for (const ligne_tranche& l : LIGNES) {
        SCOPED_TRACE(l.nom);
        cas_lu lu = lit(l);
        ASSERT_EQ(lu.e.cas.size(), 1u);
        const cas_exercice& c = lu.cas;
        // The reference result: the case graded in one call, which every slice size must
        // reproduce.
        resultat_cas une_fois = notation_interne::note_cas(c, lu.copie.programme);
        const char* attendus[NB_DEPARTS] = {l.ecart1, l.ecart2};
        for (int d = 0; d < NB_DEPARTS; ++d)
            EXPECT_EQ(une_fois.ecarts[d].empty() ? "" : une_fois.ecarts[d][0], attendus[d])
                << "depart " << d + 1;
        // Sizes 1, 2 and 7 put slice ends at many points inside a run, and 1000 is past twice the
        // largest pas_max in the table (100), so it grades each of those cases in one slice.
        for (uint64_t tranche : TRANCHES) {
            SCOPED_TRACE("tranches de " + std::to_string(tranche));
            cas_en_cours en_cours(c, lu.copie.programme);
            uint64_t appels = 0;
            // avance returns true once the case is finished. A false return must follow a full
            // slice, so after k calls the step count is exactly k times the slice: with slices of
            // 7 it is 7, 14, 21.
            while (!en_cours.avance(tranche)) {
                ++appels;
                ASSERT_EQ(en_cours.pas_faits(), appels * tranche) << "a slice made its steps";
                // Stops a case that never reports its end, instead of looping for ever.
                ASSERT_LT(appels, 1000u);
            }
            EXPECT_TRUE(en_cours.fini());
            // The last call may use fewer steps than the slice, never more.
            EXPECT_LE(en_cours.pas_faits(), (appels + 1) * tranche);
            // The whole result must match the one-call grading, not just the first faults checked
            // above.
            EXPECT_EQ(decrit(en_cours.resultat()), decrit(une_fois));
        }
    }
}

// A case whose budget is far too long to run in one go stops after each slice, its steps counted
// across both starts; the console is silenced during a slice only.
TEST(Tranches, BudgetEnorme) {
    // A pas_max of 10^12 steps cannot be run in one go, so only its progress through slices is
    // checked.
    const ligne_tranche l = {"budget enorme",
                             "pas_max = 1000000000000\n[[cas]]\nnom = \"a\"\n"
                             "attendu = { arret = \"budget\" }\n",
                             "haut:   ADDI 1\n        B haut\n", "", ""};
    cas_lu lu = lit(l);
    ASSERT_EQ(lu.e.cas.size(), 1u);
    // The console must be on beforehand, so the check after each slice shows it was put back
    // rather than left as found.
    ASSERT_TRUE(console_active());
    cas_en_cours en_cours(lu.cas, lu.copie.programme);
    for (int i = 1; i <= 3; ++i) {
        // Each 100000-step slice returns false, and the count grows by exactly 100000 per call.
        EXPECT_FALSE(en_cours.avance(100000));
        EXPECT_EQ(en_cours.pas_faits(), 100000u * i);
        EXPECT_FALSE(en_cours.fini());
        EXPECT_TRUE(console_active()) << "the console is put back after each slice";
    }
}

// The second start begins within the slice in which the first one ends.
TEST(Tranches, DeuxiemeDepartDansLaMemeTranche) {
    // pas_max 10 and a program that never stops: each start uses its full 10 steps, so the case
    // takes 20 in all.
    const ligne_tranche l = {
        "deux departs", "pas_max = 10\n[[cas]]\nnom = \"a\"\nattendu = { arret = \"budget\" }\n",
        "haut:   ADDI 1\n        B haut\n", "", ""};
    cas_lu lu = lit(l);
    cas_en_cours en_cours(lu.cas, lu.copie.programme);
    // 14 steps are the first start's 10, then 4 of the second, all in one slice.
    EXPECT_FALSE(en_cours.avance(14));
    EXPECT_EQ(en_cours.pas_faits(), 14u);
    // After this call 19 steps are done, one short of the second start's end, so the case is still
    // unfinished.
    EXPECT_FALSE(en_cours.avance(5));
    // The 20th step ends the second start, so this one-step slice finishes the case.
    EXPECT_TRUE(en_cours.avance(1));
    EXPECT_EQ(en_cours.pas_faits(), 20u);
    // Running to the end of the budget is what the case expects, so it passes.
    EXPECT_TRUE(en_cours.resultat().reussi);
}

} // namespace
