// Step back by checkpoints and re-execution: the same machine as just before each instruction,
// with checkpoints every few steps so that step back crosses them, across edits made in the middle
// of a long silent run, after a run that outgrows the records' limit, and without a console line.
#include "execution.h"
#include "machine.h"
#include "retour_commun.h"

#include "../commun/capture_console.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace retour_commun;

std::unique_ptr<machine> session_points(const std::vector<uint8_t>& fichier, uint64_t intervalle) {
    auto m = std::make_unique<machine>();
    m->enregistre(true);
    m->points.intervalle_depart(intervalle);
    EXPECT_EQ(m->charge_octets(fichier), 1);
    return m;
}

// The table of the step back one instruction at a time, with a checkpoint at every step, every
// other step, every third, and only the first.
TEST(Reprise, ChaqueRetourRendLaMachineDAvantLInstruction) {
    for (uint64_t intervalle : {1, 2, 3, 1000})
        for (const cas_retour& c : cas_retours) {
            SCOPED_TRACE(std::string(c.nom) + ", point tous les " + std::to_string(intervalle));
            capture_console console;
            auto m = session_points(c.fichier, intervalle);
            std::vector<etat> avant;
            for (const action& a : c.actions) {
                if (a.genre == PAS || a.genre == INSTRUCTION) avant.emplace_back(*m);
                applique(*m, a);
            }
            ASSERT_EQ(m->pas_annulables(), avant.size());
            int retours = c.retours < 0 ? int(avant.size()) : c.retours;
            for (int k = 1; k <= retours; k++) {
                ASSERT_EQ(m->retour_arriere(), 1) << "retour " << k;
                EXPECT_EQ(ecart(etat(*m), avant.back()), "") << "retour " << k;
                avant.pop_back();
                EXPECT_EQ(m->pas_annulables(), avant.size()) << "retour " << k;
            }
            if (c.retours < 0) {
                etat fin(*m);
                EXPECT_EQ(m->retour_arriere(), 0) << "rien a defaire";
                EXPECT_EQ(ecart(etat(*m), fin), "") << "un retour sans historique ne change rien";
            }
        }
}

// Steps made again after a step back, with new edits, are recorded anew and undone in turn.
TEST(Reprise, LesPasRefaitsSeDefontAussi) {
    capture_console console;
    auto m = session_points(COMPTEUR, 4);
    for (int n = 0; n < 10; n++) m->pas();
    for (int n = 0; n < 5; n++) m->retour_arriere();
    std::vector<etat> avant;
    for (int n = 0; n < 7; n++) {
        if (n == 3) m->remplit(0x40, 0x20, 1);
        if (n == 5) m->inter.set_A_value(0x99);
        avant.emplace_back(*m);
        m->pas();
    }
    for (int k = 1; k <= 7; k++) {
        ASSERT_EQ(m->retour_arriere(), 1);
        EXPECT_EQ(ecart(etat(*m), avant.back()), "") << "retour " << k;
        avant.pop_back();
    }
}

// What a host does in the middle of a long silent run.
enum genre_edition { REMPLIT_PORTS, TAPE_REGISTRES, CLIC, ENTREES_RUN };

struct cas_edition {
    const char* nom;
    std::vector<genre_edition> editions;
};

const cas_edition cas_editions[] = {
    {"remplissage qui touche les registres des ports", {REMPLIT_PORTS}},
    {"registres tapes", {TAPE_REGISTRES}},
    {"interrupteur clique", {CLIC}},
    {"entrees posees comme --entree", {ENTREES_RUN}},
    {"tout a la fois", {TAPE_REGISTRES, REMPLIT_PORTS, CLIC, ENTREES_RUN}},
};

void edite(machine& m, genre_edition e) {
    switch (e) {
    case REMPLIT_PORTS: m.remplit(0x0FFE, 0x3C, 8); break;
    case TAPE_REGISTRES:
        m.inter.set_A_value(0x42);
        m.inter.set_X_value(0x1234);
        break;
    case CLIC: m.reagit_entrees(1, 0); break;
    case ENTREES_RUN: m.ports[1].pose_entrees(0xA5); break;
    }
}

