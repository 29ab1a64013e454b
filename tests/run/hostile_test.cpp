// quorvel-run attacked as a user's shell can: a trace file that is the program, pipes, process
// substitutions and "-" as outputs, a switch past the budget, byte-order marks, a word too long
// to show, write errors. Each row is a real bash command line, run in a folder of its own that
// holds c.s; it is judged on quorvel-run's exit status, its messages and what is left there.
#include "outils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A branch to itself at address 0, so every run of c.s stops on a loop after one step. TRACE and
// ETAT are the exact trace line and French state for that run.
const std::string SOURCE = "ORG 0\nB 0\n";
// A trace line holds the step number, the address, the instruction bytes, the disassembly and the
// registers after the step.
const std::string TRACE = "1 0000 7a 00 00 B 0 A=00 X=0000 CCR=00000000\n";
const std::string ETAT = "arret: boucle en $0000 apres 1 instruction\n"
                         "A    = $00 (0)\n"
                         "X    = $0000 (0)\n"
                         "PC   = $0000 (0)\n"
                         "CCR  = 00000000 (____NZVC)\n"
                         "tmpA = $00 (0)\n"
                         "PortA ($1000) = 00000000\n"
                         "PortB ($1002) = 00000000\n"
                         "PortC ($1004) = 00000000\n";
const std::string AIDE = "Essayez \"quorvel-run --help\".\n";

// One bash command line and its expected result. The fichiers list is sorted by name to match
// fichiers_laisses.
struct attaque {
    const char* nom;
    std::string bash; // $R is quorvel-run; the script's status is quorvel-run's
    int statut;
    std::string erreurs;
    std::vector<std::pair<std::string, std::string>> fichiers; // every file left, and its content
};

// Writes le.s as ORG 0 followed by a line of 300000 'a'. The expected message keeps 180 of them
// and adds "...".
const std::string MOT_LONG =
    "{ echo 'ORG 0'; head -c 300000 /dev/zero | tr '\\0' a; echo; } > le.s; ";
const std::string BOM = "\xef\xbb\xbf";

