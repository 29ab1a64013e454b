// Submissions as they arrive: whatever a platform or a student hands in is graded or scores 0
// with its reason, never stops the others, and no report destroys an input or breaks its format.
#include "outils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace {

// Thin wrapper over `ecrit` for rows whose content is raw bytes; those rows build the string with
// an explicit length so embedded zero bytes are kept.
std::string ecrit_octets(const dossier_temporaire& d, const std::string& nom,
                         const std::string& octets) {
    return d.ecrit(nom, octets);
}

// One row: `prepare` puts the submission in the temporary folder, `copies` are the arguments after
// the cases file, `statut` is the exit status expected, and `dans_sortie` is one whole line the
// text report must contain.
struct copie_arrivee {
    const char* nom;
    std::function<void(const dossier_temporaire&)> prepare;
    std::vector<std::string> copies; // after "--cas somme.toml"
    int statut;
    std::string dans_sortie; // a line of the text report
};

// Each row: one submission beside a correct one, unless the row is about the batch itself.
TEST(Arrivee, ChaqueCopieNoteeOuAZeroAvecSaRaison) {
    // Read once from the test files and reused by every row.
    const std::string juste = lit_fichier_test(copie("juste.s"));
    const std::string erreur = lit_fichier_test(copie("erreur.s"));
    // In these rows status 0 means every submission got full marks, 4 that some submission lost
    // points, 1 that nothing could be read. The "/dev/null" path is absolute and used as is. The
    // FIFO has no writer, so opening it for reading would block: it must be refused by its type.
    // 16 * 1024 * 1024 + 1 is one byte over the limit. A newline and an escape byte in a name come
    // out escaped as \n and \x1b, keeping the name on one line.
    const copie_arrivee lignes[] = {
        {"source renommee .asm",
         [&](auto& d) { d.ecrit("etudiant.asm", juste); },
         {"etudiant.asm"},
         0,
         "etudiant.asm: 4/4"},
        {"source sans extension, lue comme texte",
         [&](auto& d) { d.ecrit("upload", juste); },
         {"upload"},
         0,
         "upload: 4/4"},
        {".bin vide",
         [](auto& d) { d.ecrit("vide.bin", ""); },
         {"juste.s", "vide.bin"},
         4,
         "  impossible de corriger (tous les cas a 0): fichier vide"},
        {".bin de 2 octets",
         [](auto& d) { ecrit_octets(d, "court.bin", std::string("\x00\x04", 2)); },
         {"juste.s", "court.bin"},
         4,
         "  impossible de corriger (tous les cas a 0): trop court pour etre un programme (2 "
         "octets)"},
        {".s vide",
         [](auto& d) { d.ecrit("vide.s", ""); },
         {"juste.s", "vide.s"},
         4,
         "  impossible de corriger (tous les cas a 0): fichier vide"},
        {".s sans instruction",
         [](auto& d) { d.ecrit("rien.s", "; rien\n"); },
         {"juste.s", "rien.s"},
         4,
         "  impossible de corriger (tous les cas a 0): la source ne contient aucune instruction"},
        {"/dev/null",
         [](auto&) {},
         {"juste.s", "/dev/null"},
         4,
         "  impossible de corriger (tous les cas a 0): ce n'est pas un fichier ordinaire"},
        {"dossier",
         [](auto& d) { std::filesystem::create_directory(d.chemin / "rep"); },
         {"juste.s", "rep"},
         4,
         "  impossible de corriger (tous les cas a 0): c'est un dossier"},
        {"FIFO jamais ouverte",
         [](auto& d) { ::mkfifo((d.chemin / "tube").c_str(), 0600); },
         {"juste.s", "tube"},
         4,
         "  impossible de corriger (tous les cas a 0): ce n'est pas un fichier ordinaire"},
        {"plus de 16 Mio",
         [](auto& d) { d.ecrit("gros.s", std::string(16 * 1024 * 1024 + 1, ' ')); },
         {"juste.s", "gros.s"},
         4,
         "  impossible de corriger (tous les cas a 0): trop grand (plus de 16 Mio)"},
        {"aucune copie lisible",
         [](auto&) {},
         {"absente.s"},
         1,
         "  impossible de corriger (tous les cas a 0): fichier introuvable"},
        {"en-tete qui ment",
         [](auto& d) { ecrit_octets(d, "ment.bin", std::string("\x00\x40\x00\x00\xFF", 5)); },
         {"ment.bin"},
         4,
         "  l'en-tete annonce 64 octets, le fichier en a 5"},
        // Alone or not, a label a submission lacks is that submission's failure.
        {"etiquette absente d'une copie seule",
         [&](auto& d) { d.ecrit("sans_fin.s", lit_fichier_test(copie("sans_fin.s"))); },
         {"sans_fin.s"},
         4,
         "      jusqua: etiquette \"fin\" absente de la copie"},
        {"erreur de syntaxe seule qui definit l'etiquette",
         [&](auto& d) { d.ecrit("erreur.s", erreur + "fin: B fin\n"); },
         {"erreur.s"},
         4,
         "  erreurs d'assemblage (tous les cas a 0):"},
        {"retour a la ligne dans le nom",
         [&](auto& d) { d.ecrit("a\nb\x1b.s", juste); },
         {"a\nb\x1b.s"},
         0,
         "a\\nb\\x1b.s: 4/4"},
    };
    // Every row gets a fresh folder holding somme.toml and juste.s; `prepare` runs after them, so
    // a row may add files beside them or replace them.
    for (const copie_arrivee& l : lignes) {
        SCOPED_TRACE(l.nom);
        dossier_temporaire d;
        d.ecrit("somme.toml", lit_fichier_test(copie("somme.toml")));
        d.ecrit("juste.s", juste);
        l.prepare(d);
        std::vector<std::string> arguments = {"--cas", "somme.toml"};
        // The row's submissions follow "--cas somme.toml", in the order given.
        arguments.insert(arguments.end(), l.copies.begin(), l.copies.end());
        // Empty standard input, and the folder as working directory so relative names resolve
        // inside it.
        resultat_commande r = lance_run(arguments, "", d.chemin.string());
        EXPECT_EQ(r.statut, l.statut) << r.sortie << r.erreurs;
        std::vector<std::string> sortie = lignes_de(r.sortie);
        // The expected line must match a whole output line exactly, leading spaces included.
        EXPECT_NE(std::find(sortie.begin(), sortie.end(), l.dans_sortie), sortie.end()) << r.sortie;
    }
}

