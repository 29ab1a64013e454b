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
#include "programme_source.h"
#include "source_en_memoire.h"
#include "trace_instructions.h"
#include "vue.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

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
    PASSE_VIDE,   // a pass that did nothing; passe never returns it, it always makes its pass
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
    // The host's steady clock, in seconds: it ends the time slices of "illimitee".
    double (*horloge)() = cadence::horloge;

    // Silent: a host first sets the console, then calls demarre.
    pupitre() = default;
    pupitre(const pupitre&) = delete;
    pupitre& operator=(const pupitre&) = delete;

    // The machine reset, step back recorded from here (machine::enregistre), the views drawn (the
    // disassembly's trace lines).
    void demarre();

    // One pass at the host's time maintenant (seconds of a steady clock).
    resultat_passe passe(const saisies_registres& saisies, const commande& c, double maintenant);
    // Pacing: the passes of run mode due since the last call, at most 20 ms worth (at least one
    // when one is due; at "illimitee" one pass, a slice of about 10 ms of horloge() that stops on
    // a breakpoint or a branch to itself); returns the seconds until the next is due: 0 at "max"
    // and "illimitee", negative when not running (nothing is due until a command).
    double avance(const saisies_registres& saisies, double maintenant);

    // The views, recomputed at the moments a pass redraws them (a disassembly drawing writes its
    // trace lines). Also for a host that needs one drawn outside a pass.
    void rafraichit_registres();
    void rafraichit_desassemble();
    void rafraichit_dump(int dec); // dec: 0, or -8 / 8 for one line up / down
    void rafraichit_ports();

    // A load outside a pass (a host's start-up, a test): the step of COMMANDE_OUVRE_CHEMIN, null
    // for a cancelled chooser. An alert that it raises is in demande(); ferme_demande closes it.
    void ouvre_chemin(const char* chemin);
    void ferme_demande();

    // The dump's slider set by the host (Ctrl+G does the same), before a drawing.
    void place_dump(int position) { vue_.dump.position = position; }
    // The register fields read back into the processor: A, X and PC, each left as it was when
    // its text holds no hexadecimal number.
    void charge_registres(const saisies_registres& saisies);
    // What the last instruction changed is forgotten (reset): the colours only.
    void efface_changements();

    // Run mode at "illimitee": the passes say nothing until the run stops.
    bool course_illimitee() const { return play && cadence_pas.illimitee(); }

    // A message for the person: on the message line only (annonce), or also as a console line
    // (signale); the message line shows it whatever the console's mode.
    void annonce(const std::string& texte);
    void signale(const std::string& texte);

    const vue_pupitre& vue() const { return vue_; }
    // The request a pass stopped on (type DEMANDE_AUCUNE when none is pending).
    const demande_hote& demande() const { return demande_; }

  private:
    // What an answer continues with.
    enum suite_demande { SUITE_AUCUNE, SUITE_CHARGE, SUITE_POINT, SUITE_ALLER };

    vue_pupitre vue_;
    demande_hote demande_;
    suite_demande suite_ = SUITE_AUCUNE;
    // The pass that waits for an answer: the step of the order it stopped in, and its command.
    int etape_suspendue_ = -1;
    commande commande_suspendue_;
    friend struct deroule_passe;

    void marque_dump(); // the written cell's line
    resultat_passe deroule(const commande& c, int debut, double maintenant);
    void demande(type_demande type, const std::string& titre, const std::string& texte,
                 suite_demande suite = SUITE_AUCUNE);
    void alerte(const std::string& texte) { demande(DEMANDE_ALERTE, "", texte); }

    // Steps.
    bool pas_a_faire(const commande& c, double maintenant);
    void execute_un_pas();
    void tranche_illimitee();
    void rafraichit_apres_pas();
    void remplit_memoire(const commande& c);
    void retour_arriere();
    void arret_sur_point();
    void bascule_point(uint16_t adresse);
    void suit_points(const source_en_memoire& ancienne);
    void point_a_adresse(const std::string& texte);
    void efface_points();
    void va_a_adresse(const std::string& texte);

    // Programs.
    void ouvre_programme(const commande& c);
    void charge_programme(const commande& reponse);
    void recharge_programme();
    bool charge_chemin(const std::string& chemin);
    bool charge_binaire(const std::string& chemin);
    bool charge_source(const std::string& chemin);
    bool charge_texte_source(const std::string& texte, const std::string& nom);
    bool charge_assemblee(const source_assemblee& source, const std::string& nom);
    void apres_chargement(const std::string& identite);
    // The switch of the source view (COMMANDE_VUE_SOURCE).
    void regle_vue_source(int choix);

    // The source of the program in memory (none after a program file), and the one that the load
    // under way brings.
    source_en_memoire source_;
    source_en_memoire source_a_charger_;
    std::string texte_source_; // scratch of the view's drawing

    // Steps per call of the silent run in a slice, fitted to about a millisecond.
    uint64_t lot_ = 1024;

    // --trace=instructions, around each executed instruction.
    char ligne_trace_[TAILLE_LIGNE_TRACE];
    size_t longueur_ligne_trace_ = 0;
};

// What a successful load does, whoever loads: the machine's load (the step count, the labels and
// the history start anew, each port's value becomes 0), then the labels of a source are set.
// 0, and the machine unchanged, on a program that cannot be loaded (raison says why).
int charge_dans_session(machine& m, const std::vector<uint8_t>& octets,
                        const std::unordered_map<std::string, uint16_t>& etiquettes,
                        std::string& raison);

// The start of a run after a load: the pass's react_in, with no button.
void demarre_session(machine& m);

#endif
