// The grading library in-process, as the page's "Verifier" calls it: text in, result as data,
// nothing left behind (the console is as it was, a second call gives the same result).
#include "console.h"
#include "notation.h"
#include "outils.h"
#include "rapports.h"
#include "textes_surs.h"

#include <gtest/gtest.h>

namespace {

TEST(Bibliotheque, NoteUneCopieSansRienChanger) {
    exercice e;
    std::vector<std::string> erreurs;
    ASSERT_TRUE(lit_exercice(lit_fichier_test(copie("cache.toml")), "cache.toml", e, erreurs));
    copie_lue juste = copie_de_texte("tient.s", lit_fichier_test(copie("tient.s")));
    copie_lue fausse = copie_de_texte("clignote.s", lit_fichier_test(copie("clignote.s")));
    ASSERT_EQ(juste.etat, COPIE_LUE);
    ASSERT_TRUE(console_active());
    resultat_copie r = note_copie(e, fausse);
    EXPECT_TRUE(console_active()) << "the console is put back as it was";
    EXPECT_EQ(r.points, 2u);
    ASSERT_EQ(r.cas.size(), 3u);
    EXPECT_FALSE(r.cas[0].reussi);
    EXPECT_TRUE(r.cas[1].reussi);
    EXPECT_EQ(note_copie(e, juste).points, 4u);
    EXPECT_EQ(texte_copie(e, note_copie(e, fausse)), texte_copie(e, r)) << "no state between calls";
    {
        console_muette deja; // closed by a host: left closed
        note_copie(e, juste);
        EXPECT_FALSE(console_active());
    }
    EXPECT_TRUE(console_active());
}

// A large file is read case by case; a [[cas]] line inside a multi-line string, or keys after
// the cases, read as the whole file says, with the same lines in the messages.
TEST(Bibliotheque, LectureCasParCas) {
    struct fichier {
        const char* nom;
        std::string texte;
        size_t cas;
        std::string erreur;
        std::vector<uint64_t> budgets = {};
        std::vector<size_t> ports = {}; // expected ports per case
        bool entier = false;            // read whole: it cannot be cut into pieces
    };
    const fichier lignes[] = {
        {"[[cas]] dans un texte",
         "[[cas]]\nnom = \"\"\"a\n[[cas]]\n\"\"\"\nattendu = {}\n[[cas]]\nnom = \"b\"\n"
         "attendu = {}\n",
         2,
         "",
         {1000000, 1000000},
         {0, 0},
         true},
        {"faute au troisieme cas",
         "titre = \"t\"\n\n[[cas]]\nnom = \"a\"\nattendu = {}\n[[cas]]\nnom = \"b\"\n"
         "attendu = {}\n[[cas]]\nnom = \"c\"\nattendu = { x = 1 }\n",
         3, "ex.toml:11: cas[3].attendu.x: cle inconnue"},
        {"sous-table d'un cas",
         "[[cas]]\nnom = \"a\"\n[cas.attendu]\nports = { C = 1 }\n"
         "[[cas]]\nnom = \"b\"\n[cas.attendu]\n",
         2,
         "",
         {1000000, 1000000},
         {1, 0}},
        {"tableau de cas, un tableau mal ferme dans un element",
         "titre = \"t\"\ncas = [ # [ { \"\n  { nom = \"a},{\", pas_max = 3, attendu = {} },"
         "\n    { nom = \"b\", jusqua = [1, [2], attendu = {} },\n]\n",
         0, "ex.toml:"},
        {"tableau de cas, textes et commentaires",
         "titre = \"t\"\ncas = [ # [ { \"\n  { nom = \"a},{\", pas_max = 3, attendu = { ports = { "
         "C = 1 } } },"
         "\n  { nom = 'b]\\', pas_max = 4, attendu = {} }, { nom = \"\"\"c\n\"}]\"\"\"\", pas_max "
         "= 5, "
         "jusqua = [1, 2], attendu = {} }, # } ]\n  { nom = '''d''''', attendu = {} }\n]\n"
         "pas_max = 9\n",
         4,
         "",
         {3, 4, 5, 9},
         {1, 0, 0, 0}},
        {"tableau de cas, faute au troisieme",
         "cas = [\n{ nom = \"a\", attendu = {} },\n{ nom = \"b\", attendu = {} },\n\n"
         "{ nom = \"c\", attendu = { x = 1 } },\n]\n",
         3, "ex.toml:5: cas[3].attendu.x: cle inconnue"},
        {"tableau de cas, un element qui n'est pas une table",
         "cas = [{ nom = \"a\", attendu = {} },\n 7]\n", 1,
         "ex.toml:2: cas[2]: une table est attendue ({ ... })"},
        {"tableau de cas sous une table",
         "[reference]\nsource = \"r.s\"\ncas = [{ nom = \"a\", attendu = {} }, 1]\n", 0,
         "ex.toml:1: cas: aucun cas ([[cas]])\nex.toml:3: reference.cas: cle inconnue"},
        {"deux cas dans un morceau ([[ cas ]])",
         "[[cas]]\nnom = \"a\"\nattendu = { ports = { C = 1 } }\n[[ cas ]]\nnom = \"b\"\n"
         "pas_max = 7\nattendu = {}\n[[cas]]\nnom = \"c\"\nattendu = {}\n",
         3,
         "",
         {1000000, 7, 1000000},
         {1, 0, 0}},
        {"syntaxe dans un cas", "[[cas]]\nnom = \"a\"\nattendu = {}\n[[cas]]\nnom = \n", 0,
         "ex.toml:5: syntaxe TOML invalide"},
    };
    for (const fichier& f : lignes) {
        SCOPED_TRACE(f.nom);
        exercice e;
        std::vector<std::string> erreurs;
        bool lu = lit_exercice(f.texte, "ex.toml", e, erreurs);
        EXPECT_EQ(lu, f.erreur.empty());
        if (f.erreur.empty()) {
            EXPECT_EQ(e.cas.size(), f.cas);
            EXPECT_EQ(e.complets.size(), f.entier ? f.cas : 0u) << "read whole or by pieces";
            // Read again when it runs, each case is the one its piece of the file holds.
            for (size_t k = 0; k < e.cas.size() && k < f.budgets.size(); ++k) {
                cas_exercice tampon;
                const cas_exercice& c = cas_de(e, k, tampon);
                EXPECT_EQ(c.nom, e.cas[k].nom) << k;
                EXPECT_EQ(c.ligne, e.cas[k].ligne) << k;
                EXPECT_EQ(c.deroulement.budget, f.budgets[k]) << k;
                EXPECT_EQ(c.attendu.ports.size(), f.ports[k]) << k;
            }
        } else {
            ASSERT_FALSE(erreurs.empty());
            std::string toutes;
            for (const std::string& erreur : erreurs) toutes += erreur + "\n";
            EXPECT_EQ(toutes.substr(0, f.erreur.size()), f.erreur);
        }
    }
}

// What a submission is, decided from its bytes alone.
TEST(Bibliotheque, CopiesDeTexte) {
    struct genre {
        const char* nom;
        std::string contenu;
        etat_copie etat;
        std::string raison;
    };
    const genre lignes[] = {
        {"vide.s", "", COPIE_ILLISIBLE, "fichier vide"},
        {"rien.asm", "; rien\n", COPIE_ILLISIBLE, "la source ne contient aucune instruction"},
        {"x.bin", std::string("\x00\x04\x00\x00", 4), COPIE_ILLISIBLE,
         "trop court pour etre un programme (4 octets)"},
        {"faute", "LAOD 3\n", COPIE_ERRONEE, ""},
        {"sans_nom", "LOADI 3\nfin: B fin\n", COPIE_LUE, ""},
    };
    for (const genre& g : lignes) {
        SCOPED_TRACE(g.nom);
        copie_lue c = copie_de_texte(g.nom, g.contenu);
        EXPECT_EQ(c.etat, g.etat);
        EXPECT_EQ(c.raison, g.raison);
    }
}

// A class whose reports run to megabytes goes out in pieces: every report, on standard output
// and in its files, is byte for byte the one the library makes whole.
TEST(Bibliotheque, GrandsRapportsEnMorceaux) {
    std::string cas = "titre = \"grand \\\"\u00e9\\\" \\t\"\n"; // escaped in each format
    for (int k = 1; k <= 3000; ++k)
        cas += "[[cas]]\nnom = \"cas " + std::to_string(k) +
               "\"\npas_max = " + std::to_string(k % 50 + 1) + "\nattendu = {}\n";
    const std::string boucle = "debut:  LOADI 1\n        B debut\n";
    const std::string arret = "debut:  LOADI 1\nfin:    B fin\n";
    dossier_temporaire d;
    d.ecrit("ex.toml", cas);
    d.ecrit("boucle.s", boucle);
    d.ecrit("arret.s", arret);
    resultat_commande r = lance_run({"--cas", "ex.toml", "boucle.s", "arret.s", "--rapport",
                                     "r.csv", "--junit", "j.xml", "--copies", "D"},
                                    "", d.chemin.string());
    ASSERT_EQ(r.statut, SORTIE_ECHECS) << r.erreurs;

    exercice e;
    std::vector<std::string> erreurs;
    ASSERT_TRUE(lit_exercice(cas, "ex.toml", e, erreurs));
    resultat_copie b = note_copie(e, copie_de_texte("boucle.s", boucle));
    resultat_copie a = note_copie(e, copie_de_texte("arret.s", arret));
    ASSERT_GT(texte_copie(e, b).size(), 4 * PUITS_MORCEAU) << "the report spans many pieces";
    // Compared whole, shown only by their sizes: each runs to hundreds of kilobytes.
    const std::pair<std::string, std::string> rapports[] = {
        {r.sortie, texte_debut(e) + texte_copie(e, b) + texte_copie(e, a) + texte_fin(0, 2)},
        {d.lit("r.csv"), csv_debut(e) + csv_copie(e, b) + csv_copie(e, a)},
        {d.lit("j.xml"), junit_debut(e, 2, echecs_copie(b) + echecs_copie(a)) + junit_copie(e, b) +
                             junit_copie(e, a) + junit_fin()},
        {d.lit("D/boucle.s.txt"), texte_eleve(e, b)},
        {d.lit("D/arret.s.txt"), texte_eleve(e, a)},
    };
    for (const auto& [ecrit, attendu] : rapports)
        EXPECT_TRUE(ecrit == attendu) << ecrit.size() << " bytes written, " << attendu.size()
                                      << " expected; from: " << attendu.substr(0, 40);
    // The platforms' results, for one submission.
    r = lance_run(
        {"--cas", "ex.toml", "boucle.s", "--gradescope", "g.json", "--prairielearn", "p.json"}, "",
        d.chemin.string());
    ASSERT_EQ(r.statut, SORTIE_ECHECS) << r.erreurs;
    EXPECT_TRUE(d.lit("g.json") == json_gradescope(e, b)) << d.lit("g.json").size();
    EXPECT_TRUE(d.lit("p.json") == json_prairielearn(e, b)) << d.lit("p.json").size();
    // The student's report, escaped piece by piece, is the report escaped whole.
    EXPECT_NE(d.lit("g.json").find("\"output\": " + chaine_json(texte_eleve(e, b)) + ", "),
              std::string::npos);
    EXPECT_EQ(lignes_de(relit("objet", d.lit("g.json")))[0], ".cles=score,output,tests");
    EXPECT_EQ(lignes_de(relit("objet", d.lit("p.json")))[0],
              ".cles=gradable,score,message,output,tests");
    // 50 budgets, 50 texts of failure, however many cases share them.
    EXPECT_EQ(b.explications.size(), 50u);
    EXPECT_EQ(lignes_du_cas(b, 0), lignes_du_cas(b, 50));
    EXPECT_NE(lignes_du_cas(b, 0), lignes_du_cas(b, 1));
}

} // namespace