// Option mistakes are usage errors: status 2, the message plus the help hint on standard error,
// nothing on standard output. Standard input may be only one submission; --gradescope and
// --prairielearn take exactly one submission and report how many were given; --public takes none.
TEST(Arrivee, UnSeulTiretEtLesOptionsDesPlateformes) {
    struct usage {
        const char* nom;
        std::vector<std::string> arguments;
        std::string message;
    };
    const usage lignes[] = {
        {"deux -",
         {"--cas", "somme.toml", "-", "-"},
         "quorvel-run: l'entree standard (-) ne peut etre qu'une COPIE\n"},
        {"--gradescope et deux copies",
         {"--cas", "somme.toml", "--gradescope", "/tmp/x", "juste.s", "fausse.s"},
         "quorvel-run: --gradescope: une seule COPIE (2 donnees)\n"},
        {"--prairielearn et deux copies",
         {"--cas", "somme.toml", "--prairielearn", "/tmp/x", "juste.s", "fausse.s"},
         "quorvel-run: --prairielearn: une seule COPIE (2 donnees)\n"},
        {"--public et une copie",
         {"--cas", "somme.toml", "--public", "/tmp/x", "juste.s"},
         "quorvel-run: --public: pas de COPIE (rien n'est corrige)\n"},
    };
    for (const usage& u : lignes) {
        SCOPED_TRACE(u.nom);
        resultat_commande r = lance_run(u.arguments, "", COPIES);
        EXPECT_EQ(r.statut, 2);
        EXPECT_EQ(r.erreurs, u.message + "Essayez \"quorvel-run --help\".\n");
        EXPECT_EQ(r.sortie, "");
    }
}

