// The lines of an assembled source as a host shows them beside the machine code: where each one
// is, how many bytes it placed, its label and its statement as written.
#include "programme_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One expected row of the program's lines, compared field by field with a ligne_programme. The two
// C strings compare by content against the library's strings, so "" stands for no label, or no
// statement, as on a label-only line.
struct ligne_attendue {
    int numero;
    uint16_t adresse;
    // Bytes the line placed. A label alone on its line places 0 and keeps the address of what
    // follows, as with haut: and LOADI 1, both at 0.
    uint32_t nb_octets;
    // True for machine instructions only. DB, DW and label-only lines are false in every case.
    bool instruction;
    const char* etiquette;
    const char* texte;
};

// A named source and the rows it must yield. The rows are in order and list only lines that belong
// to the program. An empty vector means the source fails to assemble, so no row is produced at
// all, not even for the lines before the error.
struct cas_lignes {
    const char* nom;
    const char* source;
    std::vector<ligne_attendue> lignes;
};

// clang-format off
const cas_lignes cas[] = {
    {"une etiquette et son instruction", "debut:  LOADI 5\n        B debut\n",
     {{1, 0, 2, true, "debut", "LOADI 5"}, {2, 2, 3, true, "", "B debut"}}},
    {"blancs resserres, commentaire ote, casse gardee",
     "\tloadi\t  5   ; cinq\n  LOAD  valeur ,  X;x\nvaleur: DB 1 , 2\n",
     {{1, 0, 2, true, "", "loadi 5"}, {2, 2, 3, true, "", "LOAD valeur , X"},
      {3, 5, 2, false, "valeur", "DB 1 , 2"}}},
    {"ORG, EQU, lignes vides et commentaires ne sont pas des lignes du programme",
     "; titre\nc EQU 7\n\n ORG 0\n LOADI c\n",
     {{5, 0, 2, true, "", "LOADI c"}}},
    {"une etiquette seule sur sa ligne", "haut:\n LOADI 1\nfin:\n",
     {{1, 0, 0, false, "haut", ""}, {2, 0, 2, true, "", "LOADI 1"}, {3, 2, 0, false, "fin", ""}}},
    {"ORG deplace les adresses", " LOADI 1\n ORG $100\nici: DW $1234\n",
     {{1, 0, 2, true, "", "LOADI 1"}, {3, 0x100, 2, false, "ici", "DW $1234"}}},
    {"fins de ligne Windows", "a: NOP\r\n B a\r\n",
     {{1, 0, 1, true, "a", "NOP"}, {2, 1, 3, true, "", "B a"}}},
    {"une erreur: aucune ligne", "debut: LOADI 5\n FOO\n", {}},
};
// clang-format on

TEST(LignesDuProgramme, CommeEcrites) {
    // Every case runs in this one test; SCOPED_TRACE puts the case's name on each failure message.
    for (const cas_lignes& c : cas) {
        SCOPED_TRACE(c.nom);
        source_assemblee s = assemble_en_programme(c.source, "p.s");
        // An ASSERT failure returns from the whole TEST body, so the remaining cases are skipped.
        // The check also keeps the loop below from indexing past the end of s.lignes.
        ASSERT_EQ(s.lignes.size(), c.lignes.size());
        for (size_t n = 0; n < c.lignes.size(); n++) {
            const ligne_programme& l = s.lignes[n];
            const ligne_attendue& a = c.lignes[n];
            EXPECT_EQ(l.numero, a.numero) << "line " << n;
            EXPECT_EQ(l.adresse, a.adresse) << "line " << n;
            EXPECT_EQ(l.nb_octets, a.nb_octets) << "line " << n;
            EXPECT_EQ(l.instruction, a.instruction) << "line " << n;
            EXPECT_EQ(l.etiquette, a.etiquette) << "line " << n;
            EXPECT_EQ(l.texte, a.texte) << "line " << n;
        }
    }
}

} // namespace
