// Cases drawn against the teacher's solution: what the draws catch, the command that runs a
// failing draw again, the generator, and every fault of a case file with draws.
#include "cas.h"
#include "notation.h"
#include "outils.h"
#include "rapports.h"
#include "reference.h"
#include "tirages.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// This substring test is used by the report checks below, because the reports carry draw numbers
// and values that are not pinned in full.
bool contient(const std::string& texte, const std::string& morceau) {
    return texte.find(morceau) != std::string::npos;
}

// C = B AND the mask at $30.
const char* const SOLUTION = "        ORG 0\n"
                             "        LOAD $1002\n"
                             "        AND $30\n"
                             "        STORE $1004\n"
                             "fin:    B fin\n";
// Right on every hand-written case (mask $FF), wrong for most masks.
const char* const SANS_MASQUE = "        ORG 0\n"
                                "        LOAD $1002\n"
                                "        STORE $1004\n"
                                "fin:    B fin\n";
// The same as the solution, written otherwise.
const char* const AUTREMENT = "; le masque d'abord\n"
                              "        ORG 0\n"
                              "        LOAD $30\n"
                              "        AND $1002\n"
                              "        NOP\n"
                              "        STORE $1004\n"
                              "arret:  B arret\n";

// Two cases worth 1 + 3 = 4 points. The hand-written case sets the mask at $30 to $FF and B to 5,
// so a submission that ignores the mask still gives C = 5. The drawn case runs 200 draws from seed
// 7 over port B and the byte at $30. It compares port C, A and the stop with the reference, found
// by the relative path prof/solution.s.
const char* const MASQUE = "titre = \"Masque\"\n"
                           "[reference]\n"
                           "source = \"prof/solution.s\"\n"
                           "\n"
                           "[[cas]]\n"
                           "nom = \"a la main\"\n"
                           "memoire = [{ adresse = 0x30, octets = [0xFF] }]\n"
                           "ports = { B = 5 }\n"
                           "attendu = { ports = { C = 5 } }\n"
                           "\n"
                           "[[cas]]\n"
                           "nom = \"tires\"\n"
                           "points = 3\n"
                           "tirages = 200\n"
                           "graine = 7\n"
                           "aleatoire = { ports = [\"B\"], memoire = [{ adresse = 0x30 }] }\n"
                           "compare = { ports = [\"C\"], registres = [\"A\"], arret = true }\n";

// Members are built before the constructor body runs, so d exists when the four files are written
// into it. The space in sans masque.s makes the replay command need shell quoting.
struct exercice_masque {
    exercice_masque() {
        std::filesystem::create_directory(d.chemin / "prof");
        d.ecrit("prof/solution.s", SOLUTION);
        d.ecrit("sans masque.s", SANS_MASQUE);
        d.ecrit("autrement.s", AUTREMENT);
        d.ecrit("masque.toml", MASQUE);
    }
    dossier_temporaire d;
};

// Returns the rest of the line after the first occurrence of debut, or an empty string when debut
// is absent. If no newline follows, substr stops at the end of the text. For example, "port C:
// reference 01, copie 10\n" with debut "port C: reference " gives "01, copie 10".
std::string apres(const std::string& texte, const std::string& debut) {
    size_t i = texte.find(debut);
    if (i == std::string::npos) return "";
    i += debut.size();
    return texte.substr(i, texte.find('\n', i) - i);
}

