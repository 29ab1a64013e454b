#include "sortie_run.h"

#include "ecriture.h"
#include "fichiers.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// The temporary file of a trace being written, removed if the run has to end early.
std::string a_effacer;

} // namespace

void efface_en_cas_d_echec(const std::string& temporaire) {
    a_effacer = temporaire;
}

void ecrit_sortie(int descripteur, std::string_view texte) {
    // A reader that has gone ends the program inside ecrit_tout, quietly, with status 1.
    if (ecrit_tout(descripteur, texte)) return;
    // Any other failure is told on standard error, if that still works.
    int cause = errno;
    if (!a_effacer.empty()) ::unlink(a_effacer.c_str());
    if (descripteur != 2) {
        std::string message =
            "quorvel-run: ecriture impossible: " + raison_systeme(cause, true) + "\n";
        ecrit_tout(2, message);
    }
    std::_Exit(SORTIE_ECHEC);
}
