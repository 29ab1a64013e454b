// quorvel-asm run as a user runs it: its options, exit statuses, streams and files.
#include "assembleur.h"
#include "commande.h"
#include "outils.h"
#include "sortie.h"

#include <gtest/gtest.h>

namespace {

// The line that follows every usage error on standard error; rows with code 2 append it to their
// message.
const char* const AIDE = "Pour l'aide: quorvel-asm --help\n";

// One run: what is written before it, the arguments, and the exit status, both streams and the
// whole folder expected afterwards; fichiers also lists the files whose content is then checked.
struct cas_commande {
    const char* nom;
    const char* source; // written to prog.s; nullptr: no source file
    const char* ancien; // p.bin before the run; nullptr: none
    std::vector<std::string> arguments;
    int code;
    std::string erreurs;
    std::string sortie;
    std::vector<std::string> fichiers; // the whole folder afterwards, sorted
};

const std::string ERREURS_FOO = "prog.s:1: mnemonique inconnu: FOO\n"
                                "prog.s:3: operande du mode immediat hors limites: 300 (de -128 "
                                "a 255)\n";

const cas_commande CAS[] = {
    {"succes", "NOP", nullptr, {"prog.s", "-o", "p.bin"}, 0, "", "", {"p.bin", "prog.s"}},
    {"nom par defaut", "NOP", nullptr, {"prog.s"}, 0, "", "", {"prog.bin", "prog.s"}},
    {"remplace l'ancien fichier",
     "NOP",
     "ancien",
     {"prog.s", "-o", "p.bin"},
     0,
     "",
     "",
     {"p.bin", "prog.s"}},
    {"options avant la source",
     "NOP",
     nullptr,
     {"-l", "p.lst", "-o", "p.bin", "prog.s"},
     0,
     "",
     "",
     {"p.bin", "p.lst", "prog.s"}},
    {"avertissement seul",
     " ORG 1\n NOP",
     nullptr,
     {"prog.s", "-o", "p.bin"},
     0,
     "prog.s: avertissement: rien n'est place a l'adresse 0, ou le programme demarre\n",
     "",
     {"p.bin", "prog.s"}},
    {"erreurs: l'ancien fichier reste",
     "FOO\nNOP\nLOADI 300",
     "ancien",
     {"prog.s", "-o", "p.bin", "-l", "p.lst"},
     1,
     ERREURS_FOO,
     "",
     {"p.bin", "prog.s"}},
    {"erreurs: rien n'est ecrit",
     "FOO\nNOP\nLOADI 300",
     nullptr,
     {"prog.s", "-o", "p.bin", "-l", "p.lst"},
     1,
     ERREURS_FOO,
     "",
     {"prog.s"}},
    {"source absente",
     nullptr,
     nullptr,
     {"absent.s", "-o", "p.bin"},
     1,
     "quorvel-asm: impossible de lire absent.s: fichier introuvable\n",
     "",
     {}},
    {"source qui est un dossier",
     nullptr,
     nullptr,
     {".", "-o", "p.bin"},
     1,
     "quorvel-asm: impossible de lire .: c'est un dossier\n",
     "",
     {}},
    {"dossier de sortie absent",
     "NOP",
     nullptr,
     {"prog.s", "-o", "absent/p.bin"},
     1,
     "quorvel-asm: impossible d'ecrire absent/p.bin: dossier introuvable\n",
     "",
     {"prog.s"}},
    {"listing impossible: le programme non plus",
     "NOP",
     "ancien",
     {"prog.s", "-o", "p.bin", "-l", "absent/p.lst"},
     1,
     "quorvel-asm: impossible d'ecrire absent/p.lst: dossier introuvable\n",
     "",
     {"p.bin", "prog.s"}},
    {"sans argument",
     "NOP",
     nullptr,
     {},
     2,
     std::string("quorvel-asm: argument obligatoire manquant: SOURCE\n") + AIDE,
     "",
     {"prog.s"}},
    {"-o sans valeur",
     "NOP",
     nullptr,
     {"prog.s", "-o"},
     2,
     std::string("quorvel-asm: valeur manquante apres -o\n") + AIDE,
     "",
     {"prog.s"}},
    {"deux sources",
     "NOP",
     nullptr,
     {"prog.s", "autre.s"},
     2,
     std::string("quorvel-asm: argument inattendu: autre.s\n") + AIDE,
     "",
     {"prog.s"}},
    {"option inconnue",
     "NOP",
     nullptr,
     {"prog.s", "-x"},
     2,
     std::string("quorvel-asm: option inconnue: -x\n") + AIDE,
     "",
     {"prog.s"}},
    {"option longue inconnue",
     "NOP",
     nullptr,
     {"--sortie=p.bin", "prog.s"},
     2,
     std::string("quorvel-asm: option inconnue: --sortie=p.bin\n") + AIDE,
     "",
     {"prog.s"}},
    {"-o deux fois: le dernier compte",
     "NOP",
     nullptr,
     {"prog.s", "-o", "a.bin", "-o", "p.bin"},
     0,
     "",
     "",
     {"p.bin", "prog.s"}},
    {"-W aucun: les avertissements se taisent",
     " ORG 1\n AND 1",
     nullptr,
     {"prog.s", "-o", "p.bin", "-W", "aucun"},
     0,
     "",
     "",
     {"p.bin", "prog.s"}},
    {"-W aucun garde les erreurs",
     "FOO\nNOP\nLOADI 300\n AND 1",
     nullptr,
     {"-Waucun", "prog.s", "-o", "p.bin"},
     1,
     ERREURS_FOO,
     "",
     {"prog.s"}},
    {"-W tous: les avertissements",
     " AND 1",
     nullptr,
     {"prog.s", "-o", "p.bin", "-W", "tous"},
     0,
     "prog.s:1: avertissement: AND 1 lit la case $0001; pour la valeur 1, ecrire ANDI 1\n",
     "",
     {"p.bin", "prog.s"}},
    {"-W deux fois: le dernier compte",
     " AND 1",
     nullptr,
     {"prog.s", "-o", "p.bin", "-W", "aucun", "-W", "tous"},
     0,
     "prog.s:1: avertissement: AND 1 lit la case $0001; pour la valeur 1, ecrire ANDI 1\n",
     "",
     {"p.bin", "prog.s"}},
    {"-W d'une autre valeur",
     "NOP",
     nullptr,
     {"prog.s", "-W", "rien"},
     2,
     std::string("quorvel-asm: -W: valeur non permise: rien (aucun ou tous)\n") + AIDE,
     "",
     {"prog.s"}},
    {"-W sans valeur",
     "NOP",
     nullptr,
     {"prog.s", "-W"},
     2,
     std::string("quorvel-asm: valeur manquante apres -W\n") + AIDE,
     "",
     {"prog.s"}},
    {"version",
     "NOP",
     nullptr,
     {"--version"},
     0,
     "",
     "quorvel-asm " QUORVEL_VERSION "\n",
     {"prog.s"}},
    {"version avant tout le reste",
     "NOP",
     nullptr,
     {"prog.s", "-x", "--version"},
     0,
     "",
     "quorvel-asm " QUORVEL_VERSION "\n",
     {"prog.s"}},
};

// Rebuilds a file's expected content by assembling the same source in this process: a name ending
// in ".lst" gets the listing, any other the program file. "p.lst" is longer than 4, so its last
// four characters are checked; a name that is just ".lst" is not taken as a listing.
std::string sortie_attendue(const std::string& source, const std::string& nom) {
    programme_asm programme = assemble(source);
    if (nom.size() > 4 && nom.substr(nom.size() - 4) == ".lst") return texte_listing(programme);
    std::vector<uint8_t> octets = fichier_programme(programme);
    return std::string(octets.begin(), octets.end());
}

TEST(LigneDeCommande, CodesFluxEtFichiers) {
    for (const cas_commande& c : CAS) {
        SCOPED_TRACE(c.nom);
        fs::path dossier = dossier_temporaire();
        // prog.s and an old p.bin are written only when the row gives them, so the folder starts
        // with exactly those files.
        if (c.source) ecrit(dossier / "prog.s", c.source);
        if (c.ancien) ecrit(dossier / "p.bin", c.ancien);

        resultat r = lance(dossier, c.arguments);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.erreurs, c.erreurs);
        EXPECT_EQ(r.sortie, c.sortie);
        // No temporary file may be left behind, whatever happened.
        EXPECT_EQ(liste(contenu_du_dossier(dossier)), liste(c.fichiers));
        // prog.s is skipped, since the test wrote it; every other listed file is read back.
        for (const std::string& nom : c.fichiers) {
            if (nom == "prog.s") continue;
            // A failed run with an old p.bin must leave it as it was: "erreurs: l'ancien fichier
            // reste" exits 1 and expects p.bin to read "ancien", while "remplace l'ancien fichier"
            // exits 0 and expects the newly assembled bytes.
            bool ancien_garde = c.code != 0 && c.ancien && nom == "p.bin";
            EXPECT_EQ(lit(dossier / nom), ancien_garde ? c.ancien : sortie_attendue(c.source, nom))
                << nom;
        }
        // Each row gets its own folder, so that no file carries over to the next row.
        fs::remove_all(dossier);
    }
}

} // namespace