// The draws catch what the hand-written case lets through; the report's command, run by a shell,
// shows the submission's wrong value on port C.
TEST(Tirages, UneCopieFausseSurCertainesEntreesEstPrise) {
    exercice_masque x;
    resultat_commande r =
        lance_run({"--cas", "masque.toml", "sans masque.s", "autrement.s"}, "", x.d.chemin);
    EXPECT_EQ(r.statut, 4) << r.erreurs;
    // The $FF mask hides the fault from the hand-written case, so sans masque.s keeps 1 point and
    // loses the 3 of the drawn case.
    EXPECT_TRUE(contient(r.sortie, "sans masque.s: 1/4\n  cas \"tires\" (3 points): echoue\n"
                                   "    tirage "))
        << r.sortie;
    // autrement.s loads the mask first and adds a NOP, yet matches the reference on every draw.
    EXPECT_TRUE(contient(r.sortie, "autrement.s: 4/4\n")) << r.sortie;
    std::string copie_c = apres(r.sortie, "port C: reference ");
    ASSERT_FALSE(copie_c.empty()) << r.sortie;
    // Skips the 8 characters of ", copie " to keep the submission's port C value.
    copie_c = copie_c.substr(copie_c.find(", copie ") + 8);
    std::string commande = apres(r.sortie, "pour rejouer: ");
    ASSERT_TRUE(contient(commande, "'sans masque.s'")) << commande;
    // The replay command calls quorvel-run by name, so the folder of the built binary goes first
    // on PATH.
    std::string dossier_run = std::filesystem::path(QUORVEL_RUN).parent_path().string();
    // Running through /bin/sh makes the quoted 'sans masque.s' be read the way a user's shell
    // reads it, inside the exercise folder.
    resultat_commande rejoue =
        lance("/bin/sh", {"-c", "PATH='" + dossier_run + "':\"$PATH\" " + commande}, "",
              x.d.chemin.string());
    EXPECT_EQ(rejoue.statut, 0) << rejoue.erreurs;
    // The replayed run must end with status 0 and print port C equal to the submission's value
    // from the failing draw.
    EXPECT_TRUE(contient(rejoue.sortie, "PortC ($1004) = " + copie_c + "\n")) << commande << "\n"
                                                                              << rejoue.sortie;
}

// The second start's flags can be given by hand, so that its run can be made again.
TEST(Tirages, RegistreCCRALaMain) {
    dossier_temporaire d;
    d.ecrit("p.s", "fin:    B fin\n");
    // Without --cas the program is simply run. CCR=0x0f must show as its low four bits set, under
    // the NZVC labels.
    resultat_commande r = lance_run({"p.s", "--registre", "CCR=0x0f"}, "", d.chemin);
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_TRUE(contient(r.sortie, "CCR  = 00001111 (____NZVC)\n")) << r.sortie;
}

// The same reports, text and CSV, whatever the number of workers.
TEST(Tirages, MemesRapportsPourJ1EtJ2) {
    exercice_masque x;
    std::string rapports[2];
    for (int j = 1; j <= 2; ++j) {
        std::string csv = "j" + std::to_string(j) + ".csv";
        // Each submission appears twice. The two runs write separate CSV files, j1.csv and j2.csv,
        // so both reports can be compared whole.
        resultat_commande r =
            lance_run({"--cas", "masque.toml", "-j", std::to_string(j), "--rapport", csv,
                       "sans masque.s", "autrement.s", "sans masque.s", "autrement.s"},
                      "", x.d.chemin);
        EXPECT_EQ(r.statut, 4) << r.erreurs;
        rapports[j - 1] = r.sortie + x.d.lit(csv);
    }
    EXPECT_EQ(rapports[0], rapports[1]);
}

// The edge draws: all ones is the second draw, so five draws catch an overflow there.
TEST(Tirages, ToutAUnPrisEnCinqTirages) {
    dossier_temporaire d;
    // plus_un.s is the reference: $FF + 1 wraps to $00 in the byte stored on port C.
    d.ecrit("plus_un.s", "        ORG 0\n        LOAD $1002\n        ADDI 1\n"
                         "        STORE $1004\nfin:    B fin\n");
    // sauf_ff.s behaves like plus_un.s except when B is $FF, where it stores 1 instead of the
    // wrapped 0.
    d.ecrit("sauf_ff.s", "        ORG 0\n        LOAD $1002\n        CMPI $FF\n"
                         "        BEQ plein\n        ADDI 1\n        STORE $1004\n"
                         "fin:    B fin\nplein:  LOADI 1\n        STORE $1004\n"
                         "fin2:   B fin2\n");
    // Five draws of port B only, comparing port C. There is no points key, and the 1/1 below shows
    // the case is worth 1.
    d.ecrit("ex.toml", "[reference]\nsource = \"plus_un.s\"\n[[cas]]\nnom = \"plus un\"\n"
                       "tirages = 5\naleatoire = { ports = [\"B\"] }\n"
                       "compare = { ports = [\"C\"] }\n");
    resultat_commande r = lance_run({"--cas", "ex.toml", "sauf_ff.s", "plus_un.s"}, "", d.chemin);
    EXPECT_EQ(r.statut, 4) << r.erreurs;
    // Draw 2 sets B to all ones, so the reference gives 00000000 and the submission gives
    // 00000001.
    EXPECT_TRUE(contient(r.sortie, "    tirage 2 sur 5: port B=11111111\n"
                                   "    depart 1 (A=$00 X=$0000 CCR=$00):\n"
                                   "      port C: reference 00000000, copie 00000001\n"))
        << r.sortie;
    // Graded against itself, the reference passes every draw.
    EXPECT_TRUE(contient(r.sortie, "plus_un.s: 1/1\n")) << r.sortie;
}