// A report never replaces an input or another report: refused before anything runs.
TEST(Arrivee, LesRapportsNEcrasentRien) {
    struct conflit {
        const char* nom;
        std::vector<std::string> options;
        std::string message;
    };
    // "./copie.s" and "./x" name the same files as "copie.s" and "x" by another path, and must be
    // caught as well.
    const conflit lignes[] = {
        {"--rapport sur une copie",
         {"--rapport", "copie.s"},
         "--rapport: copie.s est une COPIE, elle serait ecrasee"},
        {"--junit sur le fichier de cas",
         {"--junit", "ex.toml"},
         "--junit: ex.toml est le fichier de cas, il serait ecrase"},
        {"--rapport et --junit au meme endroit",
         {"--rapport", "x", "--junit", "./x"},
         "--junit: ./x est deja le fichier de --rapport"},
        {"--gradescope sur une copie, par un autre chemin",
         {"--gradescope", "./copie.s"},
         "--gradescope: ./copie.s est une COPIE, elle serait ecrasee"},
        {"--copies: un fichier, pas un dossier",
         {"--copies", "ex.toml"},
         "--copies: ex.toml n'est pas un dossier"},
    };
    for (const conflit& c : lignes) {
        SCOPED_TRACE(c.nom);
        dossier_temporaire d;
        std::string source = lit_fichier_test(copie("juste.s"));
        std::string cas = lit_fichier_test(copie("somme.toml"));
        d.ecrit("copie.s", source);
        d.ecrit("ex.toml", cas);
        std::vector<std::string> arguments = {"--cas", "ex.toml"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        // The submission is always the last argument, after the row's options.
        arguments.push_back("copie.s");
        resultat_commande r = lance_run(arguments, "", d.chemin.string());
        EXPECT_EQ(r.statut, 2);
        EXPECT_EQ(r.erreurs, "quorvel-run: " + c.message + "\nEssayez \"quorvel-run --help\".\n");
        EXPECT_EQ(r.sortie, "");
        // The inputs are compared byte for byte with what was written, and no file "x" may exist,
        // which covers the --rapport x row.
        EXPECT_EQ(d.lit("copie.s"), source);
        EXPECT_EQ(d.lit("ex.toml"), cas);
        EXPECT_FALSE(std::filesystem::exists(d.chemin / "x"));
    }
}

// A reader gone from standard output ends the text report, not the files: status 1.
TEST(Arrivee, SortieFermeeFichiersEcrits) {
    dossier_temporaire d;
    // The shell closes descriptor 1 and then execs the program in its place, so any write to
    // standard output fails while the report files can still be written.
    std::string commande = std::string("exec 1>&-; exec ") + QUORVEL_RUN +
                           " --cas somme.toml --rapport " + (d.chemin / "n.csv").string() +
                           " --junit " + (d.chemin / "r.xml").string() + " juste.s fausse.s";
    resultat_commande r = lance("/bin/sh", {"-c", commande}, "", COPIES);
    EXPECT_EQ(r.statut, 1);
    // Three CSV lines: the header and one line for each of the two submissions.
    EXPECT_EQ(lignes_de(relit("csv", d.lit("n.csv"))).size(), 3u);
    // Six tests: the three cases of somme.toml (named in the CSV header of
    // RapportSurLaSortieStandard) for each of two submissions.
    EXPECT_EQ(lignes_de(relit("junit", d.lit("r.xml")))[0], "testsuites tests=6 failures=2");
}

// Latin-1 bytes, U+FFFF, quotes, newlines and tabs: JUnit stays well-formed UTF-8, the CSV never
// holds a formula, the text report never a raw control character.
TEST(Arrivee, RapportsValidesQuelsQueSoientLesNoms) {
    dossier_temporaire d;
    // A title holding quotes and a tab, and one case whose name holds U+FFFF, quotes and a
    // newline, expecting 3 on port C after memory at $30 is loaded with 1 and 2.
    d.ecrit("ex.toml", "titre = \"\\\"T\\\"\\tab\"\n[[cas]]\nnom = \"\\uFFFF \\\"q\\\"\\nl\"\n"
                       "memoire = [{ adresse = 0x30, octets = [1, 2] }]\n"
                       "attendu = { ports = { C = 3 } }\n");
    std::string juste = lit_fichier_test(copie("juste.s"));
    // A name starting with "=", which the CSV prefixes with a quote mark (see the check below).
    d.ecrit("=cmd|calc.s", juste);
    d.ecrit("caf\xe9\t.s", "\xe9t\xe9 LAOD 3\n"); // Latin-1 in the name and in the error
    // Eight binary bytes under a .s name; the expected JUnit counts them as assembly errors.
    d.ecrit("elf.s", std::string("\x7f"
                                 "ELF\x02\x01\x01\x00",
                                 8));
    resultat_commande r = lance_run({"--cas", "ex.toml", "--rapport", "n.csv", "--junit", "r.xml",
                                     "=cmd|calc.s", "caf\xe9\t.s", "elf.s"},
                                    "", d.chemin.string());
    EXPECT_EQ(r.statut, 4);
    std::string junit = relit("junit", d.lit("r.xml"));
    // One case per submission gives tests=3; in JUnit both U+FFFF and the Latin-1 byte come out as
    // the same three UTF-8 bytes, while the quotes, the tab and the newline of the names are kept.
    EXPECT_EQ(junit, "testsuites tests=3 failures=2\n"
                     "testsuite =cmd|calc.s tests=1 failures=0\n"
                     "  testcase \xef\xbf\xbd \"q\"\nl: ok\n"
                     "testsuite caf\xef\xbf\xbd\t.s tests=1 failures=1\n"
                     "  testcase \xef\xbf\xbd \"q\"\nl: failure: erreurs d'assemblage\n"
                     "testsuite elf.s tests=1 failures=1\n"
                     "  testcase \xef\xbf\xbd \"q\"\nl: failure: erreurs d'assemblage\n");
    EXPECT_EQ(lignes_de(relit("csv", d.lit("n.csv")))[1], "'=cmd|calc.s|1|1|1");
    // Every byte of the text report is a newline or at least 0x20, so the tab must appear escaped;
    // bytes from 0x80 up, like the Latin-1 one, are allowed.
    for (char c : r.sortie)
        EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << r.sortie;
    // The tab of the name shows as \t while the Latin-1 byte stays as it is.
    EXPECT_NE(r.sortie.find("caf\xe9\\t.s: 0/1"), std::string::npos) << r.sortie;
}

// --rapport - puts the CSV on standard output in place of the text report; standard input
// is a submission like another.
TEST(Arrivee, RapportSurLaSortieStandard) {
    // "-" reads its submission from standard input, fed here with fausse.s.
    resultat_commande r = lance_run({"--cas", "somme.toml", "--rapport", "-", "juste.s", "-"},
                                    lit_fichier_test(copie("fausse.s")), COPIES);
    EXPECT_EQ(r.statut, 4);
    // The cases weigh 2, 1 and 1: juste.s gets 2+1+1 = 4, and the submission read from "-", listed
    // as "'-", gets only the last case, 1 out of 4.
    EXPECT_EQ(relit("csv", r.sortie),
              "copie|points|total|petits nombres|retenue perdue|arret sur fin\n"
              "juste.s|4|4|2|1|1\n"
              "'-|1|4|0|0|1\n");
}

TEST(Arrivee, CentFautesPuisArret) {
    dossier_temporaire d;
    std::string texte;
    // Three hundred cases with only a name, enough to pass the limit on reported errors.
    for (int i = 0; i < 300; ++i) texte += "[[cas]]\nnom = \"c" + std::to_string(i) + "\"\n";
    d.ecrit("ex.toml", texte);
    resultat_commande r = lance_run({"--cas", "ex.toml", copie("juste.s")}, "", d.chemin.string());
    EXPECT_EQ(r.statut, 2);
    std::vector<std::string> lignes = lignes_de(r.erreurs);
    // One hundred error lines, then the stop line, give 101, with status 2.
    ASSERT_EQ(lignes.size(), 101u);
    EXPECT_EQ(lignes.back(), "ex.toml: trop d'erreurs, arret");
}

} // namespace
