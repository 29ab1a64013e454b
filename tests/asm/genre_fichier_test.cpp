// What a file is, decided in one place for the runner, the grader and the window: its name when
// the name says it, else its content.
#include "programme_source.h"

#include <gtest/gtest.h>

namespace {

TEST(GenreFichier, NomPuisContenu) {
    const std::string texte = "LOADI 3\n";
    const std::string binaire("\x00\x06\x00\x00\x01\x03", 6);
    struct genre {
        const char* chemin;
        std::string contenu;
        genre_fichier attendu;
    };
    const genre lignes[] = {
        {"a.s", binaire, GENRE_SOURCE},       {"a.S", binaire, GENRE_SOURCE},
        {"a.asm", binaire, GENRE_SOURCE},     {"a.bin", texte, GENRE_PROGRAMME},
        {"etudiant", texte, GENRE_SOURCE},    {"etudiant", binaire, GENRE_PROGRAMME},
        {"-", texte, GENRE_SOURCE},           {"-", binaire, GENRE_PROGRAMME},
        {"a.txt", "", GENRE_PROGRAMME},       {"a.ASM", "\xe9t\xe9\n", GENRE_SOURCE},
        {"dossier.s/x", texte, GENRE_SOURCE},
    };
    for (const genre& g : lignes) {
        SCOPED_TRACE(g.chemin);
        EXPECT_EQ(genre_de_fichier(g.chemin, g.contenu), g.attendu);
    }
}

} // namespace
