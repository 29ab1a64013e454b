// The silent step of the session (no console, no link) skips the ports' react_in, and react_out on
// a port that nothing touched since its last reaction: it must leave exactly the state that the
// window's full step leaves (instruction, react_out, react_in), also for programs that store into
// the ports' cells, while switches change, and whatever way a port's cell is written between steps.
#include "assembleur.h"
#include "console.h"
#include "machine.h"
#include "session_run.h"
#include "sortie.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// What both sessions undergo every eight steps, between two steps. Only the switches are followed
// by a pass's react_in: after the others the next step comes at once, as in a headless run, so
// that a port left unmarked would keep a stale value in the silent session.
enum geste {
    INTERRUPTEURS, // switches of A and B flipped
    REMPLISSAGE,   // a memory fill over the three ports' registers
    ECRITURE_HOTE, // the host writes port C's and port B's registers directly
    CHARGEMENT,    // the program loaded again
    RETOUR_HISTO,  // two steps back, recorded one instruction at a time
    RETOUR_POINTS, // two steps back, recorded by checkpoints
    DEPART_RUN,    // quorvel-run's start settings: bytes into port C, port B's inputs
};

struct cas_pas {
    const char* nom;
    const char* source;
    int pas;
    geste g;
};

const char* const LECTURE_B = "debut: LOAD $1002\nSTORE $40\nLOAD $1004\nSTORE $41\nB debut\n";

// clang-format off
const cas_pas programmes[] = {
    {"sorties de A et C ecrites", "debut: LOADI $FF\nSTORE $1000\nSTORE $1004\nLOADI 0\nSTORE $1000\n"
                                  "LOAD $1000\nSTORE $30\nB debut\n", 64, INTERRUPTEURS},
    {"entrees de B ecrites puis lues", "debut: LOADI $5A\nSTORE $1002\nLOAD $1002\nSTORE $31\n"
                                       "ADDI 1\nB debut\n", 64, INTERRUPTEURS},
    {"ports ecrits en indexe", "LOADI $10\nTAXH\nLOADI 0\nTAXL\nboucle: TXLA\nSTORE 0,X\nADDI 1\n"
                               "TAXL\nCMPI 6\nBNE boucle\nfin: B fin\n", 64, INTERRUPTEURS},
    {"indexe au-dela de $FFFF sur le port C", "LOADI $20\nTAXH\nLOADI 0\nTAXL\nboucle: ADDI 7\n"
                                              "STORE $F004,X\nLOAD $1004\nSTORE $42\nB boucle\n",
     64, INTERRUPTEURS},
    {"remplissage des registres des ports", LECTURE_B, 64, REMPLISSAGE},
    {"ecriture directe de l'hote", LECTURE_B, 64, ECRITURE_HOTE},
    {"chargement pendant la course", "debut: LOADI $33\nSTORE $1004\nLOAD $1002\nSTORE $40\n"
                                     "B debut\n", 64, CHARGEMENT},
    {"retour arriere, historique pas a pas", "debut: LOADI $0F\nSTORE $1004\nLOADI $F0\n"
                                             "STORE $1004\nB debut\n", 64, RETOUR_HISTO},
    {"retour arriere par points de reprise", "debut: LOADI $0F\nSTORE $1004\nLOADI $F0\n"
                                             "STORE $1004\nB debut\n", 64, RETOUR_POINTS},
    {"reglages de depart de quorvel-run", LECTURE_B, 64, DEPART_RUN},
};
// clang-format on

void fait(machine& m, geste g, int n, const programme_asm& p) {
    switch (g) {
    case INTERRUPTEURS:
        m.ports[0].inverse_entree((n / 8) % 3);
        m.ports[1].inverse_entree((n / 8) % 8);
        break;
    case REMPLISSAGE: m.remplit(0x1000, static_cast<uint8_t>(n * 5), 5); break;
    case ECRITURE_HOTE:
        m.memoire.write_byte(0x1004, static_cast<uint8_t>(n * 3));
        m.memoire.write_byte(0x1002, static_cast<uint8_t>(n * 7));
        break;
    case CHARGEMENT:
        m.charge_octets(fichier_programme(p));
        m.reagit_entrees(-1, -1);
        break;
    case RETOUR_HISTO:
    case RETOUR_POINTS:
        m.retour_arriere();
        m.retour_arriere();
        break;
    case DEPART_RUN: {
        depart_run d;
        d.memoire.push_back({0x1004, {static_cast<uint8_t>(n), static_cast<uint8_t>(n + 1)}});
        d.ports.push_back({1, static_cast<uint8_t>(n * 9)});
        demarre(m, d);
        break;
    }
    }
}

void compare(const machine& a, const machine& b) {
    EXPECT_EQ(a.inter.A_value(), b.inter.A_value());
    EXPECT_EQ(a.inter.X_value(), b.inter.X_value());
    EXPECT_EQ(a.inter.PC_value(), b.inter.PC_value());
    EXPECT_EQ(a.inter.CCR_value(), b.inter.CCR_value());
    EXPECT_EQ(a.compteur_pas, b.compteur_pas);
    for (int p = 0; p < NB_PORTS; ++p) EXPECT_EQ(a.ports[p].valeur, b.ports[p].valeur) << p;
    for (uint32_t adresse = 0; adresse < 0x10000; ++adresse)
        if (a.memoire.mem[adresse] != b.memoire.mem[adresse]) {
            ADD_FAILURE() << "cell " << adresse;
            return;
        }
}

TEST(PasSilencieux, CommeLePasCompletDeLaFenetre) {
    console_vers_rien();
    for (const cas_pas& c : programmes) {
        SCOPED_TRACE(c.nom);
        programme_asm p = assemble(c.source);
        ASSERT_EQ(p.nb_erreurs, 0);
        auto silencieux = std::make_unique<machine>();
        auto complet = std::make_unique<machine>();
        for (machine* m : {silencieux.get(), complet.get()}) {
            m->histo.active(c.g == RETOUR_HISTO);
            m->enregistre(c.g == RETOUR_POINTS);
            m->charge_octets(fichier_programme(p));
            m->reagit_entrees(-1, -1);
        }
        for (int n = 1; n <= c.pas; ++n) {
            silencieux->pas();
            complet->execute_instruction();
            complet->reagit_sorties();
            complet->reagit_entrees(-1, -1);
            // Now and then, the row's write between two steps, so that the steps meet it.
            if (n % 8 == 0)
                for (machine* m : {silencieux.get(), complet.get()}) {
                    fait(*m, c.g, n, p);
                    if (c.g == INTERRUPTEURS) m->reagit_entrees(-1, -1);
                }
            compare(*silencieux, *complet);
            if (HasFailure()) break;
        }
    }
    console_vers_erreur_standard();
}

} // namespace