// The reference records one instruction at a time (its own tests compare it with copies of the
// machine); both sessions make the same runs and edits, then every step is undone on both.
TEST(Reprise, RetourAuTraversDUneEditionAuMilieuDUneLongueCourse) {
    for (const cas_edition& c : cas_editions) {
        SCOPED_TRACE(c.nom);
        capture_console console;
        auto points = session_points(INTERRUPTEUR, 64);
        auto pas_a_pas = std::make_unique<machine>();
        pas_a_pas->histo.active(true);
        pas_a_pas->charge_octets(INTERRUPTEUR);
        for (machine* m : {points.get(), pas_a_pas.get()}) {
            execute_muet(*m, 1000);
            for (genre_edition e : c.editions) edite(*m, e);
            execute_muet(*m, 1000);
        }
        ASSERT_EQ(points->pas_annulables(), 2000u);
        for (int k = 1; k <= 2000; k++) {
            ASSERT_EQ(points->retour_arriere(), 1) << "retour " << k;
            pas_a_pas->retour_arriere();
            ASSERT_EQ(ecart(etat(*points), etat(*pas_a_pas)), "") << "retour " << k;
        }
        EXPECT_EQ(points->retour_arriere(), 0);
    }
}

// Five million steps within 1 MiB of records: checkpoints thinned many times, the first kept, so
// that any step since the load is reached again exactly.
TEST(Reprise, ApresUneTresLongueCourseToutResteAtteignable) {
    console_vers_rien();
    auto m = session_points(COMPTEUR, 1024);
    m->points.limite(size_t(1) << 20);
    constexpr uint64_t total = 5000000;
    execute(*m, total);
    EXPECT_LE(m->points.octets(), size_t(1) << 20);
    EXPECT_GT(m->points.intervalle(), 1024u) << "K doubled as checkpoints were dropped";
    EXPECT_EQ(m->pas_annulables(), total);
    for (uint64_t cible : {total - 1, total / 2 + 7, uint64_t(3), uint64_t(0)}) {
        SCOPED_TRACE(cible);
        auto reference = std::make_unique<machine>();
        reference->charge_octets(COMPTEUR);
        if (cible > 0) execute(*reference, cible);
        ASSERT_EQ(m->revient_au_pas(cible), 1);
        EXPECT_EQ(ecart(etat(*m), etat(*reference)), "");
    }
    EXPECT_EQ(m->retour_arriere(), 0) << "back at the load";
    console_vers_erreur_standard();
}

TEST(Reprise, RienAvantLeDebutDeLEnregistrement) {
    capture_console console;
    auto m = std::make_unique<machine>();
    m->charge_octets(COMPTEUR);
    for (int n = 0; n < 5; n++) m->pas();
    m->enregistre(true);
    EXPECT_EQ(m->pas_annulables(), 0u);
    etat debut(*m);
    for (int n = 0; n < 3; n++) m->pas();
    EXPECT_EQ(m->pas_annulables(), 3u);
    EXPECT_EQ(m->revient_au_pas(4), 0) << "before the record";
    EXPECT_EQ(m->revient_au_pas(5), 1);
    EXPECT_EQ(ecart(etat(*m), debut), "");
    m->pas();
    m->charge_octets(COMPTEUR);
    EXPECT_EQ(m->pas_annulables(), 0u) << "a load starts a new record";
    EXPECT_TRUE(m->enregistre());
}

// BNE writes a line at each turn when the console is open; the run at full speed writes none,
// nor does the re-execution of step back, and the console is open again afterwards.
TEST(Reprise, CourseEtRetourSansLigneDeConsole) {
    capture_console console;
    auto m = session_points(COMPTEUR, 16);
    console.efface();
    resultat_execution r = execute_muet(*m, 100);
    EXPECT_EQ(r.pas, 100u);
    EXPECT_EQ(m->retour_arriere(), 1);
    EXPECT_EQ(console.texte(), "");
    m->pas();
    EXPECT_NE(console.texte(), "") << "a step made by hand still writes its lines";
}

} // namespace
