// A source turned into what a machine loads: the program file's bytes and the labels, with the
// diagnostics as quorvel-asm writes them. The window and the headless runner both load sources
// through it, so they cannot disagree on what a source gives.
#ifndef QUORVEL_ASM_PROGRAMME_SOURCE_H
#define QUORVEL_ASM_PROGRAMME_SOURCE_H

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// A source is a file whose name ends in ".s", in either case, as the file chooser's pattern
// matches it; anything else is a program file.
bool est_nom_de_source(const std::string& chemin);

enum genre_fichier { GENRE_SOURCE, GENRE_PROGRAMME };

// What a file is, for every host: ".s", ".S" and ".asm" name a source, ".bin" a program file;
// any other name (platforms rename uploads, standard input has none) is decided by the content:
// text is a source, since a program file has control bytes (its header, instruction bytes below
// $20).
genre_fichier genre_de_fichier(const std::string& chemin, const std::string& contenu);
// Whether the name alone decides (so a host may skip reading the file first).
bool genre_par_nom(const std::string& chemin, genre_fichier& genre);

// A line of the source that places bytes or defines a label, as a host shows it beside the
// machine code.
struct ligne_programme {
    int numero = 0;           // from 1
    uint16_t adresse = 0;     // of its bytes, or of its label
    uint32_t nb_octets = 0;   // 0 for a label alone
    bool instruction = false; // its bytes are an instruction (DB and DW place data)
    std::string etiquette;    // the label that the line defines; "" for none
    std::string texte;        // the statement as written (instruction_ecrite); "" for a label alone
};

struct source_assemblee {
    std::vector<std::string> diagnostics;    // every one, "NOM:LIGNE: message", warnings too
    std::vector<std::string> erreurs;        // the errors alone, in the same form and order
    std::vector<std::string> avertissements; // the warnings alone, "NOM:LIGNE: avertissement: ..."
    std::vector<uint8_t> fichier;            // the program file's bytes; empty after an error
    std::unordered_map<std::string, uint16_t> etiquettes; // labels only, not EQU constants
    std::vector<ligne_programme> lignes; // in the order of the source; empty after an error
};

// nom: how the diagnostics name the source.
source_assemblee assemble_en_programme(const std::string& texte, const std::string& nom);

#endif