const attaque ATTAQUES[] = {
    // The trace over the program.
    {"--trace-fichier the program",
     "\"$R\" c.s --trace-fichier c.s",
     2,
     "quorvel-run: la trace c.s et le programme c.s sont le meme fichier\n" + AIDE,
     {{"c.s", SOURCE}}},
    {"--trace-fichier the program through a link",
     "ln -s c.s lien.s; \"$R\" lien.s --trace-fichier c.s",
     2,
     "quorvel-run: la trace c.s et le programme lien.s sont le meme fichier\n" + AIDE,
     {{"c.s", SOURCE}, {"lien.s", SOURCE}}},
    {"--trace-fichier a hard link of the program",
     "ln c.s dur.s; \"$R\" c.s --trace-fichier dur.s",
     2,
     "quorvel-run: la trace dur.s et le programme c.s sont le meme fichier\n" + AIDE,
     {{"c.s", SOURCE}, {"dur.s", SOURCE}}},
    {"--trace-fichier the program read from standard input",
     "\"$R\" - --trace-fichier c.s < c.s",
     2,
     "quorvel-run: la trace c.s et le programme - sont le meme fichier\n" + AIDE,
     {{"c.s", SOURCE}}},
    // Special outputs.
    {"--trace-fichier - into a pipe: the trace, then the state",
     "\"$R\" c.s --trace-fichier - | cat > recu; exit ${PIPESTATUS[0]}",
     0,
     "",
     {{"c.s", SOURCE}, {"recu", TRACE + ETAT}}},
    {"--trace-fichier - with --json",
     "\"$R\" c.s --trace-fichier - --json",
     2,
     "quorvel-run: --trace-fichier - et --json ne vont pas ensemble\n" + AIDE,
     {{"c.s", SOURCE}}},
    {"--trace-fichier /dev/stdout into a pipe",
     "\"$R\" c.s --trace-fichier /dev/stdout | cat > recu; exit ${PIPESTATUS[0]}",
     0,
     "",
     {{"c.s", SOURCE}, {"recu", TRACE + ETAT}}},
    {"--trace-fichier a process substitution",
     "\"$R\" c.s --trace-fichier >(cat > recu) > etat; s=$?; wait $!; exit $s",
     0,
     "",
     {{"c.s", SOURCE}, {"etat", ETAT}, {"recu", TRACE}}},
    {"--trace-fichier /dev/stderr appended to a file",
     "echo debut > journal; \"$R\" c.s --trace-fichier /dev/stderr 2>> journal > etat",
     0,
     "",
     {{"c.s", SOURCE}, {"etat", ETAT}, {"journal", "debut\n" + TRACE}}},
    {"--trace-fichier an old file: replaced, nothing beside it",
     "echo ancien > t.txt; \"$R\" c.s --trace-fichier t.txt > etat",
     0,
     "",
     {{"c.s", SOURCE}, {"etat", ETAT}, {"t.txt", TRACE}}},
    {"--rapport /dev/stdout into a pipe",
     "cp \"$COPIES/somme.toml\" \"$COPIES/juste.s\" .; \"$R\" --cas somme.toml juste.s "
     "--rapport /dev/stdout | tail -n 1 > recu; exit ${PIPESTATUS[0]}",
     0,
     "",
     {{"c.s", SOURCE}, {"juste.s", ""}, {"recu", "juste.s,4,4,2,1,1\n"}, {"somme.toml", ""}}},
    {"--trace-fichier an old file, the run interrupted: nothing replaced, nothing left",
     "printf 'd: ADDI 1\\nB d\\n' > s.s; echo ancien > t.txt; "
     "\"$R\" s.s -n 1000000000 --trace-fichier t.txt & "
     "until ls -A | grep -q '^[.]quorvel'; do sleep 0.01; done; kill -TERM $!; wait $!",
     128 + 15,
     "",
     {{"c.s", SOURCE}, {"s.s", "d: ADDI 1\nB d\n"}, {"t.txt", "ancien\n"}}},
    // Write errors, in French.
    {"--trace-fichier in a missing folder",
     "\"$R\" c.s --trace-fichier absent/t.txt",
     1,
     "quorvel-run: impossible d'ecrire absent/t.txt: dossier introuvable\n",
     {{"c.s", SOURCE}}},
    {"--trace-fichier a full device",
     "\"$R\" c.s --trace-fichier /dev/full",
     1,
     "quorvel-run: ecriture impossible: plus de place sur le disque\n",
     {{"c.s", SOURCE}}},
    // A switch past the budget.
    {"--entree past the budget",
     "\"$R\" c.s -n 5 --entree 10:B=1",
     2,
     "quorvel-run: --entree 10: au-dela du budget (5 pas)\n" + AIDE,
     {{"c.s", SOURCE}}},
    {"--entree past the default budget",
     "\"$R\" c.s --entree 1000001:B=1",
     2,
     "quorvel-run: --entree 1000001: au-dela du budget (1000000 pas)\n" + AIDE,
     {{"c.s", SOURCE}}},
    {"--entree on the last step",
     "\"$R\" c.s -n 5 --entree 5:B=1 > etat",
     0,
     "",
     {{"c.s", SOURCE}, {"etat", ETAT}}},
    // What the sources hold.
    {"a byte-order mark at the start of the program",
     "printf '\\xef\\xbb\\xbf; commentaire\\nORG 0\\nB 0\\n' > bom.s; \"$R\" bom.s > etat",
     0,
     "",
     {{"bom.s", BOM + "; commentaire\nORG 0\nB 0\n"}, {"c.s", SOURCE}, {"etat", ETAT}}},
    {"a byte-order mark at the start of the case file",
     "cp \"$COPIES/juste.s\" .; { printf '\\xef\\xbb\\xbf'; cat \"$COPIES/somme.toml\"; } > "
     "bom.toml; \"$R\" --cas bom.toml juste.s | tail -n 1 > recu",
     0,
     "",
     {{"bom.toml", ""},
      {"c.s", SOURCE},
      {"juste.s", ""},
      {"recu", "bilan: 1 copie(s) sur 1 reussissent tous les cas\n"}}},
    {"a 300,000-character word: the message is cut",
     MOT_LONG + "\"$R\" le.s",
     1,
     "le.s:2: mnemonique inconnu: " + std::string(180, 'a') +
         "...\nle.s: avertissement: rien n'est place a l'adresse 0, ou le programme demarre\n",
     {{"c.s", SOURCE}, {"le.s", ""}}},
};

