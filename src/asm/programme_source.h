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

struct source_assemblee {
    std::vector<std::string> diagnostics;    // every one, "NOM:LIGNE: message", warnings too
    std::vector<std::string> erreurs;        // the errors alone, in the same form and order
    std::vector<std::string> avertissements; // the warnings alone, "NOM:LIGNE: avertissement: ..."
    std::vector<uint8_t> fichier;            // the program file's bytes; empty after an error
    std::unordered_map<std::string, uint16_t> etiquettes; // labels only, not EQU constants
};

// nom: how the diagnostics name the source.
source_assemblee assemble_en_programme(const std::string& texte, const std::string& nom);

#endif
