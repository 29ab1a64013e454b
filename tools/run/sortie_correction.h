// Where the grading's reports go: standard output, which may close early without losing the
// files, and files replaced whole, never over an input.
#ifndef QUORVEL_RUN_SORTIE_CORRECTION_H
#define QUORVEL_RUN_SORTIE_CORRECTION_H

#include <cstdio>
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

// A report whose beginning is known last (JUnit's totals): its body waits in an unnamed
// temporary file rather than in memory, since a large class makes it far larger than the rest.
class corps_differe {
  public:
    corps_differe();
    ~corps_differe();
    corps_differe(const corps_differe&) = delete;
    corps_differe& operator=(const corps_differe&) = delete;

    void ajoute(const std::string& texte);
    // debut, the body, fin, replaced whole or left as it was, as ecrit_rapport.
    bool ecrit(const std::string& chemin, const std::string& debut, const std::string& fin);

  private:
    bool copie_dans(int descripteur);
    std::FILE* fichier; // made at the first part; null when it could not be: memory then
    bool essaye = false;
    std::string memoire;
    bool perdu = false; // a write to the temporary file failed
};

#endif
