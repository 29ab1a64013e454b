// What students get back: looping programs judged on what they hold, the student's own report
// (--copies), hidden cases, the exercise without them (--public), JUnit's points and the
// platforms' results files.
#include "outils.h"

#include <gtest/gtest.h>

namespace {

// Substring test, used where only one line of a long report is pinned. An empty morceau always
// counts as found.
bool contient(const std::string& texte, const std::string& morceau) {
    return texte.find(morceau) != std::string::npos;
}

// The arret list and tenu: a program that keeps its LEDs passes however the budget falls; one
// that flickers fails, with the last step at which the value was wrong.
TEST(Eleves, ProgrammesQuiBouclent) {
    // One submission from COPIES: the status expected, and its report lines between the title and
    // the bilan.
    struct boucle {
        const char* copie;
        int statut;
        std::string rapport;
    };
    // Status 0 when every case passes, 4 when any fails. For example, clignote.s loses the 2
    // points of "LED tenues" and keeps 1 of 3.
    const boucle lignes[] = {
        {"tient.s", 0, "tient.s: 3/3\n"},
        {"clignote.s", 4,
         "clignote.s: 1/3\n"
         "  cas \"LED tenues\" (2 points): echoue\n"
         "    departs 1 et 2:\n"
         "      port C: attendu 00000101 sur les 10 derniers pas, obtenu 00000000 au pas 98\n"},
        // Stopped on itself: holds from its stop on, but "budget" alone is not its stop.
        {"arrete.s", 4,
         "arrete.s: 2/3\n"
         "  cas \"LED a la fin\" (1 point): echoue\n"
         "    departs 1 et 2:\n"
         "      le programme devait tourner jusqu'au bout du budget; il s'est arrete sur "
         "lui-meme en $0005 apres 3 instructions\n"},
    };
    for (const boucle& b : lignes) {
        SCOPED_TRACE(b.copie);
        resultat_commande r = lance_run({"--cas", "boucle.toml", b.copie}, "", COPIES);
        EXPECT_EQ(r.statut, b.statut);
        // The whole output is pinned: the title from boucle.toml, the report, then a bilan
        // counting 1 copy only when the status is 0.
        EXPECT_EQ(r.sortie, "Garder les LED\n" + b.rapport + "bilan: " + (b.statut ? "0" : "1") +
                                " copie(s) sur 1 reussissent tous les cas\n");
    }
}

// Every stop pair in a student's words.
TEST(Eleves, ArretsEnClair) {
    // An arret value written as TOML (one string or an array), the submission run against it, and
    // the sentence expected for that pairing.
    struct paire {
        const char* arret;
        const char* copie;
        const char* phrase;
    };
    // Each pairing is a mismatch. Its numbers come from the file below: 100 instructions is
    // pas_max, and $000c is jusqua = 12.
    const paire lignes[] = {
        {"\"budget\"", "arrete.s",
         "le programme devait tourner jusqu'au bout du budget; il s'est arrete sur lui-meme en "
         "$0005 apres 3 instructions"},
        {"\"budget\"", "juste.s",
         "le programme devait tourner jusqu'au bout du budget; il a atteint l'adresse d'arret "
         "$000c apres 4 instructions"},
        {"\"boucle\"", "tient.s",
         "le programme devait s'arreter sur lui-meme (une instruction qui se branche sur "
         "elle-meme); il tournait encore au bout du budget (100 instructions)"},
        {"\"boucle\"", "juste.s",
         "le programme devait s'arreter sur lui-meme (une instruction qui se branche sur "
         "elle-meme); il a atteint l'adresse d'arret $000c apres 4 instructions"},
        {"\"adresse\"", "tient.s",
         "le programme devait atteindre son adresse d'arret; il tournait encore au bout du "
         "budget (100 instructions)"},
        {"[\"adresse\", \"budget\"]", "arrete.s",
         "le programme devait atteindre son adresse d'arret ou tourner jusqu'au bout du budget; "
         "il s'est arrete sur lui-meme en $0005 apres 3 instructions"},
    };
    for (const paire& p : lignes) {
        SCOPED_TRACE(std::string(p.arret) + " " + p.copie);
        dossier_temporaire d;
        // jusqua is given as a bare integer here, not an array. The file sits in the temporary
        // folder while the command runs in COPIES, so its full path is passed.
        d.ecrit("ex.toml", std::string("pas_max = 100\n[[cas]]\nnom = \"a\"\njusqua = 12\n"
                                       "attendu = { arret = ") +
                               p.arret + " }\n");
        resultat_commande r =
            lance_run({"--cas", (d.chemin / "ex.toml").string(), p.copie}, "", COPIES);
        EXPECT_EQ(r.statut, 4);
        // The six-space indent places the sentence under "departs 1 et 2:", as in the reports of
        // ProgrammesQuiBouclent.
        EXPECT_TRUE(contient(r.sortie, std::string("      ") + p.phrase + "\n")) << r.sortie;
    }
}

TEST(Eleves, CopiesCachesEtPublic) {
    dossier_temporaire d;
    std::string dossier = (d.chemin / "retours").string();
    // The second submission is named by a relative path with "..", which shapes its report's file
    // name.
    resultat_commande r =
        lance_run({"--cas", "cache.toml", "--copies", dossier, "arrete.s", "../copies/clignote.s"},
                  "", COPIES);
    // Status 4 because clignote.s fails a case.
    EXPECT_EQ(r.statut, 4);
    // The teacher sees the hidden case; the students never read its name.
    EXPECT_TRUE(contient(r.sortie, "cas \"secret \"x\"\" (1 point): echoue")) << r.sortie;
    std::string arrete = d.lit("retours/arrete.s.txt");
    // The student's file adds the two-start explanation after the title. Its score counts only the
    // visible cases and gives the number of hidden ones.
    EXPECT_EQ(arrete,
              "Garder les LED\n"
              "Chaque cas s'execute deux fois, depuis A = X = CCR = 0 (depart 1) et depuis\n"
              "A = $A5, X = $1234, CCR = $0F (depart 2): un chargement ne remet que PC a 0, un\n"
              "programme doit donc donner une valeur a chaque registre dont il se sert.\n"
              "arrete.s: 3/3 (cas visibles; 1 cas caches)\n");
    // Each "/" of the submission's path becomes "__" in its report's name, so
    // "../copies/clignote.s" gives "..__copies__clignote.s.txt".
    std::string clignote = d.lit("retours/..__copies__clignote.s.txt");
    EXPECT_TRUE(contient(clignote, "clignote.s: 1/3 (cas visibles; 1 cas caches)\n"));
    EXPECT_TRUE(contient(clignote, "cas \"LED tenues\" (2 points): echoue\n"));
    // Neither the hidden case's name nor its result appears anywhere in the student's file.
    EXPECT_FALSE(contient(clignote, "secret"));

    // The exercise without its hidden case, the teacher's comment on it gone too.
    r = lance_run({"--cas", "cache.toml", "--public", (d.chemin / "enonce.toml").string()}, "",
                  COPIES);
    // --public writes the given file and prints nothing.
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.sortie, "");
    std::string complet = lit_fichier_test(copie("cache.toml"));
    std::string public_ = d.lit("enonce.toml");
    // The expected public text is the full file with everything from the hidden case's comment up
    // to the next [[cas]] after "secret" cut out. This relies on cache.toml having that comment
    // before the hidden case and another case after it.
    size_t debut = complet.find("# Le cas cache");
    size_t fin = complet.find("[[cas]]", complet.find("secret"));
    EXPECT_EQ(public_, complet.substr(0, debut) + complet.substr(fin));
    // It is a case file that the grader reads, with no hidden case left.
    r = lance_run({"--cas", (d.chemin / "enonce.toml").string(), "tient.s"}, "", COPIES);
    // Graded from the public file, tient.s gets 3/3 with no mention of hidden cases.
    EXPECT_EQ(r.statut, 0);
    EXPECT_TRUE(contient(r.sortie, "tient.s: 3/3\n"));
    r = lance_run({"--cas", "cache.toml", "--public", "cache.toml"}, "", COPIES);
    // Writing the public text over the case file itself is refused with status 2, and the file
    // keeps its bytes.
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(lit_fichier_test(copie("cache.toml")), complet);
}