// The student's report carries the draw and the command too.
TEST(Tirages, RapportEleve) {
    exercice_masque x;
    resultat_commande r =
        lance_run({"--cas", "masque.toml", "--copies", "retours", "sans masque.s"}, "", x.d.chemin);
    EXPECT_EQ(r.statut, 4) << r.erreurs;
    std::string eleve = x.d.lit("retours/sans masque.s.txt");
    EXPECT_TRUE(contient(eleve, "    tirage ")) << eleve;
    // The student's text also carries the replay command, starting with -n 1000000 and the start's
    // register values.
    EXPECT_TRUE(contient(eleve, "pour rejouer: quorvel-run -n 1000000 --registre A=0x00")) << eleve;
}

// A case of 100 draws over two ports, A, X, CCR and two memory bytes at $30. Port 0 is limited to
// bits 0x07 while port 1 takes all eight, so each input's edge values have their own width.
cas_exercice cas_tire(uint64_t graine) {
    cas_exercice c;
    c.tirages = 100;
    c.graine = graine;
    c.aleatoire.ports = {{0, 0x07}, {1, 0xFF}};
    c.aleatoire.registres = {REGISTRE_A, REGISTRE_X, REGISTRE_CCR};
    c.aleatoire.memoire = {{0x30, 2}};
    return c;
}

// Each edge value at each input's own width, limited to its input bits; a range of memory is one
// big-endian number.
TEST(Tirages, ValeursLimites) {
    struct limite {
        const char* nom;
        std::vector<uint8_t> ports;
        std::vector<uint16_t> registres; // A, X, CCR
        std::vector<uint8_t> memoire;
    };
    // Draws 1 to 5 are these fixed values, each cut to the input's width and bits. All ones is
    // 0x07 on port 0, $FFFF on X and $0F on the four-bit CCR, whose sign bit is therefore 0x08.
    // The two bytes at $30 count as one 16-bit number, so its sign bit is 80 00 and its one is 00
    // 01.
    const limite lignes[] = {
        {"tout a zero", {0, 0}, {0, 0, 0}, {0x00, 0x00}},
        {"tout a un", {0x07, 0xFF}, {0xFF, 0xFFFF, 0x0F}, {0xFF, 0xFF}},
        {"bit de signe", {0x00, 0x80}, {0x80, 0x8000, 0x08}, {0x80, 0x00}},
        {"tout sauf le signe", {0x07, 0x7F}, {0x7F, 0x7FFF, 0x07}, {0x7F, 0xFF}},
        {"un", {0x01, 0x01}, {0x01, 0x0001, 0x01}, {0x00, 0x01}},
    };
    cas_exercice c = cas_tire(1);
    valeurs_tirage v;
    for (uint64_t t = 1; t <= 5; ++t) {
        const limite& l = lignes[t - 1];
        SCOPED_TRACE(l.nom);
        // Draw t of case 3, using the seed 1 set by cas_tire.
        tire(c, 3, t, v);
        EXPECT_EQ(v.ports, l.ports);
        EXPECT_EQ(v.registres, l.registres);
        EXPECT_EQ(v.memoire, l.memoire);
    }
}

