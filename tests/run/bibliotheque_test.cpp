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
