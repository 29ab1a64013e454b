// The console's host-function destination, through which a page shows the trace: whole lines,
// each with its line end, a text without line end joined to the line that completes it.
#include <gtest/gtest.h>

#include "console.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> recues;

void recoit(void*, const char* ligne, size_t longueur) {
    recues.emplace_back(ligne, longueur);
}

struct cas_console {
    const char* nom;
    void (*ecrit)();
    std::vector<std::string> attendu;
};

const cas_console cas[] = {
    {"une ligne", [] { console_ligne("a refaire"); }, {"a refaire\n"}},
    {"une ligne formatee", [] { console_lignef("depart: %d", 16); }, {"depart: 16\n"}},
    {"un texte puis sa ligne",
     [] {
         console_texte("-automemlink detecte ");
         console_lignef("avec ident memoire= %d", 7);
     },
     {"-automemlink detecte avec ident memoire= 7\n"}},
    {"deux lignes, deux appels",
     [] {
         console_ligne("c'est parti ..");
         console_ligne("");
     },
     {"c'est parti ..\n", "\n"}},
};

TEST(ConsoleFonction, LignesEntieres) {
    for (const cas_console& c : cas) {
        SCOPED_TRACE(c.nom);
        recues.clear();
        console_vers_fonction(recoit, nullptr);
        c.ecrit();
        console_vers_erreur_standard();
        EXPECT_EQ(recues, c.attendu);
    }
}

TEST(ConsoleFonction, PlusRienApresUnAutreChoix) {
    recues.clear();
    console_vers_fonction(recoit, nullptr);
    console_vers_rien();
    console_ligne("perdue");
    console_vers_erreur_standard();
    EXPECT_TRUE(recues.empty());
}

} // namespace