// The generator is the published SplitMix64; the draws depend on the seed and the case, and
// stay within the input bits.
TEST(Tirages, Generateur) {
    // splitmix64 advances etat in place, so the two calls give the first two outputs of one
    // sequence.
    uint64_t etat = 1234567;
    EXPECT_EQ(splitmix64(etat), 6457827717110365317ULL);
    EXPECT_EQ(splitmix64(etat), 3203168211198807973ULL);
    // The same case shape with seeds 1 and 2, plus seed 1 again under another case number.
    cas_exercice un = cas_tire(1), deux = cas_tire(2);
    valeurs_tirage a, b, autre_cas;
    int differents = 0, autre = 0;
    for (uint64_t t = 1; t <= 100; ++t) {
        tire(un, 1, t, a);
        tire(deux, 1, t, b);
        tire(un, 2, t, autre_cas);
        bool pareils = a.ports == b.ports && a.registres == b.registres && a.memoire == b.memoire;
        // The edge draws ignore the seed, so both seeds must give equal values there.
        if (t <= TIRAGES_LIMITES) {
            EXPECT_TRUE(pareils) << t;
        }
        differents += pareils ? 0 : 1;
        // Counts the draws where changing only the case number changes the drawn memory or
        // registers.
        autre += a.memoire == autre_cas.memoire && a.registres == autre_cas.registres ? 0 : 1;
        // Every draw keeps within port 0's input bits and CCR's four bits.
        EXPECT_EQ(a.ports[0] & ~0x07, 0) << t;
        EXPECT_LE(a.registres[2], 0x0F) << t;
    }
    // With 95 of 100 draws differing, exactly five are equal between the two seeds; the case
    // number likewise changes 95 draws.
    EXPECT_EQ(differents, 95);
    EXPECT_EQ(autre, 95);
    // Drawing 42 in either order gives the same bytes, so a draw does not depend on the call made
    // before it.
    tire(un, 1, 42, b);
    tire(un, 1, 42, a);
    EXPECT_EQ(a.memoire, b.memoire);
}

const std::string REFERENCE = "[reference]\nsource = \"s.s\"\n";
std::string cas_avec(const std::string& lignes) {
    return REFERENCE + "[[cas]]\nnom = \"t\"\n" + lignes;
}
const std::string COMPARE = "compare = { ports = [\"C\"] }\n";

// erreurs is the whole text from erreurs_de: each error on its own line, several when one file has
// several faults, as in compare inconnu.
struct faute_tirage {
    const char* nom;
    std::string texte;
    std::string erreurs;
};

