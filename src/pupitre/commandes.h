// Everything a person does to the front panel, whatever the host: a window maps its widgets and
// keys to these, a page its buttons. A command is a kind and a small payload; a kind that a later
// host needs is appended to the enum, and the payload grows by fields, never by a new shape.
#ifndef QUORVEL_COMMANDES_H
#define QUORVEL_COMMANDES_H

#include <cstdint>
#include <string>
#include <vector>

enum type_commande {
    COMMANDE_AUCUNE, // a pass with no command: a widget that stands for none, or run mode
    // Running.
    COMMANDE_PAS,
    COMMANDE_EXECUTE,
    COMMANDE_ARRET,
    COMMANDE_RESET,
    COMMANDE_RETOUR, // step back
    COMMANDE_QUITTE,
    // entier: instructions per second; 0 for "max", one step per pass; negative (VITESSE_ILLIMITEE)
    // for "illimitee", steps in time slices until a breakpoint or a branch to itself.
    COMMANDE_VITESSE,
    // Memory fill: textes[0..2] are the address, value and count as typed.
    COMMANDE_REMPLIT,
    // The disassembly's three buttons, then a click on its line entier (0 to 11).
    COMMANDE_DESA_HAUT,
    COMMANDE_DESA_BAS,
    COMMANDE_DESA_PC,
    COMMANDE_CLIC_DESA,
    // The dump: its slider moved to entier, and its two buttons.
    COMMANDE_DUMP_POSITION,
    COMMANDE_DUMP_HAUT,
    COMMANDE_DUMP_BAS,
    // Breakpoints: at PC; at texte (an address or a label); asking for that text; clear all.
    COMMANDE_POINT_PC,
    COMMANDE_POINT_ADRESSE,
    COMMANDE_DEMANDE_POINT,
    COMMANDE_EFFACE_POINTS,
    // An input bit's button: port entier (0 for A), bit entier2.
    COMMANDE_BIT_PORT,
    // Programs. OUVRE asks which file (the command line's program the first time, unless entier
    // is 1: the File menu always asks); a path
    // (texte) is a source when its name says so; bytes of a program file or a source text come
    // with the file name (nom) that the trace and the breakpoints know them by.
    COMMANDE_OUVRE,
    COMMANDE_OUVRE_CHEMIN,
    COMMANDE_OUVRE_OCTETS,
    COMMANDE_OUVRE_SOURCE,
    COMMANDE_RECHARGE,
    // The dump goes to an address or label (texte); or asking for that text.
    COMMANDE_ALLER,
    COMMANDE_DEMANDE_ALLER,
    // The File menu's "A propos de...".
    COMMANDE_A_PROPOS,
    // The host's answer to the panel's pending request (see demande_hote): texte is what was
    // typed or chosen; annulee when the person cancelled or closed it.
    COMMANDE_REPONSE,
    // The disassembly view's switch between the source's lines and the machine's own text:
    // entier 0 switches (Ctrl+E), 1 shows the source, -1 the machine's text.
    COMMANDE_VUE_SOURCE,
};

// COMMANDE_VITESSE's entier for "illimitee" (any negative value means it).
constexpr int VITESSE_ILLIMITEE = -1;

struct commande {
    type_commande type = COMMANDE_AUCUNE;
    int entier = 0;
    int entier2 = 0;
    std::string texte;
    std::string nom;
    std::string textes[3];
    std::vector<uint8_t> octets;
    bool annulee = false;

    commande() = default;
    commande(type_commande t, int e = 0, int e2 = 0) : type(t), entier(e), entier2(e2) {}
    commande(type_commande t, std::string tx) : type(t), texte(std::move(tx)) {}
};

// The register fields' texts as the person left them, read back at the start of every pass that
// goes on, and the dump's slider. A host without register fields leaves lues false; without a
// slider, position_dump -1.
struct saisies_registres {
    bool lues = false;
    std::string a, x, pc;
    int position_dump = -1;
};

#endif
