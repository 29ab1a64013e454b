// The page's widgets as the panel's commands, by element id (the window's widget names) and the
// text the widget holds. Shared by the page's binding and the native tool that prints the views
// for a command sequence, so that both play the same sequence on the panel.
#ifndef QUORVEL_COMMANDES_PAGE_H
#define QUORVEL_COMMANDES_PAGE_H

#include "commandes.h"

#include <cstddef>
#include <cstdint>
#include <string>

// False for a name that stands for no command. Names: B_STEP, B_PLAY, B_STOP, B_RESET, B_RETOUR,
// DESA_U, DESA_PC, DESA_D, DUMP_U, DUMP_D, DESA01..DESA12, PortA_ES0..PortC_ES7; with a text:
// DUMP_SLIDE (the position), VITESSE (steps a second, 0 for "max", -1 for "illimitee"),
// VUE_SOURCE (1 on, -1 off, 0 toggle: the disassembly's source lines), VALID_MEM (address, value
// and count separated by '\n'), ALLER and POINT_ADRESSE (an address or a label); the keys'
// POINT_PC, EFFACE_POINTS, DEMANDE_ALLER, DEMANDE_POINT; RECHARGE; AUCUNE (a pass, no command).
bool commande_par_nom(const std::string& nom, const std::string& texte, commande& c);

// A program file's bytes, or a source's text, with its name: a source is told by its name, or by
// its content when the name says neither, as the window tells the files of its chooser.
commande commande_ouvre(const uint8_t* octets, size_t taille, const std::string& nom);

// Which request the panel waits on, by name: "alerte", "saisie", "fichier", "a_propos" or "".
const char* nom_demande(int type);

#endif
