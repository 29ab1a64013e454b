// Reloading: the file read again, nothing to reload, and what becomes of the breakpoints.
// First: the toolkit's headers bring X11 macros (None, Bool) that clash with GoogleTest's names.
#include <gtest/gtest.h>

#include "dossier.h"
#include "modales.h"
#include "outils.h"
#include "programme_test.h"

#include <FL/Fl_Button.H>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// What a sequence of loads does; the folder holds a.s, b.s (the same program), a.bin, b.bin and
// faux.s (an error until REPARE).
enum geste {
    OUVRE_A,
    OUVRE_B,
    OUVRE_A_BIN,
    OUVRE_B_BIN,
    // Reaches a.s through the subdirectory d that the test creates, so the path text differs while
    // the file is the same one.
    OUVRE_A_DETOUR,
    OUVRE_FAUX,
    REPARE,
    RECHARGE,
    // Passes a null path to charge_programme, as when the file chooser is cancelled.
    ANNULE,
    // Sets a breakpoint at $0005 directly in session.arrets, with no widget involved.
    POINT
};

// One scenario: its gestes run in order on a fresh folder and a fresh simulator, then only the
// breakpoint at $0005 is checked against point_reste.
struct cas_points {
    const char* nom;
    std::vector<geste> gestes;
    bool point_reste; // the breakpoint set by POINT
};

const cas_points cas_des_points[] = {
    {"ouvrir un autre source efface les points", {OUVRE_A, POINT, OUVRE_B}, false},
    {"ouvrir un autre binaire efface les points", {OUVRE_A_BIN, POINT, OUVRE_B_BIN}, false},
    {"recharger les garde", {OUVRE_A, POINT, RECHARGE, RECHARGE}, true},
    {"recharger un binaire les garde", {OUVRE_A_BIN, POINT, RECHARGE}, true},
    {"rouvrir le meme fichier les garde", {OUVRE_A, POINT, OUVRE_A}, true},
    {"le meme fichier par un autre chemin aussi", {OUVRE_A, POINT, OUVRE_A_DETOUR}, true},
    {"un chargement manque les garde", {OUVRE_A, POINT, OUVRE_FAUX}, true},
    {"annuler le selecteur les garde", {OUVRE_A, POINT, ANNULE, RECHARGE}, true},
    // A failed open leaves what Ctrl+R reloads: the program on screen, not the file that failed.
    {"apres un echec, recharger reprend le programme en place et garde les points",
     {OUVRE_A, POINT, OUVRE_FAUX, REPARE, RECHARGE},
     true},
    {"des points poses sans programme s'en vont au premier", {POINT, OUVRE_A}, false},
};

// Each case rebuilds every file, so REPARE in one case cannot leak into the next. Only OUVRE_FAUX
// should raise a modal alert, and every case must end with a program in memory.
TEST(Rechargement, PointsDArret) {
    for (const cas_points& c : cas_des_points) {
        SCOPED_TRACE(c.nom);
        dossier_temporaire dossier;
        dossier.ecrit("a.s", PROGRAMME);
        dossier.ecrit("b.s", PROGRAMME);
        dossier.ecrit("a.bin", FICHIER_PROGRAMME);
        dossier.ecrit("b.bin", FICHIER_PROGRAMME);
        dossier.ecrit("faux.s", " FOO\n");
        // The directory d exists only so that "d/../a.s" resolves to a.s. mkdir returns 0 on
        // success, and the ASSERT ends the test if it fails.
        ASSERT_EQ(mkdir(dossier.chemin("d").c_str(), 0700), 0);
        auto sim = nouveau_simulateur();
        capture_erreur trace;
        for (geste g : c.gestes) {
            // A fresh answer for each gesture, armed only for OUVRE_FAUX, so the check at the end
            // of the loop proves that the failed load alerts and that no other gesture does.
            reponse_modale alerte;
            if (g == OUVRE_FAUX) repond_a_la_prochaine_modale(alerte);
            switch (g) {
            case OUVRE_A: sim->charge_programme(dossier.chemin("a.s").c_str()); break;
            case OUVRE_B: sim->charge_programme(dossier.chemin("b.s").c_str()); break;
            case OUVRE_A_BIN: sim->charge_programme(dossier.chemin("a.bin").c_str()); break;
            case OUVRE_B_BIN: sim->charge_programme(dossier.chemin("b.bin").c_str()); break;
            case OUVRE_A_DETOUR: sim->charge_programme(dossier.chemin("d/../a.s").c_str()); break;
            case OUVRE_FAUX: sim->charge_programme(dossier.chemin("faux.s").c_str()); break;
            case REPARE: dossier.ecrit("faux.s", PROGRAMME); break;
            // A reload goes through the K_RECHARGE widget in a pass, as the key would, rather than
            // through a direct call.
            case RECHARGE: passe_avec(*sim, sim->SIM->K_RECHARGE); break;
            case ANNULE: sim->charge_programme(nullptr); break;
            case POINT: sim->session.arrets.set(0x0005); break;
            }
            EXPECT_EQ(alerte.vue, g == OUVRE_FAUX);
        }
        // The console text is dropped: these cases judge the state, not what is written.
        trace.fin();
        EXPECT_EQ(sim->session.arrets.test(0x0005), c.point_reste);
        // Holds even in the cases that end on a failed load or a cancelled chooser, because an
        // earlier OUVRE_A is still loaded.
        EXPECT_TRUE(programme_en_memoire(*sim));
    }
}

