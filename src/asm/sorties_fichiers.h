// Output files of the command-line tools, installed all together or not at all: a failed run
// leaves every existing output as it was, since the simulator may be about to load it.
//
// The one rule for every output path that a tool is given:
// - "-" is standard output (a tool that cannot write there refuses it before calling these);
// - a path that names an open descriptor (/dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N),
//   a character device, a pipe or a socket is opened and written in place: never resolved to
//   another name, never replaced;
// - a regular file (symbolic links followed) is written under a temporary name beside it, then
//   renamed over it;
// - an output that is one of the run's inputs (same device and inode) is refused before anything
//   is read (entree_ecrasee), and so are two outputs that are the same regular file.
#ifndef QUORVEL_ASM_SORTIES_FICHIERS_H
#define QUORVEL_ASM_SORTIES_FICHIERS_H

#include <string>
#include <vector>

struct sortie_fichier {
    std::string chemin; // as the user named it, for the messages
    std::string contenu;
    // Written by the caller through descripteur between prepare_sorties and installe_sorties (a
    // trace, made as the run goes), rather than from contenu.
    bool flux = false;

    // Set by prepare_sorties.
    std::string cible;      // the file written: chemin, its symbolic links followed
    std::string temporaire; // the new content beside cible, renamed over it at installation
    int descripteur = -1;   // written in place, or the temporary file of a flux
};

// Gets every output ready: the content written under a temporary name in the folder of each
// regular file (or of one yet to be made), each special file opened. On failure, returns false
// with erreur saying which path and why ("c'est un dossier", "acces refuse"...) and leaves
// nothing behind.
bool prepare_sorties(std::vector<sortie_fichier>& sorties, std::string& erreur);

// Writes the special files, then renames the new files over the old ones. Call it only after
// prepare_sorties has succeeded. On failure, leaves no temporary file behind.
bool installe_sorties(std::vector<sortie_fichier>& sorties, std::string& erreur);

// Closes and removes whatever prepare_sorties made: a run that fails after it replaces nothing.
void abandonne_sorties(std::vector<sortie_fichier>& sorties);

// The index in entrees of the input that writing sortie would destroy, or -1: same device and
// inode, links followed. "-" is standard input among entrees, standard output as sortie. A
// character device (a terminal, /dev/null) is never destroyed by a write.
int entree_ecrasee(const std::string& sortie, const std::vector<std::string>& entrees);

// Whether chemin is one of the system's names of an open descriptor: /dev/stdin, /dev/stdout,
// /dev/stderr, /dev/fd/N, /proc/self/fd/N.
bool nomme_un_descripteur(const std::string& chemin);

// Whether the two outputs would replace one another: the same regular file, or the same name in
// the same folder for files not made yet. Special files are written in place, twice if asked.
bool memes_sorties(const std::string& premiere, const std::string& seconde);

#endif
