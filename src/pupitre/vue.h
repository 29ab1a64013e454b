// What a person sees of the panel, as data: every text and mark that the window shows, computed in
// one place, so that each host only copies strings into its widgets. Each part carries a version
// that moves when the part is recomputed: a host copies a part only then, so that a register field
// being edited is not overwritten by a pass that did not redraw the registers.
#ifndef QUORVEL_VUE_H
#define QUORVEL_VUE_H

#include "machine.h"

#include <cstdint>
#include <string>

constexpr int NB_LIGNES_VUE = 12;

// The register panel's eleven texts, in the window's order.
enum texte_registre {
    TEXTE_A_HEX,    // "%2x", an input
    TEXTE_A_BIN,    // eight binary digits
    TEXTE_A_DEC,    // "%d"
    TEXTE_TMPA_HEX, // "%2x", an input that is never read back
    TEXTE_TMPA_BIN,
    TEXTE_TMPA_DEC,
    TEXTE_CCR_BIN,
    TEXTE_X_HEX, // "   %4x", an input
    TEXTE_X_DEC, // "%5d"
    TEXTE_PC_HEX,
    TEXTE_PC_DEC,
    NB_TEXTES_REGISTRES,
};

// Which registers the last instruction changed (one bit each).
constexpr unsigned CHANGE_A = 1;
constexpr unsigned CHANGE_TMPA = 2;
constexpr unsigned CHANGE_CCR = 4;
constexpr unsigned CHANGE_X = 8;
constexpr unsigned CHANGE_PC = 16;

struct vue_registres {
    unsigned version = 0;
    std::string textes[NB_TEXTES_REGISTRES];
    unsigned changes = 0; // CHANGE_ bits
};

struct ligne_desassemblage {
    std::string texte; // "-> " or "   " ('*' first on a breakpoint), "%x ", the instruction
    uint16_t adresse = 0;
    bool pc = false;    // PC's line: orange
    bool point = false; // a breakpoint's line: pink unless it is PC's

    // The source line whose text it shows, from 1; 0: the machine's text.
    int ligne_source = 0;
};

struct vue_desassemblage {
    unsigned version = 0;
    uint16_t debut = 0; // the first line's address
    ligne_desassemblage lignes[NB_LIGNES_VUE];
};

struct vue_dump {
    unsigned version = 0;
    int position = 0; // the slider's value: the first line's address, a multiple of 8
    std::string lignes[NB_LIGNES_VUE]; // "%4x %2x %2x %2x %2x %2x %2x %2x %2x"
    int ligne_ecrite = -1;             // the line that holds the cell the last instruction wrote
};

struct vue_port {
    std::string nom;       // "PortA"
    std::string valeur;    // the port's value, eight binary digits
    std::string direction; // its direction register's, when it has one ("" otherwise)
    bool entree[8];        // by bit: an input (green) or an output (red)
    bool allume[8];        // by bit: 1 in the value register (bright)
};

constexpr const char* TITRE_FENETRE = "Machine a accumulateur";

// The flags of CCR, one box each: its letter and its tooltip.
enum drapeau { DRAPEAU_N, DRAPEAU_Z, DRAPEAU_V, DRAPEAU_C, NB_DRAPEAUX };
extern const char* const lettres_drapeaux[NB_DRAPEAUX];
extern const char* const bulles_drapeaux[NB_DRAPEAUX];

struct vue_pupitre {
    vue_registres registres;
    vue_desassemblage desassemblage;
    vue_dump dump;
    unsigned version_ports = 0;
    vue_port ports[NB_PORTS];
    bool execution = false; // run mode
    int vitesse = 0;        // instructions per second, 0 for "max", VITESSE_ILLIMITEE
    bool illimitee = false; // run mode at "illimitee": the views show the end of each slice
    // The window's title: TITRE_FENETRE, then " - " and the loaded file's name after a load.
    std::string titre = TITRE_FENETRE;
    // The latest message for the person (a breakpoint, step back, a load, a refusal); its
    // version moves with every message, the same text again included.
    std::string message;
    unsigned version_message = 0;
    // The four flags of CCR, lit when 1, in the order N, Z, V, C (with the registers' drawing).
    bool drapeaux[NB_DRAPEAUX] = {};
    // The source view's switch: source lines in the disassembly view (Ctrl+E); on from the start.
    bool vue_source = true;
    // The program in memory was assembled from a source: the switch has lines to show.
    bool source_chargee = false;
};

// One dump line: the address in four places, then the eight bytes from it, each in two (28
// characters). The one format of a memory line, for the views and for quorvel-run.
std::string ligne_dump(const mem_64k& memoire, uint16_t adresse, int nombre = 8);

// One port as its widgets show it.
vue_port vue_de_port(const port_machine& port);

#endif
