#include "sortie_correction.h"

#include "ecriture.h"
#include "sortie_run.h"
#include "sorties_fichiers.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

void sortie_standard::ecrit(std::string_view texte) {
    if (perdue) return;
    sigpipe_retenu retenu; // a closed reader is EPIPE here, never the end of the process
    const char* debut = texte.data();
    size_t reste = texte.size();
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

std::string conflit_sorties(const std::vector<fichier_rapport>& rapports,
                            const std::vector<std::string>& copies, const std::string& cas) {
    for (size_t i = 0; i < rapports.size(); ++i) {
        const fichier_rapport& r = rapports[i];
        if (r.chemin == "-") continue;
        for (const std::string& copie : copies)
            if (copie != "-" && meme_fichier(r.chemin, copie))
                return r.option + ": " + r.chemin + " est une COPIE, elle serait ecrasee";
        if (cas != "-" && meme_fichier(r.chemin, cas))
            return r.option + ": " + r.chemin + " est le fichier de cas, il serait ecrase";
        for (size_t j = 0; j < i; ++j)
            if (rapports[j].chemin != "-" && meme_fichier(r.chemin, rapports[j].chemin))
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
