// The grading library in-process, as the page's "Verifier" calls it: text in, result as data,
// nothing left behind (the console is as it was, a second call gives the same result).
#include "console.h"
#include "notation.h"
#include "outils.h"
#include "rapports.h"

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
    };
    const fichier lignes[] = {
        {"[[cas]] dans un texte",
         "[[cas]]\nnom = \"\"\"a\n[[cas]]\n\"\"\"\nattendu = {}\n[[cas]]\nnom = \"b\"\n"
         "attendu = {}\n",
         2, ""},
        {"faute au troisieme cas",
         "titre = \"t\"\n\n[[cas]]\nnom = \"a\"\nattendu = {}\n[[cas]]\nnom = \"b\"\n"
         "attendu = {}\n[[cas]]\nnom = \"c\"\nattendu = { x = 1 }\n",
         3, "ex.toml:11: cas[3].attendu.x: cle inconnue"},
        {"sous-table d'un cas",
         "[[cas]]\nnom = \"a\"\n[cas.attendu]\nports = { C = 1 }\n"
         "[[cas]]\nnom = \"b\"\n[cas.attendu]\n",
         2, ""},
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
        } else {
            ASSERT_FALSE(erreurs.empty());
            EXPECT_EQ(erreurs[0].substr(0, f.erreur.size()), f.erreur);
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

} // namespace
