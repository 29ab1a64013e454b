// The machine without its memory, as step back keeps it both ways: the history before each
// instruction, and the checkpoints and host events of the record for step back.
#ifndef QUORVEL_ETAT_COURT_H
#define QUORVEL_ETAT_COURT_H

#include "interpreteur.h"
#include "memoire.h"
#include "port.h"

#include <cstdint>

constexpr int NB_PORTS_ETAT = 3;

// The registers and, for each port, its value, its direction and the content of its value
// register.
struct etat_court {
    uint16_t PC = 0, X = 0;
    uint8_t A = 0, tmpA = 0, CCR = 0;
    uint8_t valeur[NB_PORTS_ETAT] = {}, direction[NB_PORTS_ETAT] = {}, registre[NB_PORTS_ETAT] = {};
};

etat_court etat_de(const mac_interpreteur& inter, const mem_64k& memoire,
                   const port_machine* ports);
// The registers, then the ports: their value registers last, since the ports wrote those cells
// after the state was taken.
void remet_etat(const etat_court& e, mac_interpreteur& inter, mem_64k& memoire,
                port_machine* ports);

#endif
