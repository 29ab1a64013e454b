/*
 * Runs a program in a forked child whose standard input, output and error are files in a scratch
 * folder, then returns its exit status and both outputs. The output files are read only after
 * waitpid, once the child has finished. relit sends a report text through the Python reader
 * script, and erreurs_de lists what lit_exercice reports for a case file. dossier_temporaire makes
 * a fresh folder under /tmp and deletes it with its contents when destroyed, so every lance and
 * relit call cleans up its own files.
 */
#include "outils.h"
#include "cas.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

dossier_temporaire::dossier_temporaire() {
    char modele[] = "/tmp/quorvel_run_XXXXXX";
    const char* nom = mkdtemp(modele);
    chemin = nom ? nom : "/tmp";
}

// The error_code overload keeps the destructor from throwing when removal fails.
dossier_temporaire::~dossier_temporaire() {
    std::error_code ignore;
    fs::remove_all(chemin, ignore);
}

std::string dossier_temporaire::ecrit(const std::string& nom, const std::string& contenu) const {
    fs::path fichier = chemin / nom;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(fichier, std::ios::binary) << contenu;
    return fichier.string();
}

std::string dossier_temporaire::lit(const std::string& nom) const {
    return lit_fichier_test(chemin / nom);
}

// A missing file gives an empty string, not an error.
std::string lit_fichier_test(const fs::path& chemin) {
    std::ifstream entree(chemin, std::ios::binary);
    std::ostringstream texte;
    texte << entree.rdbuf();
    return texte.str();
}

std::vector<std::string> lignes_de(const std::string& texte) {
    std::vector<std::string> lignes;
    std::istringstream flux(texte);
    // getline drops each newline, and a final newline adds no empty last line.
    for (std::string ligne; std::getline(flux, ligne);) lignes.push_back(ligne);
    return lignes;
}

std::string copie(const std::string& nom) {
    return std::string(COPIES) + "/" + nom;
}

resultat_commande lance(const char* programme, const std::vector<std::string>& arguments,
                        const std::string& entree, const std::string& dossier) {
    dossier_temporaire flux;
    std::string chemin_entree = flux.ecrit("entree", entree);
    fs::path sortie = flux.chemin / "sortie";
    fs::path erreurs = flux.chemin / "erreurs";
    pid_t pid = fork();
    if (pid == 0) {
        // Exit status 127, from here or after a failed execv, is what the caller sees when the
        // child never started the program.
        if (!dossier.empty() && chdir(dossier.c_str()) != 0) _exit(127);
        int e = open(chemin_entree.c_str(), O_RDONLY);
        int s = open(sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int r = open(erreurs.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(e, 0);
        dup2(s, 1);
        dup2(r, 2);
        std::vector<char*> argv = {const_cast<char*>(programme)};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // execv searches no PATH, so programme must be a path, as QUORVEL_RUN and /bin/sh are.
        execv(programme, argv.data());
        _exit(127);
    }
    int statut = 0;
    waitpid(pid, &statut, 0);
    resultat_commande r;
    r.statut = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    r.sortie = lit_fichier_test(sortie);
    r.erreurs = lit_fichier_test(erreurs);
    return r;
}

std::string relit(const std::string& genre, const std::string& texte) {
    dossier_temporaire d;
    std::string fichier = d.ecrit("a_relire", texte);
    std::string commande = std::string(PYTHON) + " " + RELIT + " " + genre + " " + fichier;
    FILE* tube = popen(commande.c_str(), "r");
    if (!tube) return "popen impossible";
    std::string resultat;
    char tampon[4096];
    size_t lus;
    while ((lus = fread(tampon, 1, sizeof tampon, tube)) > 0) resultat.append(tampon, lus);
    int statut = pclose(tube);
    // A failing reader appends its status to the text, so the test's comparison shows it.
    if (statut != 0) resultat += "(relit.py: statut " + std::to_string(statut) + ")";
    return resultat;
}

std::string erreurs_de(const std::string& texte) {
    exercice e;
    std::vector<std::string> erreurs;
    bool lu = lit_exercice(texte, "ex.toml", e, erreurs);
    std::string resultat;
    for (const std::string& l : erreurs) resultat += l + "\n";
    // The note is added when lit_exercice returns true with errors, or false with none.
    if (lu != erreurs.empty()) resultat += "(lit_exercice disagrees with its errors)\n";
    return resultat;
}
