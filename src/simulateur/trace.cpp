// The console on request: --trace=complete (everything), instructions (one line per executed
// instruction, as the headless runner writes them) or aucune (nothing).
#include "console.h"
#include "interface2.h"

#include <cstdlib>

void simulateur::lit_mode_trace(int argc, char** argv) {
    std::string erreur;
    if (!lit_option_trace(argc, argv, trace, erreur)) {
        console_ligne(erreur);
        std::exit(2);
    }
    if (trace == TRACE_AUCUNE) console_vers_rien();
    if (trace == TRACE_INSTRUCTIONS) console_instructions_seules(true);
    panneau.trace_instructions = trace == TRACE_INSTRUCTIONS;
}

int simulateur::lit_zoom(int argc, char** argv) {
    std::string erreur;
    int pourcent;
    if (!lit_option_zoom(argc, argv, pourcent, erreur)) {
        // A command line that cannot run is explained whatever the trace.
        console_instructions_seules(false);
        console_vers_erreur_standard();
        console_ligne(erreur);
        std::exit(2);
    }
    return pourcent;
}
