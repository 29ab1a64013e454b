// The trace of each instruction, a source with errors told as quorvel-asm tells them, and a
// reader that goes away: the runner ends quietly with status 1.
#include "outils.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <regex>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Four instructions ending in a branch to itself; used for the exact trace below and for the cases
// where the trace file cannot be written.
const char* const PROGRAMME = "LOADI 5\nSTORE $1004\nADD $0010,X\nfin: B fin\n";
// One line per executed instruction: the step number from 1, the address in four hex digits, the
// instruction's bytes padded to a fixed width, its text with operands in decimal ($1004 shows as
// 4100, $0010,X as 16,X), then A, X and the eight CCR bits.
const char* const TRACE = "1 0000 01 05    LOADI 5 A=05 X=0000 CCR=00000000\n"
                          "2 0002 06 10 04 STORE 4100 A=05 X=0000 CCR=00000000\n"
                          "3 0005 27 00 10 ADD 16,X A=05 X=0000 CCR=00000000\n"
                          "4 0008 7a 00 00 B 0 A=05 X=0000 CCR=00000000\n";

TEST(Trace, UneLigneParInstruction) {
    dossier_temporaire d;
    std::string source = d.ecrit("prog.s", PROGRAMME);
    resultat_commande r = lance_run({source, "--trace"});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.erreurs, TRACE);
    std::string sortie_sans_trace = lance_run({source}).sortie;
    // Standard output from a run without --trace is the reference, so sending the trace to
    // standard error must leave the report untouched.
    EXPECT_EQ(r.sortie, sortie_sans_trace) << "the trace changes nothing else";

    std::string fichier = (d.chemin / "trace.txt").string();
    r = lance_run({source, "--trace-fichier", fichier});
    // With a trace file, standard error stays empty, so the trace is not written in both places.
    EXPECT_EQ(r.erreurs, "");
    EXPECT_EQ(d.lit("trace.txt"), TRACE);
}

// Every line of a long run, on every kind of instruction of the example programs.
TEST(Trace, FormatSurUnLongParcours) {
    // Group 1 is the step number, 2 the address, 3 one to three bytes separated by single spaces,
    // and 4 the instruction text from its first non-space character; the register fields must
    // close the line.
    const std::regex ligne("([0-9]+) ([0-9a-f]{4}) ([0-9a-f]{2}(?: [0-9a-f]{2}){0,2}) *(\\S.*) "
                           "A=[0-9a-f]{2} X=[0-9a-f]{4} CCR=[01]{8}");
    for (const char* exemple :
         {"compteur.s", "somme_table.s", "multiplication.s", "chenillard.s"}) {
        SCOPED_TRACE(exemple);
        resultat_commande r =
            lance_run({std::string(EXEMPLES) + "/" + exemple, "--trace", "-n", "3000"});
        std::vector<std::string> lignes = lignes_de(r.erreurs);
        ASSERT_FALSE(lignes.empty());
        // The final newline is checked on the raw text, apart from the split lines.
        EXPECT_EQ(r.erreurs.back(), '\n');
        for (size_t n = 0; n < lignes.size(); ++n) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(lignes[n], m, ligne)) << lignes[n];
            // Step numbers must run 1, 2, 3 and so on, with no gap or repeat over the whole run.
            EXPECT_EQ(m[1].str(), std::to_string(n + 1));
            // The byte field is 8 wide, the width of three bytes such as "06 10 04", so the
            // character 8 past its start is always a space: "01 05" takes five characters, and
            // padding fills the rest up to the text.
            EXPECT_EQ(lignes[n][m.position(3) + 8], ' ') << "bytes padded to 8: " << lignes[n];
        }
    }
}

TEST(Trace, SourceAvecErreursCommeQuorvelAsm) {
    dossier_temporaire d;
    struct cas_source {
        const char* nom;
        const char* texte;
        int statut;
    };
    const cas_source sources[] = {
        {"erreurs", "debut: LAOD 1\nADDI 300\nB nulle_part\n", 1},
        {"avertissements seulement", "ORG 4\nfin: B fin\n", 0},
    };
    for (const cas_source& s : sources) {
        SCOPED_TRACE(s.nom);
        d.ecrit("prog.s", s.texte);
        // The assembler runs in the same folder on the same relative name, so its messages and
        // quorvel-run's name the file alike.
        resultat_commande asm_ =
            lance(QUORVEL_ASM, {"prog.s", "-o", "prog.bin"}, "", d.chemin.string());
        // Both sources must draw messages from the assembler, or the comparison below would prove
        // nothing.
        ASSERT_FALSE(asm_.erreurs.empty());
        resultat_commande r = lance_run({"prog.s", "--json"}, "", d.chemin.string());
        EXPECT_EQ(r.statut, s.statut);
        EXPECT_EQ(r.erreurs, asm_.erreurs);
        // Output comes only when the source assembled: with warnings alone the run goes on and
        // prints its report.
        EXPECT_EQ(r.sortie.empty(), s.statut == 1);
    }
    // Standard input is named "-".
    resultat_commande r = lance_run({"-"}, "LAOD 1\n");
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.erreurs.rfind("-:1: ", 0), 0u) << r.erreurs;
}