// relit("points", ...) reads the JUnit file back as one line per submission and one per case, with
// points over the maximum.
TEST(Eleves, JUnitPorteLesPoints) {
    dossier_temporaire d;
    std::string junit = (d.chemin / "r.xml").string();
    resultat_commande r = lance_run(
        {"--cas", "somme.toml", "--junit", junit, "juste.s", "fausse.s", "erreur.s"}, "", COPIES);
    // Status 4 since two submissions fail.
    EXPECT_EQ(r.statut, 4);
    // fausse.s keeps only "arret sur fin". erreur.s gets 0 on every case, the maximum still shown.
    EXPECT_EQ(relit("points", d.lit("r.xml")), "juste.s 4/4\n"
                                               "  petits nombres 2/2\n"
                                               "  retenue perdue 1/1\n"
                                               "  arret sur fin 1/1\n"
                                               "fausse.s 1/4\n"
                                               "  petits nombres 0/2\n"
                                               "  retenue perdue 0/1\n"
                                               "  arret sur fin 1/1\n"
                                               "erreur.s 0/4\n"
                                               "  petits nombres 0/2\n"
                                               "  retenue perdue 0/1\n"
                                               "  arret sur fin 0/1\n");
}

// Both platforms' files for each kind of submission, read back by Python's JSON parser.
TEST(Eleves, ResultatsDesPlateformes) {
    // A submission named relative to the temporary folder, its status, and lines expected in each
    // file once flattened by relit("objet"), one ".path=value" line each.
    struct plateforme {
        const char* nom;
        std::string copie;
        int statut;
        std::vector<std::string> gradescope, prairielearn;
    };
    // PrairieLearn's score is the fraction of points (2 of 4 gives 0.5), while Gradescope's is the
    // points. The hidden case is tests[1], "after_published" on Gradescope. An absent file gives
    // status 1 and gradable=false; assembly errors give gradable=false with the assembler's
    // message.
    const plateforme lignes[] = {
        {"reussie",
         "tient.s",
         0,
         {".score=4", ".tests[0].status=\"passed\"", ".tests[0].output=\"\"",
          ".tests[1].visibility=\"after_published\"", ".tests[1].name=\"secret \\\"x\\\"\""},
         {".gradable=true", ".score=1", ".message=\"4/4 points\"", ".tests[1].message=\"\"",
          ".tests[1].output=\"\"", ".tests[0].message=\"reussi\""}},
        {"echouee",
         "clignote.s",
         4,
         {".score=2", ".tests[0].status=\"failed\"", ".tests[0].score=0", ".tests[0].max_score=2",
          ".tests[0].output=\"departs 1 et 2:\\n  port C: attendu 00000101 sur les 10 derniers "
          "pas, obtenu 00000000 au pas 98\\n\""},
         {".gradable=true", ".score=0.5", ".tests[0].points=0", ".tests[0].max_points=2",
          ".tests[0].message=\"echoue\""}},
        {"sans assemblage",
         "erreur.s",
         4,
         {".score=0", ".tests[2].score=0", ".tests[0].status=\"failed\""},
         {".gradable=false", ".score=0",
          ".format_errors[0]=\"erreur.s:4: mnemonique inconnu: LAOD; vouliez-vous dire LOAD ?\"",
          ".message=\"erreurs d'assemblage\""}},
        {"illisible",
         "absente.s",
         1,
         {".score=0", ".tests[0].output=\"impossible de corriger (tous les cas a 0): fichier "
                      "introuvable\\n\""},
         {".gradable=false", ".format_errors[0]=\"fichier introuvable\""}},
        {"nom latin-1 et retour a la ligne",
         "caf\xe9\n.s",
         0,
         {".score=4"},
         {".gradable=true", ".score=1"}},
    };
    for (const plateforme& p : lignes) {
        SCOPED_TRACE(p.nom);
        dossier_temporaire d;
        // Each row gets a fresh folder with the fixtures copied in. The Latin-1 name with a
        // newline is a copy of tient.s, hence its 4 points.
        d.ecrit("cache.toml", lit_fichier_test(copie("cache.toml")));
        for (const char* f : {"tient.s", "clignote.s", "erreur.s"})
            d.ecrit(f, lit_fichier_test(copie(f)));
        d.ecrit("caf\xe9\n.s", lit_fichier_test(copie("tient.s")));
        resultat_commande r = lance_run({"--cas", "cache.toml", "--gradescope", "gs.json",
                                         "--prairielearn", "pl.json", p.copie},
                                        "", d.chemin.string());
        EXPECT_EQ(r.statut, p.statut);
        std::string gs = relit("objet", d.lit("gs.json"));
        std::string pl = relit("objet", d.lit("pl.json"));
        // The ".cles=" lines pin the keys and their order, at the top level and in each test.
        EXPECT_TRUE(contient(gs, ".cles=score,output,tests\n")) << gs;
        EXPECT_TRUE(contient(gs, ".tests[0].cles=name,score,max_score,status,output,visibility\n"));
        EXPECT_TRUE(contient(pl, ".tests[0].cles=name,points,max_points,message,output\n"));
        for (const std::string& l : p.gradescope) EXPECT_TRUE(contient(gs, l + "\n")) << gs;
        for (const std::string& l : p.prairielearn) EXPECT_TRUE(contient(pl, l + "\n")) << pl;
        // The hidden case is never in what the student reads.
        EXPECT_FALSE(contient(gs.substr(0, gs.find(".tests")), "secret"));
        EXPECT_FALSE(contient(pl.substr(0, pl.find(".tests")), "secret"));
    }
}