// clang-format off
const faute_tirage fautes[] = {
    {"tirages nul", cas_avec("tirages = 0\n" + COMPARE),
     "ex.toml:5: cas[1].tirages: valeur 0 hors limites (1 a 100000)\n"},
    {"tirages trop grand", cas_avec("tirages = 100001\n" + COMPARE),
     "ex.toml:5: cas[1].tirages: valeur 100001 hors limites (1 a 100000)\n"},
    {"tirages pas entier", cas_avec("tirages = 2.5\n" + COMPARE),
     "ex.toml:5: cas[1].tirages: un entier est attendu\n"},
    {"tirages texte", cas_avec("tirages = \"dix\"\n" + COMPARE),
     "ex.toml:5: cas[1].tirages: un entier est attendu\n"},
    {"graine pas entiere", cas_avec("tirages = 3\ngraine = \"sept\"\n" + COMPARE),
     "ex.toml:6: cas[1].graine: un entier est attendu\n"},
    {"tirages sans reference", "[[cas]]\nnom = \"t\"\ntirages = 3\n" + COMPARE,
     "ex.toml:3: cas[1].tirages: pas de [reference]: les tirages comparent a la solution du "
     "professeur\n"},
    {"reference sans fichier", "[reference]\n[[cas]]\nnom = \"a\"\nattendu = {}\n",
     "ex.toml:1: reference.source: manquante: le fichier de la solution\n"},
    {"reference chemin vide", "[reference]\nsource = \"\"\n[[cas]]\nnom = \"a\"\nattendu = {}\n",
     "ex.toml:2: reference.source: le chemin est vide\n"},
    {"reference source et programme",
     "[reference]\nsource = \"a.s\"\nprogramme = \"a.bin\"\n[[cas]]\nnom = \"a\"\nattendu = {}\n",
     "ex.toml:3: reference.programme: source ou programme, pas les deux\n"},
    {"aleatoire sur le port C", cas_avec("tirages = 3\naleatoire = { ports = [\"C\"] }\n" + COMPARE),
     "ex.toml:6: cas[1].aleatoire.ports[1]: le port C est une sortie: un tirage ne pose que des "
     "entrees\n"},
    {"aleatoire sur un bit de sortie",
     cas_avec("tirages = 3\naleatoire = { ports = [{ port = \"A\", bits = 0x18 }] }\n" + COMPARE),
     "ex.toml:6: cas[1].aleatoire.ports[1].bits: un bit de sortie (entrees du port A: "
     "00000111)\n"},
    {"aleatoire port inconnu", cas_avec("tirages = 3\naleatoire = { ports = [\"D\"] }\n" + COMPARE),
     "ex.toml:6: cas[1].aleatoire.ports[1]: port inconnu \"D\" (A, B ou C)\n"},
    {"aleatoire registre inconnu",
     cas_avec("tirages = 3\naleatoire = { registres = [\"Y\"] }\n" + COMPARE),
     "ex.toml:6: cas[1].aleatoire.registres[1]: registre inconnu \"Y\" (A, X ou CCR)\n"},
    {"aleatoire sur PC", cas_avec("tirages = 3\naleatoire = { registres = [\"PC\"] }\n" + COMPARE),
     "ex.toml:6: cas[1].aleatoire.registres[1]: PC ne se tire pas: le programme part de 0 (A, X "
     "ou CCR)\n"},
    {"aleatoire cle inconnue", cas_avec("tirages = 3\naleatoire = { port = [\"B\"] }\n" + COMPARE),
     "ex.toml:6: cas[1].aleatoire.port: cle inconnue\n"},
    {"compare manquant", cas_avec("tirages = 3\n"),
     "ex.toml:3: cas[1].compare: manquant: ce que la copie doit donner comme la reference\n"},
    {"compare vide", cas_avec("tirages = 3\ncompare = {}\n"),
     "ex.toml:6: cas[1].compare: rien a comparer: nommer des ports, des registres ou de la "
     "memoire\n"},
    {"compare avec l'arret seul", cas_avec("tirages = 3\ncompare = { arret = true }\n"),
     "ex.toml:6: cas[1].compare: rien a comparer: nommer des ports, des registres ou de la "
     "memoire\n"},
    {"compare inconnu", cas_avec("tirages = 3\ncompare = { ports = [\"D\"], registres = [\"Y\"] }\n"),
     "ex.toml:6: cas[1].compare.ports[1]: port inconnu \"D\" (A, B ou C)\n"
     "ex.toml:6: cas[1].compare.registres[1]: registre inconnu \"Y\" (A, X, PC ou CCR)\n"},
    {"compare arret pas booleen", cas_avec("tirages = 3\ncompare = { ports = [\"C\"], arret = 1 }\n"),
     "ex.toml:6: cas[1].compare.arret: true ou false est attendu\n"},
    {"attendu avec des sorties",
     cas_avec("tirages = 3\n" + COMPARE + "attendu = { ports = { C = 1 }, arret = \"boucle\" }\n"),
     "ex.toml:7: cas[1].attendu.ports: dans un cas tire, les valeurs attendues sont celles de la "
     "reference (compare)\n"},
    {"compare sans tirages", cas_avec(COMPARE + "attendu = {}\n"),
     "ex.toml:5: cas[1].compare: sans tirages: ne sert que dans un cas tire\n"},
};
// clang-format on

TEST(Tirages, FautesDuFichierDeCas) {
    // If lit_exercice's result disagrees with its error list, erreurs_de appends a note and the
    // comparison fails.
    for (const faute_tirage& f : fautes) {
        SCOPED_TRACE(f.nom);
        EXPECT_EQ(erreurs_de(f.texte), f.erreurs);
    }
}

// What the reader keeps of a drawn case.
TEST(Tirages, LectureDUnCasTire) {
    exercice e;
    std::vector<std::string> erreurs;
    ASSERT_TRUE(lit_exercice(MASQUE, "dossier/masque.toml", e, erreurs));
    // reference.chemin keeps the path as written. chemin_reference resolves it against the case
    // file's folder and leaves an absolute path unchanged.
    EXPECT_EQ(e.reference.chemin, "prof/solution.s");
    EXPECT_EQ(chemin_reference("dossier/masque.toml", e.reference.chemin),
              "dossier/prof/solution.s");
    EXPECT_EQ(chemin_reference("masque.toml", "/abs/s.s"), "/abs/s.s");
    ASSERT_EQ(e.cas.size(), 2u);
    // Only the drawn case is checked against the reference.
    EXPECT_FALSE(contre_reference(e.cas[0]));
    cas_exercice tampon;
    const cas_exercice& c = cas_de(e, 1, tampon);
    EXPECT_TRUE(contre_reference(c));
    EXPECT_EQ(c.tirages, 200u);
    EXPECT_EQ(c.graine, 7u);
    ASSERT_EQ(c.aleatoire.ports.size(), 1u);
    // A port given by name alone draws all eight bits, and a memory entry without longueur draws
    // one byte.
    EXPECT_EQ(c.aleatoire.ports[0].bits, 0xFF);
    ASSERT_EQ(c.aleatoire.memoire.size(), 1u);
    EXPECT_EQ(c.aleatoire.memoire[0].longueur, 1u);
    EXPECT_TRUE(c.compare.arret);
}

