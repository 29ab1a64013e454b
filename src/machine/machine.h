// The machine session: the memory store, the processor and the three configured ports, and what
// a host (the window or the headless runner) does to them. A rule that both hosts need (how a
// step meets the ports, what a load does) is decided here, once.
#ifndef QUORVEL_MACHINE_H
#define QUORVEL_MACHINE_H

#include "historique.h"
#include "interpreteur.h"
#include "memoire.h"
#include "port.h"
#include "reprise.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

constexpr int NB_PORTS = 3;
static_assert(NB_PORTS == NB_PORTS_ETAT, "step back's states hold every port");
// The ports' bits in mem_64k::ports_ecrits.
constexpr uint8_t MARQUES_PORTS = (1 << NB_PORTS) - 1;

// The configured ports, in the order of their reactions: A, B, C.
struct config_port {
    char lettre;
    const char* nom;
    uint16_t adresse;
    uint8_t masque_forc_sortie;
    uint8_t masque_forc_entree;
};
extern const config_port configuration_ports[NB_PORTS];

// Index in configuration_ports of the port named by its letter ('A' to 'C', either case); -1.
int port_par_lettre(char lettre);

class machine {
  public:
    mem_64k memoire;
    mac_interpreteur inter;
    port_machine ports[NB_PORTS];
    // Addresses at which an execution stops after a step: the window's breakpoints, the
    // runner's --jusqua.
    std::bitset<65536> arrets;
    // Instructions executed since the program was loaded: the step number of the trace.
    uint64_t compteur_pas = 0;
    // The labels of the loaded source, by name; empty after loading a program file.
    std::unordered_map<std::string, uint16_t> etiquettes;
    // The way back over the last few million instructions, one record per instruction, off unless
    // a host turns it on (histo.active): a run without it pays one test per instruction.
    historique histo;
    // The way back to the load, by checkpoints and re-execution (enregistre): when on, it serves
    // step back and histo records nothing.
    reprise points;

    // Start-up state: every cell $FF, registers 0, the ports configured (their cells $FF again).
    machine();
    machine(const machine&) = delete;
    machine& operator=(const machine&) = delete;

    // Loads a program file and starts it at 0; 0 (machine unchanged, raison says why) on
    // failure. The step count, the labels and the history start anew, and each port's value is 0.
    int charge_fichier(const std::string& chemin, std::string& raison);
    // The same from the bytes of a program file (header included).
    int charge_octets(const std::vector<uint8_t>& fichier, std::string& raison);
    // For a caller that needs no reason beyond the console's.
    int charge_fichier(const std::string& chemin) {
        std::string raison;
        return charge_fichier(chemin, raison);
    }
    int charge_octets(const std::vector<uint8_t>& fichier) {
        std::string raison;
        return charge_octets(fichier, raison);
    }

