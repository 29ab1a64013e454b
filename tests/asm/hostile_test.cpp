// quorvel-asm attacked as a user's shell can: outputs that are pipes, process substitutions and
// the shell's own descriptors, sources that are not regular files, words too long to show,
// byte-order marks and invisible characters. Each row is a real bash command line, run in a
// folder of its own that holds c.s; it is judged on quorvel-asm's exit status, its messages and
// what is left in the folder.
#include "commande.h"

#include <gtest/gtest.h>

namespace {

const std::string SOURCE = "ORG 0\nB 0\n";
const std::string PROGRAMME = std::string("\x00\x07\x00\x00\x7a\x00\x00", 7);

struct attaque {
    const char* nom;
    std::string bash; // $Q is quorvel-asm; the script's status is quorvel-asm's
    int code;
    std::string erreurs;
    std::vector<std::pair<std::string, std::string>> fichiers; // every file left, and its content
};

// A 300,000-character word on the second line, made by the script itself.
const std::string MOT_LONG =
    "{ echo 'ORG 0'; head -c 300000 /dev/zero | tr '\\0' a; echo; } > le.s; ";
const std::string MOT_LONG_CONTENU = "ORG 0\n" + std::string(300000, 'a') + "\n";

const attaque ATTAQUES[] = {
    // Outputs through pipes, process substitution and the shell's descriptors.
    {"-o /dev/stdout into a pipe",
     "\"$Q\" c.s -o /dev/stdout | cat > recu; exit ${PIPESTATUS[0]}",
     0,
     "",
     {{"c.s", SOURCE}, {"recu", PROGRAMME}}},
    {"-o - into a pipe",
     "\"$Q\" c.s -o - | cat > recu; exit ${PIPESTATUS[0]}",
     0,
     "",
     {{"c.s", SOURCE}, {"recu", PROGRAMME}}},
    {"-o a process substitution",
     "\"$Q\" c.s -o >(cat > recu); s=$?; wait $!; exit $s",
     0,
     "",
     {{"c.s", SOURCE}, {"recu", PROGRAMME}}},
    {"-l /dev/stdout into a pipe",
     "\"$Q\" c.s -o p.bin -l /dev/stdout | cat > recu; exit ${PIPESTATUS[0]}",
     0,
     "",
     {{"c.s", SOURCE},
      {"p.bin", PROGRAMME},
      {"recu", "   0              ORG 0\n   0  7a  0  0    B 0\n"}}},
    {"-o /dev/stdout appended to a file: written through the shell's descriptor",
     "echo debut > journal; \"$Q\" c.s -o /dev/stdout >> journal",
     0,
     "",
     {{"c.s", SOURCE}, {"journal", "debut\n" + PROGRAMME}}},
    {"-o /dev/stdout that is the source",
     "\"$Q\" c.s -o /dev/stdout >> c.s",
     2,
     "quorvel-asm: le programme /dev/stdout et la source c.s sont le meme fichier\n",
     {{"c.s", SOURCE}}},
    {"-o - that is the source, through a link",
     "ln -s c.s lien; \"$Q\" lien -o - >> c.s",
     2,
     "quorvel-asm: le programme - et la source lien sont le meme fichier\n",
     {{"c.s", SOURCE}, {"lien", SOURCE}}},
    // Sources that are not regular files need -o.
    {"source /dev/stdin without -o",
     "\"$Q\" /dev/stdin < c.s",
     2,
     "quorvel-asm: -o est obligatoire quand la source n'est pas un fichier ordinaire "
     "(/dev/stdin)\n",
     {{"c.s", SOURCE}}},
    {"source a process substitution without -o",
     "\"$Q\" <(cat c.s)",
     2,
     "quorvel-asm: -o est obligatoire quand la source n'est pas un fichier ordinaire "
     "(/dev/fd/63)\n",
     {{"c.s", SOURCE}}},
    {"source a pipe without -o",
     "cat c.s | \"$Q\" /dev/stdin; exit ${PIPESTATUS[1]}",
     2,
     "quorvel-asm: -o est obligatoire quand la source n'est pas un fichier ordinaire "
     "(/dev/stdin)\n",
     {{"c.s", SOURCE}}},
    {"source a process substitution with -o",
     "\"$Q\" <(cat c.s) -o p.bin",
     0,
     "",
     {{"c.s", SOURCE}, {"p.bin", PROGRAMME}}},
    // What the source holds.
    {"a 300,000-character word: the message is cut",
     MOT_LONG + "\"$Q\" le.s",
     1,
     "le.s:2: mnemonique inconnu: " + std::string(180, 'a') +
         "...\nle.s: avertissement: rien n'est place a l'adresse 0, ou le programme demarre\n",
     {{"c.s", SOURCE}, {"le.s", MOT_LONG_CONTENU}}},
    {"a byte-order mark at the start",
     "printf '\\xef\\xbb\\xbf; commentaire\\nORG 0\\nB 0\\n' > bom.s; \"$Q\" bom.s",
     0,
     "",
     {{"bom.bin", PROGRAMME},
      {"bom.s", "\xef\xbb\xbf; commentaire\nORG 0\nB 0\n"},
      {"c.s", SOURCE}}},
    {"a zero-width space in a word",
     "printf 'ORG 0\\nB 0\\nB\\xe2\\x80\\x8b 0\\n' > z.s; \"$Q\" z.s",
     1,
     "z.s:3: mnemonique inconnu: B\\xe2\\x80\\x8b\n",
     {{"c.s", SOURCE}, {"z.s", "ORG 0\nB 0\nB\xe2\x80\x8b 0\n"}}},
    {"a byte-order mark further down",
     "printf 'ORG 0\\nB 0\\n\\xef\\xbb\\xbfB 0\\n' > m.s; \"$Q\" m.s",
     1,
     "m.s:3: mnemonique inconnu: \\xef\\xbb\\xbfB\n",
     {{"c.s", SOURCE},
      {"m.s", "ORG 0\nB 0\n\xef\xbb\xbf"
              "B 0\n"}}},
};

// Every regular file of the folder, with its content.
std::vector<std::pair<std::string, std::string>> fichiers_laisses(const fs::path& dossier) {
    std::vector<std::pair<std::string, std::string>> fichiers;
    for (const std::string& nom : contenu_du_dossier(dossier))
        fichiers.push_back({nom, lit(dossier / nom)});
    return fichiers;
}

TEST(Hostile, CommandesDeBash) {
    setenv("Q", QUORVEL_ASM, 1);
    for (const attaque& a : ATTAQUES) {
        SCOPED_TRACE(a.nom);
        fs::path dossier = dossier_temporaire();
        ecrit(dossier / "c.s", SOURCE);
        lancement l;
        l.arguments = {"-c", a.bash};
        resultat r = lance(dossier, l, "/bin/bash");
        EXPECT_EQ(r.code, a.code);
        EXPECT_EQ(r.erreurs, a.erreurs);
        EXPECT_EQ(fichiers_laisses(dossier), a.fichiers);
        fs::remove_all(dossier);
    }
}

} // namespace