// Every file of the folder with its content; "" in the expected list stands for a file whose
// content the row does not judge (a copied fixture).
std::vector<std::pair<std::string, std::string>>
fichiers_laisses(const fs::path& dossier,
                 const std::vector<std::pair<std::string, std::string>>& attendus) {
    // Lists what the folder holds after a row, so that stray temporaries or partial outputs show
    // up as extra entries.
    std::vector<std::pair<std::string, std::string>> fichiers;
    for (const auto& entree : fs::directory_iterator(dossier)) {
        std::string nom = entree.path().filename().string();
        std::string contenu = lit_fichier_test(entree.path());
        for (const auto& [attendu, texte] : attendus)
            if (attendu == nom && texte.empty()) contenu.clear();
        fichiers.push_back({nom, contenu});
    }
    // directory_iterator yields entries in no set order; sorting by name makes the comparison with
    // the alphabetical table deterministic.
    std::sort(fichiers.begin(), fichiers.end());
    return fichiers;
}

TEST(Hostile, CommandesDeBash) {
    // The scripts refer to $R and $COPIES, so both are exported into the environment that bash
    // inherits.
    setenv("R", QUORVEL_RUN, 1);
    setenv("COPIES", COPIES, 1);
    for (const attaque& a : ATTAQUES) {
        SCOPED_TRACE(a.nom);
        // A fresh folder for each row, so files from one row never appear in another row's list.
        dossier_temporaire d;
        d.ecrit("c.s", SOURCE);
        // Runs bash -c with empty standard input and the row's folder as the working directory.
        // The script's own exit status is what is compared.
        resultat_commande r = lance("/bin/bash", {"-c", a.bash}, "", d.chemin.string());
        EXPECT_EQ(r.statut, a.statut);
        EXPECT_EQ(r.erreurs, a.erreurs);
        EXPECT_EQ(fichiers_laisses(d.chemin, a.fichiers), a.fichiers);
    }
}

// Dumps are written as they are formatted: 400 dumps of the whole memory in JSON (80 MB) never
// sit whole in memory.
TEST(Hostile, VidagesSansTouteLaMemoire) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's shadow memory is part of the peak";
#endif
    dossier_temporaire d;
    std::string source = d.ecrit("c.s", SOURCE);
    std::vector<std::string> arguments = {QUORVEL_RUN, source, "--json"};
    // 400 dumps of all 65536 bytes each. Formatting all of them before writing would exceed the
    // limit checked below.
    for (int i = 0; i < 400; ++i) arguments.insert(arguments.end(), {"--dump", "0:65536"});
    // Uses fork and execv rather than lance so that wait4 can return the child's rusage.
    pid_t pid = fork();
    if (pid == 0) {
        int nul = open("/dev/null", O_WRONLY);
        // Standard output goes to /dev/null, so the dumps are discarded instead of being collected
        // by the test.
        dup2(nul, 1);
        std::vector<char*> argv;
        // execv wants char*, and data() on a non-const string provides it. The strings in
        // arguments outlive the exec call.
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(QUORVEL_RUN, argv.data());
        // Reached only if execv fails. _exit skips the exit handlers the child inherited from the
        // test process.
        _exit(127);
    }
    int statut = 0;
    rusage usage{};
    ASSERT_EQ(wait4(pid, &statut, 0, &usage), pid);
    EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0);
    // ru_maxrss is in KiB here, so the limit is 64 MiB, below the 80 MB of formatted output.
    EXPECT_LT(usage.ru_maxrss, 64 * 1024) << "peak resident memory in KiB";
}

} // namespace
