// Where quorvel-asm writes, and what it never destroys: special files written in place, links
// followed, outputs that are the source or each other refused, nothing replaced by a failed run,
// any name that the file system takes, and the source read from standard input.
#include "assembleur.h"
#include "commande.h"
#include "sortie.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>

namespace {

// The exact bytes every successful run in these cases must write as its program for the one-line
// "NOP" source.
const std::string NOP_BIN = std::string("\x00\x05\x00\x00\x7c", 5);

// The listing is built through the library rather than written out here, so these cases check
// where it goes, not its format.
std::string listing_nop() {
    return texte_listing(assemble("NOP"));
}

// lstat does not follow a link, so a link is reported as S_IFLNK and the checks can tell that a
// link survived the run. Masking with S_IFMT keeps the file type and drops the permission bits.
bool est(const fs::path& chemin, mode_t genre) {
    struct stat etat;
    return lstat(chemin.c_str(), &etat) == 0 && (etat.st_mode & S_IFMT) == genre;
}

// The target of a symbolic link; empty for anything else.
std::string lien_vers(const fs::path& chemin) {
    // The error_code overload of read_symlink does not throw; on failure it returns an empty path.
    std::error_code erreur;
    return fs::read_symlink(chemin, erreur).string();
}

// A node of /dev/null's device, made here so that a fault cannot replace the real one; where the
// system forbids mknod, a link to /dev/null instead, which must be followed.
void peripherique_nul(const fs::path& chemin) {
    // The fallback keeps the cases valid either way, since their checks accept S_IFCHR or S_IFLNK.
    if (mknod(chemin.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        fs::create_symlink("/dev/null", chemin);
}

// One run of the assembler: what the folder holds beforehand, the arguments and standard input,
// the exit code, the exact text on standard error, and what the folder holds afterwards.
struct cas_sortie {
    const char* nom;
    std::function<void(const fs::path&)> prepare; // besides prog.s, which holds "NOP"
    lancement options;
    // In these cases, 2 means a run refused before writing (an output that is the source or the
    // other output, or a missing -o). 1 means a write that failed (directory, link loop, name too
    // long, bad path).
    int code;
    std::string erreurs;
    std::function<void(const fs::path&)> verifie; // the folder afterwards
};

// Does nothing; stands for prepare or verifie when a case needs neither.
void aucun(const fs::path&) {}

lancement arguments(std::vector<std::string> a) {
    lancement l;
    l.arguments = std::move(a);
    return l;
}

// entree names a file in the test folder that the run reads as standard input. That is why -o
// prog.s is refused when prog.s is what "-" reads.
lancement depuis(const std::string& entree, std::vector<std::string> a) {
    lancement l = arguments(std::move(a));
    l.entree = entree;
    return l;
}

// The ".bin" suffix adds 4 characters: 246+4 = 250, 251+4 = 255, 252+4 = 256. Note that "l" +
// NOM_250 is 251 characters.
const std::string NOM_250 = std::string(246, 'n') + ".bin";
const std::string NOM_255 = std::string(251, 'n') + ".bin";
const std::string NOM_256 = std::string(252, 'n') + ".bin";

const cas_sortie CAS[] = {
    // Special files and links.
    {"-o un peripherique: ecrit sur place", [](const fs::path& d) { peripherique_nul(d / "nul"); },
     arguments({"prog.s", "-o", "nul"}), 0, "",
     [](const fs::path& d) { EXPECT_TRUE(est(d / "nul", S_IFCHR) || est(d / "nul", S_IFLNK)); }},
    {"-o et -l sur le meme peripherique", [](const fs::path& d) { peripherique_nul(d / "nul"); },
     arguments({"prog.s", "-o", "nul", "-l", "nul"}), 0, "",
     [](const fs::path& d) { EXPECT_TRUE(est(d / "nul", S_IFCHR) || est(d / "nul", S_IFLNK)); }},
    {"-o /dev/null", aucun, arguments({"prog.s", "-o", "/dev/null"}), 0, "",
     [](const fs::path&) { EXPECT_TRUE(est("/dev/null", S_IFCHR)); }},
    {"-o un lien: sa cible est remplacee",
     [](const fs::path& d) {
         ecrit(d / "cible.bin", "ancien");
         // The target is relative and resolves against the link's own folder. The run must
         // therefore write cible.bin beside lien, and lien must stay a link.
         fs::create_symlink("cible.bin", d / "lien");
     },
     arguments({"prog.s", "-o", "lien"}), 0, "",
     [](const fs::path& d) {
         EXPECT_EQ(lien_vers(d / "lien"), "cible.bin");
         // "ancien" is 6 bytes and NOP_BIN is 5. Equality therefore also shows that the old
         // content was not left as a trailing byte.
         EXPECT_EQ(lit(d / "cible.bin"), NOP_BIN);
     }},
    {"-l un lien pendant: sa cible est creee",
     [](const fs::path& d) { fs::create_symlink("nouveau.lst", d / "lien"); },
     arguments({"prog.s", "-o", "p.bin", "-l", "lien"}), 0, "",
     [](const fs::path& d) {
         // The link stays a link even though its target did not exist before the run.
         EXPECT_TRUE(est(d / "lien", S_IFLNK));
         EXPECT_EQ(lit(d / "nouveau.lst"), listing_nop());
     }},
    {"-o une chaine de liens relatifs, d'un dossier a l'autre",
     [](const fs::path& d) {
         fs::create_directory(d / "sous");
         ecrit(d / "cible.bin", "ancien");
         // Each target is relative to the folder of the link that holds it: "../cible.bin" from
         // sous, and "sous/second" from the test folder. Resolving a hop against the wrong folder
         // would miss cible.bin.
         fs::create_symlink("../cible.bin", d / "sous" / "second");
         fs::create_symlink("sous/second", d / "premier");
     },
     arguments({"prog.s", "-o", "premier"}), 0, "",
     [](const fs::path& d) {
         EXPECT_TRUE(est(d / "premier", S_IFLNK));
         EXPECT_TRUE(est(d / "sous" / "second", S_IFLNK));
         EXPECT_EQ(lit(d / "cible.bin"), NOP_BIN);
         // Only the intermediate link remains in sous (liste's form puts a space after each name),
         // so nothing was created beside it.
         EXPECT_EQ(liste(contenu_du_dossier(d / "sous")), "second ");
     }},
    {"-o une boucle de liens",
     [](const fs::path& d) {
         // a and b point at each other, so resolution never ends. The run must stop with code 1
         // and leave both links in place.
         fs::create_symlink("b", d / "a");
         fs::create_symlink("a", d / "b");
     },
     arguments({"prog.s", "-o", "a"}), 1,
     "quorvel-asm: impossible d'ecrire a: trop de liens symboliques\n",
     [](const fs::path& d) { EXPECT_TRUE(est(d / "a", S_IFLNK) && est(d / "b", S_IFLNK)); }},
    // Outputs that are the source, or each other.
    {"-o la source", aucun, arguments({"prog.s", "-o", "prog.s"}), 2,
     "quorvel-asm: le programme prog.s et la source prog.s sont le meme fichier\n", aucun},
    {"-l la source, nommee autrement", [](const fs::path& d) { fs::create_directory(d / "sous"); },
     arguments({"prog.s", "-o", "p.bin", "-l", "sous/../prog.s"}), 2,
     "quorvel-asm: le listing sous/../prog.s et la source prog.s sont le meme fichier\n", aucun},
    {"-o un lien vers la source",
     [](const fs::path& d) { fs::create_symlink("prog.s", d / "lien"); },
     arguments({"prog.s", "-o", "lien"}), 2,
     "quorvel-asm: le programme lien et la source prog.s sont le meme fichier\n", aucun},
    {"-o un lien dur de la source",
     [](const fs::path& d) { fs::create_hard_link(d / "prog.s", d / "dur.s"); },
     arguments({"dur.s", "-o", "prog.s"}), 2,
     "quorvel-asm: le programme prog.s et la source dur.s sont le meme fichier\n", aucun},
    {"-o et -l le meme fichier, absent", aucun, arguments({"prog.s", "-o", "x", "-l", "./x"}), 2,
     "quorvel-asm: le listing ./x et le programme x sont le meme fichier\n", aucun},
    {"-o et -l le meme fichier, present", [](const fs::path& d) { ecrit(d / "x", "ancien"); },
     arguments({"prog.s", "-o", "x", "-l", "x"}), 2,
     "quorvel-asm: le listing x et le programme x sont le meme fichier\n",
     [](const fs::path& d) { EXPECT_EQ(lit(d / "x"), "ancien"); }},
    {"-l un lien pendant vers le programme",
     [](const fs::path& d) { fs::create_symlink("p.bin", d / "lien"); },
     arguments({"prog.s", "-o", "p.bin", "-l", "lien"}), 2,
     "quorvel-asm: le listing lien et le programme p.bin sont le meme fichier\n", aucun},
    {"-o le fichier que l'entree standard lit", aucun, depuis("prog.s", {"-", "-o", "prog.s"}), 2,
     "quorvel-asm: le programme prog.s et la source - sont le meme fichier\n", aucun},
    // A failed run replaces nothing.
    {"-l un dossier: le programme reste",
     [](const fs::path& d) {
         // p.bin holds "ancien" before the run. Because the listing cannot be written, the program
         // must not be replaced either.
         ecrit(d / "p.bin", "ancien");
         fs::create_directory(d / "dossier");
     },
     arguments({"prog.s", "-o", "p.bin", "-l", "dossier/"}), 1,
     "quorvel-asm: impossible d'ecrire dossier/: c'est un dossier\n",
     [](const fs::path& d) {
         EXPECT_EQ(lit(d / "p.bin"), "ancien");
         // Nothing was left inside the directory that -l named, not even a temporary file.
         EXPECT_EQ(liste(contenu_du_dossier(d / "dossier")), "");
     }},
    {"-l un dossier sans barre: le programme reste",
     [](const fs::path& d) {
         ecrit(d / "p.bin", "ancien");
         fs::create_directory(d / "dossier");
     },
     arguments({"prog.s", "-o", "p.bin", "-l", "dossier"}), 1,
     "quorvel-asm: impossible d'ecrire dossier: c'est un dossier\n",
     [](const fs::path& d) { EXPECT_EQ(lit(d / "p.bin"), "ancien"); }},
    {"-o un dossier: le listing reste",
     [](const fs::path& d) {
         // The same rule with the roles swapped: the program's output fails, so the existing
         // listing keeps "ancien".
         ecrit(d / "p.lst", "ancien");
         fs::create_directory(d / "dossier");
     },
     arguments({"prog.s", "-o", "dossier", "-l", "p.lst"}), 1,
     "quorvel-asm: impossible d'ecrire dossier: c'est un dossier\n",
     [](const fs::path& d) { EXPECT_EQ(lit(d / "p.lst"), "ancien"); }},
    {"-l sous un fichier: le programme reste",
     [](const fs::path& d) { ecrit(d / "p.bin", "ancien"); },
     arguments({"prog.s", "-o", "p.bin", "-l", "prog.s/p.lst"}), 1,
     "quorvel-asm: impossible d'ecrire prog.s/p.lst: un element du chemin n'est pas un dossier\n",
     [](const fs::path& d) { EXPECT_EQ(lit(d / "p.bin"), "ancien"); }},
    // Names up to the file system's limit.
    {"nom de 250 caracteres", aucun, arguments({"prog.s", "-o", NOM_250}), 0, "",
     [](const fs::path& d) { EXPECT_EQ(lit(d / NOM_250), NOP_BIN); }},
    {"nom de 255 caracteres, programme et listing",
     [](const fs::path& d) { ecrit(d / NOM_255, "ancien"); },
     arguments({"prog.s", "-o", NOM_255, "-l", "l" + NOM_250}), 0, "",
     [](const fs::path& d) {
         // A 255-character name is accepted and replaces the file already there, while the
         // 256-character case fails with "nom trop long".
         EXPECT_EQ(lit(d / NOM_255), NOP_BIN);
         EXPECT_EQ(lit(d / ("l" + NOM_250)), listing_nop());
     }},
    {"nom de 256 caracteres", aucun, arguments({"prog.s", "-o", NOM_256}), 1,
     "quorvel-asm: impossible d'ecrire " + NOM_256 + ": nom trop long\n", aucun},
    // The source from standard input.
    {"source -: l'entree standard", [](const fs::path& d) { ecrit(d / "autre.s", "NOP\n"); },
     depuis("autre.s", {"-", "-o", "p.bin"}), 0, "",
     [](const fs::path& d) { EXPECT_EQ(lit(d / "p.bin"), NOP_BIN); }},
    {"source /dev/stdin", [](const fs::path& d) { ecrit(d / "autre.s", "NOP\n"); },
     depuis("autre.s", {"/dev/stdin", "-o", "p.bin"}), 0, "",
     [](const fs::path& d) { EXPECT_EQ(lit(d / "p.bin"), NOP_BIN); }},
    {"source -: les diagnostics la nomment -",
     [](const fs::path& d) { ecrit(d / "autre.s", "NOP\nFOO\n"); },
     depuis("autre.s", {"-", "-o", "p.bin"}), 1, "-:2: mnemonique inconnu: FOO\n", aucun},
    {"source - sans -o", aucun, depuis("prog.s", {"-"}), 2,
     "quorvel-asm: -o est obligatoire quand la source est l'entree standard\n", aucun},
};

TEST(Sorties, FichiersSpeciauxLiensEtNoms) {
    for (const cas_sortie& c : CAS) {
        SCOPED_TRACE(c.nom);
        // Each case gets a fresh folder, so it sees no file from another case. The loop uses
        // EXPECT only, so remove_all is always reached.
        fs::path dossier = dossier_temporaire();
        // The source is "NOP" without a final newline.
        ecrit(dossier / "prog.s", "NOP");
        c.prepare(dossier);
        // The snapshot is taken after prepare, so a refused or failed run is compared with the
        // prepared state and not with an empty folder.
        std::vector<std::string> avant = contenu_du_dossier(dossier);

        resultat r = lance(dossier, c.options);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.erreurs, c.erreurs);
        // No case may print on standard output, whatever it writes to files.
        EXPECT_EQ(r.sortie, "");
        // The source is never altered, even in the cases where -o or -l names it.
        EXPECT_EQ(lit(dossier / "prog.s"), "NOP");
        // A refused or failed run leaves the folder as it was, temporary files included.
        if (c.code != 0) {
            EXPECT_EQ(liste(contenu_du_dossier(dossier)), liste(avant));
        }
        // rfind with position 0 checks only for a ".quorvel" prefix. A leftover with such a name
        // fails every case, the successful ones included.
        for (const std::string& nom : contenu_du_dossier(dossier))
            EXPECT_EQ(nom.rfind(".quorvel", 0), std::string::npos) << nom;
        c.verifie(dossier);
        fs::remove_all(dossier);
    }
}

// Named pipes, as a shell's process substitution makes them: the program goes into the pipe,
// which stays a pipe, and a source is read from one.
TEST(Sorties, TubesNommes) {
    fs::path dossier = dossier_temporaire();
    ecrit(dossier / "prog.s", "NOP");
    // Opening a FIFO blocks until its other end is opened. The reader and writer threads therefore
    // wait in their open until the assembler opens the matching end.
    ASSERT_EQ(mkfifo((dossier / "sortie").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((dossier / "entree.s").c_str(), 0600), 0);
    std::string recu;
    // Returns once the second run opens sortie, writes, and closes it; the close gives the reader
    // its end of file.
    std::thread lecteur([&] { recu = lit(dossier / "sortie"); });
    // Feeds the first run's source through the pipe and blocks until that run opens entree.s for
    // reading.
    std::thread ecrivain([&] { ecrit(dossier / "entree.s", "LOADI 1\n"); });

    resultat r = lance(dossier, {"entree.s", "-o", "p.bin", "-l", "p.lst"});
    EXPECT_EQ(r.code, 0) << r.erreurs;
    // Run only after the first run has finished, so the reader thread waits throughout the first
    // run.
    r = lance(dossier, {"prog.s", "-o", "sortie"});
    EXPECT_EQ(r.code, 0) << r.erreurs;
    // Both threads are joined before recu is read. The reader writes recu on its own thread, and
    // both finish only once the runs have opened and closed their FIFOs.
    lecteur.join();
    ecrivain.join();
    EXPECT_EQ(recu, NOP_BIN);
    // The path is still a FIFO after the run, so the program was written into it rather than
    // replacing it with a regular file.
    EXPECT_TRUE(est(dossier / "sortie", S_IFIFO));
    // The program that the first run assembled from the source it read through the pipe.
    EXPECT_EQ(lit(dossier / "p.bin"), std::string("\x00\x06\x00\x00\x01\x01", 6));
    fs::remove_all(dossier);
}

// A socket named in the file system: the program goes to whoever listens there, and the socket
// stays.
TEST(Sorties, Prise) {
    fs::path dossier = dossier_temporaire();
    ecrit(dossier / "prog.s", "NOP");
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    std::string chemin = (dossier / "prise").string();
    // sun_path has a fixed size and must also hold the terminating NUL, hence the strict
    // comparison.
    ASSERT_LT(chemin.size(), sizeof adresse.sun_path);
    // size() + 1 copies the terminating NUL too.
    std::memcpy(adresse.sun_path, chemin.c_str(), chemin.size() + 1);
    int ecoute = socket(AF_UNIX, SOCK_STREAM, 0);
    // bind creates the socket file at chemin. That file stays after close(ecoute), which the
    // S_IFSOCK check relies on.
    ASSERT_EQ(bind(ecoute, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
    ASSERT_EQ(listen(ecoute, 1), 0);
    std::string recu;
    std::thread lecteur([&] {
        // Blocks until the assembler connects to the socket path. The read loop stops on 0 at end
        // of file when the assembler closes, or on -1.
        int client = accept(ecoute, nullptr, nullptr);
        char tampon[64];
        for (ssize_t n; (n = read(client, tampon, sizeof tampon)) > 0;)
            recu.append(tampon, static_cast<size_t>(n));
        close(client);
    });
    resultat r = lance(dossier, {"prog.s", "-o", "prise"});
    // The thread is joined before recu is compared, since only the thread writes it.
    lecteur.join();
    close(ecoute);
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(recu, NOP_BIN);
    EXPECT_TRUE(est(dossier / "prise", S_IFSOCK));
    fs::remove_all(dossier);
}

} // namespace