// Bad keys and options: the line and key, or the option, status 2, nothing written.
TEST(Eleves, EntreesRefusees) {
    // A bad line set into a one-case file under pas_max = 50, and the single error line expected.
    struct refus {
        const char* nom;
        std::string attendu; // inside a case's attendu, or a whole case line
        std::string message;
    };
    const refus lignes[] = {
        {"visible pas booleen", "visible = \"non\"\nattendu = {}",
         "ex.toml:4: cas[1].visible: true ou false est attendu"},
        {"arret vide", "attendu = { arret = [] }",
         "ex.toml:4: cas[1].attendu.arret: aucun arret dans la liste"},
        {"arret inconnu dans la liste", "attendu = { arret = [\"budget\", \"fin\"] }",
         "ex.toml:4: cas[1].attendu.arret[2]: \"fin\" inconnu (\"boucle\", \"adresse\" ou "
         "\"budget\")"},
        {"tenu nul", "attendu = { tenu = 0 }",
         "ex.toml:4: cas[1].attendu.tenu: valeur 0 hors limites (1 a 50)"},
        {"tenu negatif", "attendu = { tenu = -3 }",
         "ex.toml:4: cas[1].attendu.tenu: valeur -3 hors limites (1 a 50)"},
        {"tenu plus long que le budget", "attendu = { tenu = 51 }",
         "ex.toml:4: cas[1].attendu.tenu: valeur 51 hors limites (1 a 50)"},
    };
    for (const refus& l : lignes) {
        SCOPED_TRACE(l.nom);
        dossier_temporaire d;
        // The whole file is written fresh for each row, in its own folder.
        d.ecrit("ex.toml", "pas_max = 50\n[[cas]]\nnom = \"a\"\n" + l.attendu + "\n");
        resultat_commande r = lance_run(
            {"--cas", "ex.toml", "--rapport", "n.csv", copie("tient.s")}, "", d.chemin.string());
        EXPECT_EQ(r.statut, 2);
        // Exactly one error line, so the row's fault is reported alone.
        EXPECT_EQ(r.erreurs, l.message + "\n");
        EXPECT_EQ(r.sortie, "");
        // Status 2 leaves no report file behind.
        EXPECT_FALSE(std::filesystem::exists(d.chemin / "n.csv"));
    }
}

