/*
 * Writes the grading outputs. sortie_standard writes to standard output until a write fails, then
 * drops the rest. conflit_sorties rejects report paths that would overwrite a copy, the case file
 * or an earlier report. ecrit_rapport writes a whole string through prepare_sorties then
 * installe_sorties. corps_differe collects a long report body in a temporary file and later writes
 * the start, the body and the end to the report path.
 */
#include "sortie_correction.h"

#include "ecriture.h"
#include "sortie_run.h"
#include "sorties_fichiers.h"

#include "fichiers.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

// perdue is latched: after one failed write, every later text is dropped.
void sortie_standard::ecrit(std::string_view texte) {
    if (perdue) return;
    sigpipe_retenu retenu; // a closed reader is EPIPE here, never the end of the process
    const char* debut = texte.data();
    size_t reste = texte.size();
    // Partial writes resume where they stopped and EINTR retries. EAGAIN on a non-blocking
    // standard output waits without timeout in poll for POLLOUT. Any other error, such as EPIPE,
    // loses the output.
    while (reste > 0) {
        ssize_t n = ::write(STDOUT_FILENO, debut, reste);
        if (n >= 0) {
            debut += n;
            reste -= static_cast<size_t>(n);
            continue;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd attente{STDOUT_FILENO, POLLOUT, 0};
            ::poll(&attente, 1, -1);
            continue;
        }
        perdue = true;
        return;
    }
}

// Returns the first conflict found, or "". "-" is skipped since it is standard output. Comparing
// only with earlier reports checks each pair once and names the later option.
std::string conflit_sorties(const std::vector<fichier_rapport>& rapports,
                            const std::vector<std::string>& copies, const std::string& cas) {
    for (size_t i = 0; i < rapports.size(); ++i) {
        const fichier_rapport& r = rapports[i];
        if (r.chemin == "-") continue;
        for (const std::string& copie : copies)
            if (copie != "-" && entree_ecrasee(r.chemin, {copie}) == 0)
                return r.option + ": " + r.chemin + " est une COPIE, elle serait ecrasee";
        if (cas != "-" && entree_ecrasee(r.chemin, {cas}) == 0)
            return r.option + ": " + r.chemin + " est le fichier de cas, il serait ecrase";
        for (size_t j = 0; j < i; ++j)
            if (rapports[j].chemin != "-" && memes_sorties(r.chemin, rapports[j].chemin))
                return r.option + ": " + r.chemin + " est deja le fichier de " + rapports[j].option;
    }
    return "";
}

bool ecrit_rapport(const std::string& chemin, const std::string& contenu) {
    std::vector<sortie_fichier> sorties(1);
    sorties[0].chemin = chemin;
    sorties[0].contenu = contenu;
    std::string erreur;
    if (prepare_sorties(sorties, erreur) && installe_sorties(sorties, erreur)) return true;
    ecrit_sortie(2, "quorvel-run: impossible d'ecrire " + erreur + "\n");
    return false;
}

corps_differe::corps_differe() : fichier(nullptr) {}

corps_differe::~corps_differe() {
    if (fichier) std::fclose(fichier);
}

// tmpfile is tried only on the first call. If it failed, the body is kept in memoire instead, and
// a short fwrite marks the whole body lost.
void corps_differe::ajoute(const std::string& texte) {
    if (!essaye) {
        fichier = std::tmpfile();
        essaye = true;
    }
    if (!fichier) {
        memoire += texte;
        return;
    }
    perdu = perdu || std::fwrite(texte.data(), 1, texte.size(), fichier) != texte.size();
}

bool corps_differe::copie_dans(int descripteur) {
    // The data must be flushed and the file rewound before reading it back in 65536-byte blocks.
    if (std::fflush(fichier) != 0 || std::fseek(fichier, 0, SEEK_SET) != 0) return false;
    std::vector<char> bloc(1 << 16);
    for (size_t lus; (lus = std::fread(bloc.data(), 1, bloc.size(), fichier)) > 0;)
        if (!ecrit_tout(descripteur, bloc.data(), lus)) return false;
    return !std::ferror(fichier);
}

bool corps_differe::ecrit(const std::string& chemin, const std::string& debut,
                          const std::string& fin) {
    // Without a temporary file, the body was kept in memory and goes out as one string.
    if (!fichier) return ecrit_rapport(chemin, debut + memoire + fin);
    std::vector<sortie_fichier> sorties(1);
    sorties[0].chemin = chemin;
    sorties[0].contenu = debut;
    std::string erreur;
    if (!prepare_sorties(sorties, erreur)) {
        ecrit_sortie(2, "quorvel-run: impossible d'ecrire " + erreur + "\n");
        return false;
    }
    sortie_fichier& s = sorties[0];
    bool complet = !perdu;
    if (s.descripteur >= 0) {
        // A special file is written in place at installation: the body goes there first.
        complet = complet && ecrit_tout(s.descripteur, debut) && copie_dans(s.descripteur) &&
                  ecrit_tout(s.descripteur, fin);
        // debut is already written to the descriptor, so it is not written again at installation.
        s.contenu.clear();
    } else {
        // O_APPEND puts the body and fin after the content already in the temporary file.
        int d = ::open(s.temporaire.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        complet = complet && d >= 0 && copie_dans(d) && ecrit_tout(d, fin);
        if (d >= 0) complet = ::close(d) == 0 && complet;
    }
    if (!complet) {
        // errno is saved before unlink and close can change it, so the message gives the write's
        // own cause.
        int cause = errno;
        if (!s.temporaire.empty()) ::unlink(s.temporaire.c_str());
        if (s.descripteur >= 0) ::close(s.descripteur);
        ecrit_sortie(2, "quorvel-run: impossible d'ecrire " + chemin + ": " +
                            raison_systeme(cause, true) + "\n");
        return false;
    }
    if (installe_sorties(sorties, erreur)) return true;
    ecrit_sortie(2, "quorvel-run: impossible d'ecrire " + erreur + "\n");
    return false;
}