// Runs quorvel-run with one of its streams (1 or 2) into a pipe whose reader reads lire bytes,
// then goes away. The other stream goes to a file.
resultat_commande lance_vers_tube(const std::vector<std::string>& arguments, int flux,
                                  size_t lire) {
    dossier_temporaire d;
    std::string autre = (d.chemin / "autre").string();
    int tube[2];
    if (pipe(tube) != 0) return {};
    // A reader that is gone before the first write: closed before the fork, so that no process
    // holds it while the command writes (else a short report could get through first).
    if (lire == 0) {
        close(tube[0]);
        tube[0] = -1;
    }
    pid_t pid = fork();
    if (pid == 0) {
        // The child drops its copy of the read end, so once the parent closes its own, no reader
        // is left.
        if (tube[0] >= 0) close(tube[0]);
        dup2(tube[1], flux);
        int f = open(autre.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // 3 - flux picks the other standard stream: 1 gives 2 and 2 gives 1.
        dup2(f, 3 - flux);
        // Under the default action, a write to the closed pipe would kill the child by SIGPIPE,
        // and the status check below tells that apart from an exit.
        signal(SIGPIPE, SIG_DFL); // as a shell leaves it
        std::vector<char*> argv = {const_cast<char*>(QUORVEL_RUN)};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(QUORVEL_RUN, argv.data());
        // Reached only if execv fails; _exit ends the child without running the parent's exit
        // handlers.
        _exit(127);
    }
    // The parent keeps no write end, so its reads see end of file once the child is gone.
    close(tube[1]);
    char tampon[4096];
    size_t lus = 0;
    // Reads until at least lire bytes have come or the stream ends; reads take whole chunks, so up
    // to 4095 bytes more may be taken.
    while (lus < lire && tube[0] >= 0) {
        ssize_t n = read(tube[0], tampon, sizeof tampon);
        if (n <= 0) break;
        lus += static_cast<size_t>(n);
    }
    // Closing here is the reader going away while the child may still be writing.
    if (tube[0] >= 0) close(tube[0]);
    int statut = 0;
    waitpid(pid, &statut, 0);
    resultat_commande r;
    // A child killed by a signal gives -1, which fails the expected status of 1.
    r.statut = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    (flux == 1 ? r.erreurs : r.sortie) = lit_fichier_test(autre);
    return r;
}

TEST(Trace, LecteurParti) {
    dossier_temporaire d;
    // The program never stops on its own, so each case ends through -n or through the pipe's
    // reader leaving.
    std::string sans_fin = d.ecrit("prog.s", "debut: ADDI 1\nB debut\n");
    struct cas_tube {
        const char* nom;
        std::vector<std::string> arguments;
        int flux;
        size_t lire;
    };
    // The last case names /dev/stdout as the trace file, so the trace reaches the pipe on stream 1
    // through a file opened by name.
    const cas_tube cas[] = {
        {"rapport vers un tube ferme", {sans_fin, "-n", "10"}, 1, 0},
        {"trace vers un tube ferme", {sans_fin, "--trace"}, 2, 0},
        {"trace lue un moment", {sans_fin, "--trace"}, 2, 200000},
        {"trace-fichier sur un tube lu un moment",
         {sans_fin, "--trace-fichier", "/dev/stdout"},
         1,
         200000},
    };
    for (const cas_tube& c : cas) {
        SCOPED_TRACE(c.nom);
        resultat_commande r = lance_vers_tube(c.arguments, c.flux, c.lire);
        EXPECT_EQ(r.statut, 1) << "ended by its own exit, not by SIGPIPE";
        // The stream kept in the file, the one not on the pipe, must hold no message.
        EXPECT_EQ(c.flux == 1 ? r.erreurs : r.sortie, "") << "quietly";
    }
}

TEST(Trace, FichierImpossible) {
    dossier_temporaire d;
    std::string source = d.ecrit("prog.s", PROGRAMME);
    // A folder that does not exist: the run fails with a message and writes no report.
    resultat_commande r = lance_run({source, "--trace-fichier", "/inexistant/trace.txt"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.erreurs,
              "quorvel-run: impossible d'ecrire /inexistant/trace.txt: dossier introuvable\n");
    EXPECT_EQ(r.sortie, "");
    // /dev/full accepts the open, but each write fails for lack of space, so this failure comes at
    // write time with its own message.
    r = lance_run({source, "--trace-fichier", "/dev/full"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.erreurs, "quorvel-run: ecriture impossible: plus de place sur le disque\n");
    EXPECT_EQ(r.sortie, "");
}

} // namespace
