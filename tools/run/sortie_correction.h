// Where the grading's reports go: standard output, which may close early without losing the
// files, and files replaced whole, never over an input.
#ifndef QUORVEL_RUN_SORTIE_CORRECTION_H
#define QUORVEL_RUN_SORTIE_CORRECTION_H

#include <string>
#include <string_view>
#include <vector>

// Standard output for a report: once its reader has gone (| head -1), the rest is dropped, and
// the command goes on to write its files.
class sortie_standard {
  public:
    void ecrit(std::string_view texte);
    bool fermee() const { return perdue; }

  private:
    bool perdue = false;
};

// A report file named on the command line, by its option.
struct fichier_rapport {
    std::string option; // "--rapport"
    std::string chemin;
};

// The usage message when a report would replace an input (a submission, the case file) or
// another report, compared by device and inode when the file exists; empty when none does.
std::string conflit_sorties(const std::vector<fichier_rapport>& rapports,
                            const std::vector<std::string>& copies, const std::string& cas);

// Replaced whole or left as it was; false after saying why on standard error.
bool ecrit_rapport(const std::string& chemin, const std::string& contenu);

#endif
