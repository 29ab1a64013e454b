// Texts on their way to a person: bounded whatever their size, invisible bytes shown as \xHH,
// and the byte-order mark of a file's start dropped.
#include "textes_affichables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The limit is 200 displayed characters, then "..." when the text is longer; a two-byte é counts
// as one, so 199 a and two é (201 characters) keep a single é.
TEST(TextesAffichables, BornesEtVisibles) {
    struct cas {
        const char* nom;
        std::string texte;
        std::string attendu;
    };
    const std::string a200(200, 'a');
    // Invisible or malformed bytes, a byte-order mark inside the text among them, become lowercase
    // \xHH, and each escape weighs four characters against the limit: 198 a and \x01 would make
    // 202, so the escape is dropped whole before "...".
    const cas table[] = {
        {"short text unchanged", "mnemonique inconnu: FOO", "mnemonique inconnu: FOO"},
        {"exactly 200 characters", a200, a200},
        {"201 characters cut", a200 + "b", a200 + "..."},
        {"300,000 characters cut", std::string(300000, 'x'), std::string(200, 'x') + "..."},
        {"accents are characters, never split", std::string(199, 'a') + "\xC3\xA9\xC3\xA9",
         std::string(199, 'a') + "\xC3\xA9..."},
        {"byte-order mark in the text", "\xEF\xBB\xBFORG", "\\xef\\xbb\\xbfORG"},
        {"control characters", std::string("a\tb\nc\x01\x7F", 7), "a\\x09b\\x0ac\\x01\\x7f"},
        {"zero-width space",
         "a\xE2\x80\x8B"
         "b",
         "a\\xe2\\x80\\x8bb"},
        {"right-to-left override",
         "\xE2\x80\xAE"
         "abc",
         "\\xe2\\x80\\xaeabc"},
        {"not UTF-8", "\xFF\xC3", "\\xff\\xc3"},
        {"overlong slash", "\xC0\xAF", "\\xc0\\xaf"},
        {"an escape counts as four", std::string(198, 'a') + "\x01", std::string(198, 'a') + "..."},
        {"empty", "", ""},
    };
    for (const cas& c : table) EXPECT_EQ(texte_affichable(c.texte), c.attendu) << c.nom;
}

// Only the first n lines are kept, each with its newline, and "..." follows when more remain;
// every kept line is still bounded to 200 characters.
TEST(TextesAffichables, LignesBornees) {
    EXPECT_EQ(lignes_affichables("un\ndeux\ntrois", 3), "un\ndeux\ntrois");
    EXPECT_EQ(lignes_affichables("un\ndeux\ntrois\nquatre", 3), "un\ndeux\ntrois\n...");
    EXPECT_EQ(lignes_affichables(std::string(1000, '\n'), 2), "\n\n...");
    EXPECT_EQ(lignes_affichables("titre\n" + std::string(5000, 'n'), 4),
              "titre\n" + std::string(200, 'n') + "...");
}

// The three-byte mark is removed only when it is complete and at the very start.
TEST(TextesAffichables, MarqueDOrdreDesOctets) {
    EXPECT_EQ(sans_marque_utf8("\xEF\xBB\xBF; commentaire\n"), "; commentaire\n");
    EXPECT_EQ(sans_marque_utf8("ORG 0"), "ORG 0");
    EXPECT_EQ(sans_marque_utf8("\xEF\xBB"), "\xEF\xBB");
    EXPECT_EQ(sans_marque_utf8("a\xEF\xBB\xBF"), "a\xEF\xBB\xBF") << "only at the start";
}

} // namespace
