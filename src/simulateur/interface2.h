// The simulator's controller: it builds the machine and its windows, runs the command loop that
// takes one activated widget per pass from the toolkit's object queue, and draws the views.
#ifndef QUORVEL_INTERFACE2_H
#define QUORVEL_INTERFACE2_H

#include "interface.h"
#include "interpreteur.h"
#include "ligne_commande.h"
#include "machine.h"
#include "memoire.h"
#include "periph.h"
#include "pupitre.h"
#include "trace_instructions.h"
#include "zoom.h"

#include <cstddef>
#include <cstdint>
#include <string>

class simulateur {
  public:
    SIM_class* SIM;
    form_about_class* form_about;
    aide_class* aide;
    Fl_Widget* point_desa[12];
    Fl_Widget* point_dump[12];
    // Every rule and view text; the fields below are its parts, as the window names them.
    pupitre panneau;
    machine& session;
    mem_64k& memoire;
    mac_interpreteur& inter;
    portparallele portA;
    portparallele portB;
    portparallele portC;
    // The two ports that are never configured, and the logic they would show.
    port_machine logiques_inutilisees[2];
    portparallele portD;
    portparallele portE;
    uint16_t& adr_debut_desassemblage;
    int& play;         // run mode
    int& encore;       // 0: the loop ends after this pass
    int& modif_entree; // a port's input switch was handled in this pass
    changements_vus& changements;
    mode_trace trace;
    std::string& programme_initial;
    std::string& dernier_programme;
    std::string& programme_charge;
    // The address of each disassembly line as last drawn.
    uint16_t adresses_desa[12];
    cadence& cadence_pas; // run mode's speed
    // The zoom in percent, and the main window's rows at 100 % that it scales.
    int zoom = 100;
    disposition_zoom disposition;

    // Ends the process with status 1 on an -automemlink without a value.
    simulateur(int argc, char** argv);
    ~simulateur();
    simulateur(const simulateur&) = delete;
    simulateur& operator=(const simulateur&) = delete;

    void interprete_commandes();
    // One pass of the loop; 0 when it found nothing to do (no object, not running).
    int passe();
    // The command that an activated widget stands for.
    commande commande_de(Fl_Widget* obj) const;
    // A pass of the panel, its questions answered with the toolkit's dialogs, then the view
    // copied into the widgets.
    void passe_panneau(const commande& c);
    // The register fields' texts.
    saisies_registres saisies() const;
    // The answer to the panel's request, from the toolkit's modal dialogs.
    commande repond(const demande_hote& d);
    // The view into the widgets: each part when it was recomputed, the colours always.
    void copie_vue();
    // The title, the message line and the flags.
    void copie_aides(const vue_pupitre& v);
    // The Help window, not modal: the loop goes on while it is up.
    void montre_aide();
    void montre_a_propos();
    // Outside a pass (tests): the File menu's item, 1 for "Quitter".
    int interprete_menu_fichier(Fl_Widget* obj);
    // Outside a pass: what follows the file chooser; null when cancelled.
    void charge_programme(const char* retour);
    const char* choisit_programme();

    // Ends the process with status 2 on a bad --trace; silences the console unless complete.
    void lit_mode_trace(int argc, char** argv);
    // Ends the process with status 2 on a bad --zoom; the level asked for.
    int lit_zoom(int argc, char** argv);

    // The main window (and the Help window when it is up) at this level, when it fits the
    // screen's work area; else the message line and the console say why, and nothing changes.
    // At start-up (demarrage), the largest level up to it that fits, with that message.
    void change_zoom(int pourcent, bool demarrage = false);

    // The panel's drawings, outside a pass, then copied into the widgets.
    void sauve_registres();
    void charge_registres();
    void rafraichit_desassemble();
    void rafraichit_dump(int dec);

  private:
    unsigned version_registres_ = 0;
};

// Eight characters '0' or '1', bit 7 first, and a NUL: buffer holds at least 9 bytes.
void reg2bin8(unsigned char v, char* buffer);

// The shared-memory identifier given by the last "-automemlink <ident>" of the arguments (0
// without one). Ends the process with status 1, after the usage lines, on an -automemlink that
// is the last argument.
int lit_option_automemlink(int argc, char** argv);

#endif
