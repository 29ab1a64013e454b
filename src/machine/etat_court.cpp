/*
 * Copies a session's registers and, for each of the three ports, its value, its direction and its
 * value register out to an etat_court and back. The value register lives in memory at the port's
 * address, so it is read and written through mem_64k, not the port.
 */
#include "etat_court.h"

etat_court etat_de(const mac_interpreteur& inter, const mem_64k& memoire,
                   const port_machine* ports) {
    etat_court e;
    e.PC = inter.PC_value();
    e.X = inter.X_value();
    e.A = inter.A_value();
    e.tmpA = inter.tmpA_value();
    e.CCR = inter.CCR_value();
    for (int p = 0; p < NB_PORTS_ETAT; p++) {
        e.valeur[p] = ports[p].valeur;
        e.direction[p] = ports[p].direction;
        e.registre[p] = memoire.read_byte(ports[p].adresse_port_valeur);
    }
    return e;
}

void remet_etat(const etat_court& e, mac_interpreteur& inter, mem_64k& memoire,
                port_machine* ports) {
    inter.PC = e.PC;
    inter.X = e.X;
    inter.A = e.A;
    inter.tmpA = e.tmpA;
    inter.CCR = e.CCR;
    for (int p = 0; p < NB_PORTS_ETAT; p++) {
        ports[p].valeur = e.valeur[p];
        ports[p].direction = e.direction[p];
        memoire.write_byte(ports[p].adresse_port_valeur, e.registre[p]);
    }
}
