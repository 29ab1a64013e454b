// Warnings for the slips that assemble, and hints after the errors that other processors'
// habits cause: one source line or two, and every line that quorvel-asm would write for them.
#include "assembleur.h"
#include "programme_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct cas_indice {
    const char* source;
    std::vector<std::string> lignes; // as the hosts show them, errors and warnings in line order
};

const cas_indice CAS[] = {
    // A direct operand written as a small number, on every instruction with an immediate form.
    {"AND 1", {"p.s:1: avertissement: AND 1 lit la case $0001; pour la valeur 1, ecrire ANDI 1"}},
    {"LOAD 0",
     {"p.s:1: avertissement: LOAD 0 lit la case $0000; pour la valeur 0, ecrire LOADI 0"}},
    {"MUL 2", {"p.s:1: avertissement: MUL 2 lit la case $0002; pour la valeur 2, ecrire MULI 2"}},
    {"ADD 3", {"p.s:1: avertissement: ADD 3 lit la case $0003; pour la valeur 3, ecrire ADDI 3"}},
    {"SUB 4", {"p.s:1: avertissement: SUB 4 lit la case $0004; pour la valeur 4, ecrire SUBI 4"}},
    {"CMP 5", {"p.s:1: avertissement: CMP 5 lit la case $0005; pour la valeur 5, ecrire CMPI 5"}},
    {"OR 6", {"p.s:1: avertissement: OR 6 lit la case $0006; pour la valeur 6, ecrire ORI 6"}},
    {"XOR 15",
     {"p.s:1: avertissement: XOR 15 lit la case $000F; pour la valeur 15, ecrire XORI 15"}},
    {"and $a",
     {"p.s:1: avertissement: AND $a lit la case $000A; pour la valeur $a, ecrire ANDI $a"}},
    {"ADD -1",
     {"p.s:1: avertissement: ADD -1 lit la case $FFFF; pour la valeur -1, ecrire ADDI -1"}},
    {"ADD 16", {}},
    {"ADD -129", {}},        // no I form would take it either
    {"ADD 1,X", {}},         // indexed: a table at X
    {"N EQU 1\n ADD N", {}}, // a constant names a cell on purpose
    {" ADD n\nn: DB 0", {}}, // so does a label, whatever its address
    {"STORE 1", {}},         // no immediate form to mean
    {"B 3\nNOP", {}},        // a branch's number is a displacement
    {"ADDI 1", {}},
    // Unreachable instructions.
    {"fin: B fin\n NOP\n NOP",
     {"p.s:2: avertissement: instruction jamais atteinte (apres B sans etiquette)"}},
    {"fin: B fin\n DB 1\n DW 2\n LOADI 1",
     {"p.s:4: avertissement: instruction jamais atteinte (apres B sans etiquette)"}},
    {"fin: B fin\nN EQU 2\n NOP",
     {"p.s:3: avertissement: instruction jamais atteinte (apres B sans etiquette)"}},
    {"fin: B fin\n B fin\n NOP",
     {"p.s:2: avertissement: instruction jamais atteinte (apres B sans etiquette)"}},
    {"fin: B fin\n DB 1, 2\n DW 3", {}}, // data
    {"fin: B fin\nici: NOP", {}},        // a label
    {"fin: B fin\nici:\n NOP", {}},      // a label alone on its line
    {"fin: B fin\n ORG $10\n NOP", {}},  // placed elsewhere
    {" BEQ fin\n NOP\nfin: NOP", {}},    // a conditional branch
    {" B 3\n NOP", {}},                  // a branch to the very next instruction
    {" BEQ 6\n B 0\n NOP", {}},          // a numbered branch leads there
    {"fin: B\n NOP",
     {"p.s:1: avertissement: B sans deplacement de 16 bits: l'execution prend "
      "les deux octets suivants"}},
    // Hints after errors (a NOP first, so that something is placed at address 0).
    {"NOP\nAND #1",
     {"p.s:2: operande mal forme: #1; une valeur immediate s'ecrit avec le suffixe I: ANDI 1"}},
    {"NOP\nLOAD #$10",
     {"p.s:2: operande mal forme: #$10; une valeur immediate s'ecrit avec le suffixe I: LOADI "
      "$10"}},
    {"NOP\nCMPI #5",
     {"p.s:2: operande mal forme: #5; une valeur immediate s'ecrit avec le suffixe I: CMPI 5"}},
    {"NOP\nSTORE #5", {"p.s:2: operande mal forme: #5"}},
    {"NOP\nBRA 0", {"p.s:2: mnemonique inconnu: BRA; branchement toujours: B"}},
    {"NOP\nJMP 0", {"p.s:2: mnemonique inconnu: JMP; branchement toujours: B"}},
    {"NOP\njp 0", {"p.s:2: mnemonique inconnu: jp; branchement toujours: B"}},
    {"NOP\nLSR A",
     {"p.s:2: etiquette non definie: A; ces instructions agissent sur A sans operande: "
      "LSR"}},
    {"NOP\nLSL A",
     {"p.s:2: etiquette non definie: A; ces instructions agissent sur A sans operande: "
      "LSL"}},
    {"NOP\nASR A",
     {"p.s:2: etiquette non definie: A; ces instructions agissent sur A sans operande: "
      "ASR"}},
    {"NOP\nNEG A",
     {"p.s:2: etiquette non definie: A; ces instructions agissent sur A sans operande: "
      "NEG"}},
    {"NOP\nNOT A",
     {"p.s:2: etiquette non definie: A; ces instructions agissent sur A sans operande: "
      "NOT"}},
    {"NOP\nLOAD A", {"p.s:2: etiquette non definie: A"}},
    {"NOP\nLDA 5", {"p.s:2: mnemonique inconnu: LDA; charger A: LOAD"}},
    {"NOP\nLD 5", {"p.s:2: mnemonique inconnu: LD; charger A: LOAD"}},
    {"NOP\nSTA 5", {"p.s:2: mnemonique inconnu: STA; ranger A: STORE"}},
    {"NOP\nST 5", {"p.s:2: mnemonique inconnu: ST; ranger A: STORE"}},
    {"NOP\nINC", {"p.s:2: mnemonique inconnu: INC; ajouter 1: ADDI 1"}},
    {"NOP\nDEC", {"p.s:2: mnemonique inconnu: DEC; retirer 1: SUBI 1"}},
    {"NOP\nLAOD 5", {"p.s:2: mnemonique inconnu: LAOD; vouliez-vous dire LOAD ?"}},
    {"NOP\nlaod 5", {"p.s:2: mnemonique inconnu: laod; vouliez-vous dire LOAD ?"}},
    {"NOP\nSTOR 5", {"p.s:2: mnemonique inconnu: STOR; vouliez-vous dire STORE ?"}},
    {"NOP\nADII 5", {"p.s:2: mnemonique inconnu: ADII; vouliez-vous dire ADDI ?"}},
    {"NOP\nBNQ 0",
     {"p.s:2: mnemonique inconnu: BNQ; vouliez-vous dire BEQ ou BNE ou BNC ou BNV ?"}},
    {"NOP\nORGG 0", {"p.s:2: mnemonique inconnu: ORGG; vouliez-vous dire ORG ?"}},
    {"NOP\nFOO", {"p.s:2: mnemonique inconnu: FOO"}},
    {"NOP\nBX 0", {"p.s:2: mnemonique inconnu: BX"}}, // too short to guess
    // Both at once, each on its line.
    {"FOO\n AND 1",
     {"p.s:1: mnemonique inconnu: FOO",
      "p.s:2: avertissement: AND 1 lit la case $0001; pour la valeur 1, ecrire ANDI 1"}},
};