// With nothing ever opened, a reload still takes a full pass: it writes its refusal, then the
// three port lines, and leaves the machine as prepare_machine set it.
TEST(Rechargement, RienDOuvert) {
    auto sim = nouveau_simulateur();
    prepare_machine(*sim);
    capture_erreur trace;
    EXPECT_EQ(passe_avec(*sim, sim->SIM->K_RECHARGE), 1);
    EXPECT_EQ(trace.fin(), "rechargement: aucun programme n'a ete ouvert\n"
                           "PortA: ppartage_mem 0\nPortB: ppartage_mem 0\nPortC: ppartage_mem 0\n");
    EXPECT_TRUE(machine_inchangee(*sim));
}

// One change made to the opened file before Ctrl+R. alerte says whether the reload must raise a
// modal alert.
struct cas_modification {
    const char* nom;
    const char* fichier;
    std::string avant, apres; // the file's contents at the open, then at the reload
    bool alerte;
    uint8_t octet1; // memory at $0001 after the reload
};

const cas_modification cas_modifications[] = {
    {"le source a change: il est relu et reassemble", "m.s", " LOADI 5\n", " LOADI 7\n", false, 7},
    {"le binaire a change: il est relu", "m.bin", std::string("\x00\x06\x00\x00\x01\x05", 6),
     std::string("\x00\x06\x00\x00\x01\x07", 6), false, 7},
    {"le source a maintenant une erreur: alerte, rien ne change", "m.s", " LOADI 5\n",
     " LOADI 5\n FOO\n", true, 5},
    {"le source a disparu: alerte, rien ne change", "m.s", " LOADI 5\n", "", true, 5},
};

// One step from address 0 puts PC at 2. After the reload, PC tells the outcome: a successful
// reload resets it to 0, while a failed one leaves 2 and the memory from the first load, where
// $0001 still holds 5.
TEST(Rechargement, RelitLeFichier) {
    for (const cas_modification& c : cas_modifications) {
        SCOPED_TRACE(c.nom);
        dossier_temporaire dossier;
        std::string chemin = dossier.ecrit(c.fichier, c.avant);
        auto sim = nouveau_simulateur();
        capture_erreur trace_ouverture;
        sim->charge_programme(chemin.c_str());
        std::string ouverture = trace_ouverture.fin();
        passe_avec(*sim, sim->SIM->B_STEP);
        ASSERT_EQ(sim->inter.PC_value(), 2);
        // An empty apres stands for a deleted file, not an empty one.
        if (c.apres.empty())
            unlink(chemin.c_str());
        else
            dossier.ecrit(c.fichier, c.apres);
        reponse_modale alerte;
        if (c.alerte) repond_a_la_prochaine_modale(alerte);
        capture_erreur trace;
        passe_avec(*sim, sim->SIM->K_RECHARGE);
        std::string rechargement = trace.fin();
        EXPECT_EQ(alerte.vue, c.alerte);
        EXPECT_EQ(sim->memoire.read_byte(1), c.octet1);
        EXPECT_EQ(sim->inter.PC_value(), c.alerte ? 2 : 0);
        // Only a successful reload is compared with the open. The first four lines must match, and
        // the fourth must be the start address.
        if (!c.alerte) {
            // The same lines as opening it, up to the drawing of the new program.
            std::vector<std::string> avant = lignes(ouverture), apres = lignes(rechargement);
            // The guard keeps the slicing below within bounds when the reload writes fewer than
            // four lines.
            ASSERT_GE(apres.size(), 4u);
            EXPECT_EQ(std::vector<std::string>(avant.begin(), avant.begin() + 4),
                      std::vector<std::string>(apres.begin(), apres.begin() + 4));
            EXPECT_EQ(apres[3], "depart: 0");
        }
    }
}

} // namespace