    // One instruction, then react_out on A, B and C, then react_in on A, B and C with no
    // button: a step exactly as a running pass of the window makes it. The hot path of a headless
    // run: always inlined into its loop.
    __attribute__((always_inline)) void pas() {
        execute_instruction();
        if (console_active() || liens_actifs()) {
            reagit_sorties();
            reagit_entrees(-1, -1);
        } else {
            // Without a button, a link or a console line to write, react_in would only write back
            // what react_out has just written, and react_out on a port whose cells hold what its
            // last reaction wrote would change nothing: the silent run skips both.
            reagit_sorties_marquees();
        }
    }
    // The parts of a step of a run that nothing interrupts, once its first step was made by pas():
    // no host acts between two steps, the console is closed and no port has a link (the caller
    // checked), and the caller keeps compteur_pas and takes the checkpoints when they are due.
    __attribute__((always_inline)) void pas_de_course() {
        inter.step();
        reagit_sorties_marquees();
    }
    // pas_de_course may serve this run: silent, no link, no history one instruction at a time.
    bool course_silencieuse() const {
        return !console_active() && !liens_actifs() && (points.actif() || !histo.actif());
    }
    // The three parts of a step, for a host that draws between them.
    void execute_instruction() {
        // One test while nothing is due: points.prochain() is JAMAIS when the record is off.
        if (compteur_pas >= points.prochain() || memoire.modifie)
            note_avant_pas();
        else if (histo.actif())
            note_historique();
        inter.step();
        compteur_pas++;
    }
    void reagit_sorties() {
        for (port_machine& port : ports) port.react_out();
    }
    // react_out of the ports marked in memoire.ports_ecrits only, without their links.
    void reagit_sorties_marquees() {
        uint8_t marques = memoire.ports_ecrits & MARQUES_PORTS;
        if (__builtin_expect(marques != 0, 0))
            for (int p = 0; p < NB_PORTS; p++)
                if (marques >> p & 1) ports[p].react_out_local();
    }
    // port, bit: the input button pressed in this pass, or -1. 1 when any port reports a change.
    int reagit_entrees(int port, int bit) {
        int modif = 0;
        for (int p = 0; p < NB_PORTS; p++) modif |= ports[p].react_in(p == port ? bit : -1);
        return modif;
    }

    // After a step: PC is on a stop address. The one breakpoint rule of every host.
    bool sur_un_arret() const { return arrets.test(inter.PC_value()); }

    bool liens_actifs() const {
        for (const port_machine& port : ports)
            if (port.ppartage_mem) return true;
        return false;
    }

    // nombre cells from adresse on receive valeur, wrapping past $FFFF; nothing for nombre <= 0.
    // The way a host writes memory (a fill, bytes given to a run): step back knows of it.
    void remplit(uint16_t adresse, uint8_t valeur, int32_t nombre);
    // Bytes from adresse on, wrapping past $FFFF, as remplit writes them.
    void ecrit(uint16_t adresse, const uint8_t* octets, size_t nombre);
    // The machine's reset moves PC only.
    void reset() { inter.set_PC_value(0); }
    // Before another run on the same machine (the grader's draws): no stop address, no step,
    // no history nor checkpoint, each port's value 0, as a fresh machine has them. Memory and
    // registers are the next load's and start's business. Allocates nothing.
    void recommence();

    // Step back to the load: on, every run records checkpoints and the journal of the edits
    // (remplit, ecrit, registers given through inter.set_*_value, switches through
    // reagit_entrees or the ports' inverse_entree and pose_entrees). On or off, a new record.
    void enregistre(bool oui);
    bool enregistre() const { return points.actif(); }

    // The machine becomes what it was just before the last recorded instruction, edits made
    // since included, and the step count goes back by one. 0 when there is nothing to undo.
    // Recorded by checkpoints, the instructions in between are re-executed without a console
    // line and without the links.
    int retour_arriere();
    // The machine becomes what it was when its step count was pas, as that many calls of
    // retour_arriere would make it. 0 (nothing changed) when pas is not a step that can be reached.
    int revient_au_pas(uint64_t pas);
    // What retour_arriere can still undo, in steps.
    uint64_t pas_annulables() const;

    // Before an instruction, recording: a checkpoint when one is due, else the registers and the
    // ports that a host changed. Cold and out of line, as note_historique.
    __attribute__((noinline, cold)) void note_reprise();

  private:
    // What is noted before an instruction after an edit, or when a checkpoint is due.
    __attribute__((noinline, cold)) void note_avant_pas();
    void demarre_programme();
    // Cold and out of line, so that a step without history stays small enough to be inlined.
    __attribute__((noinline, cold)) void note_historique();
    etat_court etat_actuel() const;
    void pose_etat(const etat_court& e);
    void applique(const evenement_reprise& e);
    int retour_par_reprise(uint64_t cible);
    void reexecute(uint64_t jusqua, size_t evenement);
    void ecrit_cellules(uint16_t adresse, uint8_t valeur, int32_t nombre);
};

#endif
