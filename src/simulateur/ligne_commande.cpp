/*
 * Reads the --trace and --zoom options and the program argument from argv, each reader scanning
 * from argv[1] to the end. A later valid option of the same kind overrides an earlier one. Values
 * are checked against the modes table and niveaux_zoom, and every error ends with the same usage
 * line.
 */
#include "ligne_commande.h"

#include "zoom.h"

#include <cstring>
#include <string>

namespace {

const char* const OPTION_TRACE = "--trace";
const char* const OPTION_ZOOM = "--zoom";
const char* const USAGE =
    "usage: quorvel [--trace=complete|instructions|aucune] [--zoom=P] [PROGRAMME]";

struct nom_mode {
    const char* nom;
    mode_trace mode;
};

// Matched with strcmp, so case counts: "Complete" is refused.
const nom_mode modes[] = {
    {"complete", TRACE_COMPLETE},
    {"instructions", TRACE_INSTRUCTIONS},
    {"aucune", TRACE_AUCUNE},
};

// "--trace" itself, or "--trace=" and a value; "--tracefoo" is some other argument.
bool est_option(const char* argument, const char* option) {
    size_t n = std::strlen(option);
    return std::strncmp(argument, option, n) == 0 && (argument[n] == '\0' || argument[n] == '=');
}

bool est_option_trace(const char* argument) {
    return est_option(argument, OPTION_TRACE);
}

// The levels as the usage says them.
std::string liste_zooms() {
    std::string liste;
    for (int n = 0; n < NB_NIVEAUX_ZOOM; n++) {
        // Commas between levels and " ou " before the last: levels 100, 125 and 150 would read
        // "100, 125 ou 150".
        if (n > 0) liste += n + 1 < NB_NIVEAUX_ZOOM ? ", " : " ou ";
        liste += std::to_string(niveaux_zoom[n]);
    }
    return liste;
}

} // namespace

bool lit_option_trace(int argc, char** argv, mode_trace& mode, std::string& erreur) {
    // Set before the scan, so the default holds when no --trace is given; on a failure, mode may
    // keep an earlier --trace's value.
    mode = TRACE_COMPLETE;
    for (int n = 1; n < argc; n++) {
        if (!est_option_trace(argv[n])) continue;
        const char* egal = std::strchr(argv[n], '=');
        // A bare "--trace" gets an empty value and matches no mode, so it fails like "--trace="
        // with the "sans mode" message.
        const char* valeur = egal ? egal + 1 : "";
        bool connu = false;
        for (const nom_mode& m : modes)
            if (egal && std::strcmp(valeur, m.nom) == 0) {
                mode = m.mode;
                connu = true;
            }
        if (!connu) {
            erreur = *valeur ? std::string("quorvel: mode de trace \"") + valeur + "\" inconnu; "
                             : std::string("quorvel: --trace sans mode; ");
            erreur += USAGE;
            // The first bad --trace stops the scan, whatever follows it.
            return false;
        }
    }
    return true;
}

bool lit_option_zoom(int argc, char** argv, int& zoom, std::string& erreur) {
    zoom = 100;
    for (int n = 1; n < argc; n++) {
        if (!est_option(argv[n], OPTION_ZOOM)) continue;
        const char* egal = std::strchr(argv[n], '=');
        const char* valeur = egal ? egal + 1 : "";
        int niveau = 0;
        // Compared as text, so "0150" or "150%" is refused; niveau staying 0 means no match.
        for (int z : niveaux_zoom)
            if (std::to_string(z) == valeur) niveau = z;
        if (!niveau) {
            erreur = *valeur ? std::string("quorvel: zoom \"") + valeur + "\" inconnu (" +
                                   liste_zooms() + "); "
                             : "quorvel: --zoom sans valeur (" + liste_zooms() + "); ";
            erreur += USAGE;
            return false;
        }
        zoom = niveau;
    }
    return true;
}

std::string programme_en_argument(int argc, char** argv) {
    for (int n = 1; n < argc; n++) {
        if (std::strcmp(argv[n], "-automemlink") == 0) {
            // When -automemlink is last, this steps past argc and the loop ends.
            n++; // its value, whatever it looks like
            continue;
        }
        // An empty argument names no file (a launcher's empty %f).
        if (argv[n][0] != '-' && argv[n][0] != '\0') return argv[n];
    }
    return "";
}
