#include "sortie_run.h"

#include "ecriture.h"
#include "fichiers.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// The temporary file of a trace being written, removed if the run has to end early.
std::string a_effacer;

const int SIGNAUX_DE_FIN[] = {SIGINT, SIGTERM, SIGHUP};

// Ctrl+C during a long trace: the temporary file goes, then the signal ends the process as it
// would have (the shell sees the signal). unlink and raise are safe in a handler.
void efface_puis_termine(int signal) {
    ::unlink(a_effacer.c_str());
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void efface_en_cas_d_echec(const std::string& temporaire) {
    static void (*avant[std::size(SIGNAUX_DE_FIN)])(int) = {};
    static bool pose = false;
    if (pose)
        for (size_t i = 0; i < std::size(SIGNAUX_DE_FIN); ++i)
            std::signal(SIGNAUX_DE_FIN[i], avant[i]);
    a_effacer = temporaire;
    pose = !temporaire.empty();
    // A signal that the shell ignores (a background job's SIGINT) stays ignored.
    for (size_t i = 0; pose && i < std::size(SIGNAUX_DE_FIN); ++i) {
        avant[i] = std::signal(SIGNAUX_DE_FIN[i], efface_puis_termine);
        if (avant[i] == SIG_IGN) std::signal(SIGNAUX_DE_FIN[i], SIG_IGN);
    }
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