TEST(Indices, ChaqueLigneDonneSonMessage) {
    for (const cas_indice& c : CAS) {
        SCOPED_TRACE(c.source);
        source_assemblee s = assemble_en_programme(c.source, "p.s");
        EXPECT_EQ(s.diagnostics, c.lignes);
        // Errors and warnings keep their kind: a warning never stops the program file.
        size_t erreurs = 0;
        for (const std::string& ligne : c.lignes)
            if (ligne.find(": avertissement: ") == std::string::npos) ++erreurs;
        EXPECT_EQ(s.erreurs.size(), erreurs);
        EXPECT_EQ(s.avertissements.size(), c.lignes.size() - erreurs);
        EXPECT_EQ(s.fichier.empty(), erreurs > 0);
    }
}

// The examples and every source that the tests load teach by example: none may get a warning.
TEST(Indices, AucunAvertissementDansLesSourcesDuProjet) {
    namespace fs = std::filesystem;
    int nombre = 0;
    for (const char* dossier : {"examples", "tests"}) {
        for (const fs::directory_entry& f :
             fs::recursive_directory_iterator(fs::path(SOURCES_PROJET) / dossier)) {
            if (!f.is_regular_file() || !est_nom_de_source(f.path().string())) continue;
            ++nombre;
            std::ifstream entree(f.path(), std::ios::binary);
            std::stringstream texte;
            texte << entree.rdbuf();
            source_assemblee s = assemble_en_programme(texte.str(), f.path().string());
            EXPECT_EQ(s.avertissements, std::vector<std::string>());
        }
    }
    EXPECT_GE(nombre, 14) << "the sources were not found";
}

} // namespace