// The reference's faults: exit 2 before anything runs, naming the key, or the case and the draw.
TEST(Tirages, FautesDeLaReference) {
    // A null solution writes no prof/s.s at all, which is what the missing-file row needs.
    struct faute {
        const char* nom;
        const char* solution; // null: no file
        const char* cas;
        std::string erreur;
    };
    const char* const TIRE = "[[cas]]\nnom = \"t\"\ntirages = 10\n"
                             "aleatoire = { ports = [\"B\"] }\ncompare = { ports = [\"C\"] }\n";
    // The loop on B = $FF is reported at draw 2 under the case's 50-instruction budget, so the
    // first failing draw is the one named. A jusqua label that the reference lacks is a fault of
    // the reference.
    const faute lignes[] = {
        {"fichier manquant", nullptr, TIRE,
         "ex.toml:2: reference.source: impossible de lire prof/s.s: fichier introuvable\n"},
        {"ne s'assemble pas", "        FOO 3\n", TIRE,
         "ex.toml:2: reference.source: prof/s.s ne s'assemble pas:\n"},
        {"ne s'arrete pas",
         "        ORG 0\nhaut:   LOAD $1002\n        STORE $1004\n"
         "        B haut\n",
         TIRE,
         "ex.toml:3: cas[1]: \"t\": tirage 1 (port B=00000000), depart 1 (A=$00 X=$0000 "
         "CCR=$00): la reference s'arrete comme le cas ne l'accepte pas: il tournait encore au "
         "bout du budget (1000000 instructions)\n"},
        {"s'arrete sur le seul tout a un",
         "        ORG 0\n        LOAD $1002\n        CMPI $FF\n        BEQ tourne\n"
         "fin:    B fin\ntourne: NOP\n        B tourne\n",
         "[[cas]]\nnom = \"t\"\ntirages = 10\npas_max = 50\naleatoire = { ports = [\"B\"] }\n"
         "compare = { ports = [\"C\"] }\n",
         "ex.toml:3: cas[1]: \"t\": tirage 2 (port B=11111111), depart 1 (A=$00 X=$0000 "
         "CCR=$00): la reference s'arrete comme le cas ne l'accepte pas: il tournait encore au "
         "bout du budget (50 instructions)\n"},
        {"etiquette absente", "        ORG 0\nfin:    B fin\n",
         "[[cas]]\nnom = \"t\"\ntirages = 1\njusqua = \"sortie\"\ncompare = { ports = [\"C\"] }\n",
         "ex.toml:3: cas[1]: la reference n'a pas l'etiquette de jusqua (jusqua: etiquette "
         "\"sortie\" absente de la copie)\n"},
    };
    for (const faute& f : lignes) {
        SCOPED_TRACE(f.nom);
        dossier_temporaire d;
        std::filesystem::create_directory(d.chemin / "prof");
        if (f.solution) d.ecrit("prof/s.s", f.solution);
        d.ecrit("copie.s", SOLUTION);
        d.ecrit("ex.toml", std::string("[reference]\nsource = \"prof/s.s\"\n") + f.cas);
        resultat_commande r =
            lance_run({"--cas", "ex.toml", "--rapport", "r.csv", "copie.s"}, "", d.chemin);
        EXPECT_EQ(r.statut, 2);
        EXPECT_EQ(r.sortie, "");
        // Only the start of standard error is compared, so what follows, such as the text after ne
        // s'assemble pas:, is not pinned.
        EXPECT_EQ(r.erreurs.substr(0, f.erreur.size()), f.erreur);
        // A fault in the reference stops the run before any report is written, so r.csv must not
        // exist.
        EXPECT_FALSE(std::filesystem::exists(d.chemin / "r.csv"));
    }
}

