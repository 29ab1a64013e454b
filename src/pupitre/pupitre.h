// The front panel without its toolkit: everything the window decides, so that the window (and the
// page) only turn widgets into commands, copy the view into widgets and answer the panel's
// questions. One pass takes the register fields' texts and at most one command and applies them
// in the window's order; the pacing call makes run mode's steps that the host's clock says are due.
#ifndef QUORVEL_PUPITRE_H
#define QUORVEL_PUPITRE_H

#include "cadence.h"
#include "changements.h"
#include "commandes.h"
#include "machine.h"
#include "vue.h"

#include <cstdint>
#include <string>

// What the panel asks of its host. A pass that needs an answer stops where the window used to
// open its dialog, and goes on when the host gives the answer (COMMANDE_REPONSE): the console
// lines keep their order.
enum type_demande {
    DEMANDE_AUCUNE,
    DEMANDE_ALERTE,   // show texte; the answer only closes it
    DEMANDE_SAISIE,   // a line of text: titre (may be empty), texte the question
    DEMANDE_FICHIER,  // a file to open: titre, motif ("*.{bin,s}")
    DEMANDE_A_PROPOS, // the About window; the answer closes it
};

struct demande_hote {
    type_demande type = DEMANDE_AUCUNE;
    std::string titre;
    std::string texte;
    std::string motif;
};

enum resultat_passe {
    PASSE_VIDE,   // nothing to do: no command, not running (or the step not due yet)
    PASSE_FAITE,  // a whole pass
    PASSE_DEMANDE // stopped on a request: demande() says what to ask
};

class pupitre {
  public:
    machine session;
    uint16_t adr_debut_desassemblage = 0;
    int play = 0;   // run mode
    int encore = 1; // 0 once "Quitter" (or the window's close box) was handled
    int modif_entree = 0;
    changements_vus changements;
    cadence cadence_pas;
    bool trace_instructions = false; // --trace=instructions: one line per executed instruction
    std::string programme_initial;   // the command line's program: the first OUVRE opens it
    std::string dernier_programme;   // what RECHARGE loads again
    std::string programme_charge;    // the loaded file, canonical; "" if none

    // The machine reset, the views drawn, the history on.
    pupitre();
    pupitre(const pupitre&) = delete;
    pupitre& operator=(const pupitre&) = delete;

    // One pass at the host's time maintenant (seconds of a steady clock).
    resultat_passe passe(const saisies_registres& saisies, const commande& c, double maintenant);
    // Pacing: the passes of run mode due since the last call, at most 20 ms worth (at least one
    // when one is due); returns the seconds until the next is due: 0 at "max", negative when not
    // running (nothing is due until a command).
    double avance(const saisies_registres& saisies, double maintenant);

    // The views, recomputed at the moments a pass redraws them (a disassembly drawing writes its
    // trace lines). Also for a host that needs one drawn outside a pass.
    void rafraichit_registres();
    void rafraichit_desassemble();
    void rafraichit_dump(int dec); // dec: 0, or -8 / 8 for one line up / down
    void rafraichit_ports();

    const vue_pupitre& vue() const { return vue_; }
    // The request a pass stopped on (type DEMANDE_AUCUNE when none is pending).
    const demande_hote& demande() const { return demande_; }

  private:
    vue_pupitre vue_;
    demande_hote demande_;
    // The pass that waits for an answer: the step of the order to resume at, and its command.
    int etape_suspendue_ = -1;
    commande commande_suspendue_;
    friend struct deroule_passe;
};

#endif