// The help goes to standard output, in French, and names every option.
TEST(LigneDeCommande, Aide) {
    // One folder serves both options; it stays empty, so the help is printed even though prog.s
    // does not exist.
    fs::path dossier = dossier_temporaire();
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        resultat r = lance(dossier, {"prog.s", option});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.erreurs, "");
        // rfind from position 0 returns 0 only when the output starts with that text.
        EXPECT_EQ(r.sortie.rfind("Assemble une source en un fichier programme", 0), 0u) << r.sortie;
        for (const char* texte :
             {"Utilisation: quorvel-asm [OPTIONS] SOURCE\n", "\n  -o PROGRAMME.bin ",
              "\n  -l LISTING.txt ", "\n  -W aucun|tous ", "\n  --version ", "\n  -h,--help ",
              "entree standard"})
            EXPECT_NE(r.sortie.find(texte), std::string::npos) << texte;
        // None of these English words may appear anywhere in the help.
        for (const char* anglais : {"Usage", "Positionals", "REQUIRED", "Print", "TEXT"})
            EXPECT_EQ(r.sortie.find(anglais), std::string::npos) << anglais;
    }
    // The help writes no file, not even the default prog.bin.
    EXPECT_EQ(liste(contenu_du_dossier(dossier)), "");
    fs::remove_all(dossier);
}