// The reference's outputs kept from the first pass, or run again when they would take too much
// memory: the same grading.
TEST(Tirages, SortiesGardeesOuRecalculees) {
    exercice_masque x;
    std::string fichier = (x.d.chemin / "masque.toml").string();
    exercice e;
    std::vector<std::string> erreurs;
    ASSERT_TRUE(lit_exercice(MASQUE, fichier, e, erreurs));
    reference_prete reference;
    // prepare_reference keeps the reference's outputs for the drawn case, at index 1.
    ASSERT_TRUE(prepare_reference(e, fichier, reference, erreurs)) << erreurs.front();
    ASSERT_FALSE(reference.sorties[1].empty());
    for (const char* nom : {"sans masque.s", "autrement.s"}) {
        SCOPED_TRACE(nom);
        copie_lue copie = lit_copie((x.d.chemin / nom).string());
        std::string gardees = texte_copie(e, note_copie(e, copie, &reference));
        reference_prete sans = reference;
        // Cleared outputs make note_copie run the reference again, and the graded text must come
        // out identical.
        sans.sorties[1].clear();
        EXPECT_EQ(texte_copie(e, note_copie(e, copie, &sans)), gardees);
    }
}

// --public drops the reference and every drawn case: students cannot run them.
TEST(Tirages, PublicSansReferenceNiCasTires) {
    exercice_masque x;
    resultat_commande r =
        lance_run({"--cas", "masque.toml", "--public", "eleves.toml"}, "", x.d.chemin);
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    // Only the title and the hand-written case remain, followed by a blank line; [reference] and
    // the drawn case are gone.
    EXPECT_EQ(x.d.lit("eleves.toml"), "titre = \"Masque\"\n"
                                      "[[cas]]\n"
                                      "nom = \"a la main\"\n"
                                      "memoire = [{ adresse = 0x30, octets = [0xFF] }]\n"
                                      "ports = { B = 5 }\n"
                                      "attendu = { ports = { C = 5 } }\n"
                                      "\n");
}

// Without the reference (the page), a drawn case is not run, and the student reads that it is
// checked when handed in.
TEST(Tirages, SansReferenceVerifieALaRemise) {
    exercice e;
    std::vector<std::string> erreurs;
    ASSERT_TRUE(lit_exercice(MASQUE, "masque.toml", e, erreurs));
    // No reference is passed, so the drawn case is marked a_la_remise and scores nothing, leaving
    // 1 of the 4 points.
    resultat_copie r = note_copie(e, copie_de_texte("c.s", SOLUTION));
    ASSERT_EQ(r.cas.size(), 2u);
    EXPECT_TRUE(r.cas[0].reussi);
    EXPECT_TRUE(r.cas[1].a_la_remise);
    EXPECT_EQ(r.points, 1u);
    EXPECT_TRUE(contient(texte_eleve(e, r), "  cas \"tires\" (3 points): verifie a la remise\n"))
        << texte_eleve(e, r);
}

} // namespace

namespace {

// The man page and the README tell every key of a drawn case; the man page defines the
// generator, so that a teacher can draw the same values elsewhere.
TEST(Tirages, Documentation) {
    // The man page and the README are located from the parent of the EXEMPLES folder.
    const std::string page =
        lit_fichier_test(std::string(EXEMPLES) + "/../packaging/quorvel-run.1");
    const std::string lisez_moi = lit_fichier_test(std::string(EXEMPLES) + "/../README.md");
    struct mention {
        const char* texte;
        bool dans_le_readme;
    };
    // Rows marked false are checked in the man page only; the README is not searched for them.
    const mention lignes[] = {
        {"[reference]", true},
        {"tirages", true},
        {"graine", true},
        {"aleatoire", true},
        {"compare", true},
        {"longueur", true},
        {"arret = true", true},
        {"SplitMix64", true},
        {"pour rejouer", true},
        {"0x9E3779B97F4A7C15", false},
        {"0xBF58476D1CE4E5B9", false},
        {"0x94D049BB133111EB", false},
        {"verifie a la remise", false},
    };
    for (const mention& m : lignes) {
        SCOPED_TRACE(m.texte);
        EXPECT_TRUE(contient(page, m.texte));
        if (m.dans_le_readme) {
            EXPECT_TRUE(contient(lisez_moi, m.texte));
        }
    }
}

} // namespace