// The assembler's warnings close a submission's text reports, the teacher's and the student's
// (so Gradescope's output), after its failed cases or its errors, and never change its points;
// -W aucun leaves them out.
TEST(Eleves, AvertissementsSansEffetSurLaNote) {
    const std::string avertissement =
        "  avertissements de l'assembleur (sans effet sur la note):\n"
        "    masque.s:3: avertissement: AND 1 lit la case $0001; pour la valeur 1, ecrire "
        "ANDI 1\n";
    // The "bit 0" case fails while "s'arrete" passes, so the program keeps 1 of 2.
    const std::string echec = "masque.s: 1/2\n"
                              "  cas \"bit 0\" (1 point): echoue\n"
                              "    departs 1 et 2:\n"
                              "      port C: attendu 00000001, obtenu 00000000\n";
    const std::string erreurs = "masque.s: 0/2\n"
                                "  erreurs d'assemblage (tous les cas a 0):\n"
                                "    masque.s:4: mnemonique inconnu: STOR; vouliez-vous dire "
                                "STORE ?\n";
    const std::string explication =
        "Chaque cas s'execute deux fois, depuis A = X = CCR = 0 (depart 1) et depuis\n"
        "A = $A5, X = $1234, CCR = $0F (depart 2): un chargement ne remet que PC a 0, un\n"
        "programme doit donc donner une valeur a chaque registre dont il se sert.\n";
    const std::string source = "        ORG 0\n"
                               "        LOAD $30\n"
                               "        AND 1\n"
                               "        STORE $1004\n"
                               "fin:    B fin\n";
    std::string fautive = source;
    fautive.replace(fautive.find("STORE"), 5, "STOR");
    struct ligne {
        const char* nom;
        std::vector<std::string> options;
        std::string source;
        std::string copie; // the submission's lines, in both reports
        const char* score; // Gradescope's
    };
    // Each pair of rows shows the same score with and without the warning. "-W tous" gives the
    // same output as no option.
    const ligne lignes[] = {
        {"par defaut", {}, source, echec + avertissement, ".score=1"},
        {"-W tous", {"-W", "tous"}, source, echec + avertissement, ".score=1"},
        {"-W aucun", {"-W", "aucun"}, source, echec, ".score=1"},
        {"erreur, par defaut", {}, fautive, erreurs + avertissement, ".score=0"},
        {"erreur, -W aucun", {"-W", "aucun"}, fautive, erreurs, ".score=0"},
    };
    for (const ligne& l : lignes) {
        SCOPED_TRACE(l.nom);
        dossier_temporaire d;
        d.ecrit("masque.toml", "titre = \"Bit de poids faible\"\npas_max = 100\n"
                               "[[cas]]\nnom = \"s'arrete\"\nattendu = { arret = \"boucle\" }\n"
                               "[[cas]]\nnom = \"bit 0\"\nmemoire = [{ adresse = 0x30, octets "
                               "= [7] }]\nattendu = { ports = { C = 1 } }\n");
        d.ecrit("masque.s", l.source);
        // The -W options go before the other arguments.
        std::vector<std::string> arguments = l.options;
        for (const char* a :
             {"--cas", "masque.toml", "--copies", "retours", "--gradescope", "gs.json", "masque.s"})
            arguments.push_back(a);
        resultat_commande r = lance_run(arguments, "", d.chemin.string());
        EXPECT_EQ(r.statut, 4);
        EXPECT_EQ(r.sortie, "Bit de poids faible\n" + l.copie +
                                "bilan: 0 copie(s) sur 1 reussissent tous les cas\n");
        // The student's file carries the explanation of the two starts after the title; standard
        // output does not.
        EXPECT_EQ(d.lit("retours/masque.s.txt"), "Bit de poids faible\n" + explication + l.copie);
        std::string gs = relit("objet", d.lit("gs.json"));
        EXPECT_TRUE(contient(gs, std::string(l.score) + "\n")) << gs;
        // The warning appears in Gradescope's JSON exactly when it appears in the text report.
        EXPECT_EQ(contient(gs, "ecrire ANDI 1"), contient(l.copie, "ecrire ANDI 1")) << gs;
    }
}

} // namespace
