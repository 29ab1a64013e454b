#include "sorties_fichiers.h"

#include "fichiers.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// As many links as the system follows before it gives up with ELOOP.
constexpr int LIENS_MAX = 40;

bool ecrit_tout(int descripteur, const std::string& contenu) {
    size_t ecrits = 0;
    while (ecrits < contenu.size()) {
        ssize_t n = ::write(descripteur, contenu.data() + ecrits, contenu.size() - ecrits);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        ecrits += static_cast<size_t>(n);
    }
    return true;
}

// mkstemp makes the file private; the result should get the usual permissions instead.
mode_t droits_habituels() {
    mode_t masque = ::umask(0);
    ::umask(masque);
    return 0666 & ~masque;
}

// "a/b" -> "a/", "b" -> "".
std::string dossier_de(const std::string& chemin) {
    size_t barre = chemin.rfind('/');
    return barre == std::string::npos ? "" : chemin.substr(0, barre + 1);
}

std::string nom_de(const std::string& chemin) {
    size_t barre = chemin.rfind('/');
    return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

// The path that a write to chemin reaches: its last component's symbolic links followed, a
// dangling link leading to the file that the write would create.
bool suit_liens(const std::string& chemin, std::string& cible) {
    cible = chemin;
    for (int i = 0; i < LIENS_MAX; ++i) {
        struct stat etat;
        if (::lstat(cible.c_str(), &etat) != 0 || !S_ISLNK(etat.st_mode)) return true;
        std::string lien(static_cast<size_t>(etat.st_size) + 1, '\0');
        ssize_t n = ::readlink(cible.c_str(), &lien[0], lien.size());
        if (n < 0 || static_cast<size_t>(n) >= lien.size()) return false; // changed meanwhile
        lien.resize(static_cast<size_t>(n));
        cible = lien[0] == '/' ? lien : dossier_de(cible) + lien;
    }
    errno = ELOOP;
    return false;
}

void abandonne(sortie_fichier& sortie) {
    if (!sortie.temporaire.empty()) ::unlink(sortie.temporaire.c_str());
    if (sortie.descripteur >= 0) ::close(sortie.descripteur);
    sortie.temporaire.clear();
    sortie.descripteur = -1;
}

bool ferme(sortie_fichier& sortie, bool ecrit, int& cause) {
    if (::close(sortie.descripteur) != 0 && ecrit) {
        ecrit = false;
        cause = errno;
    }
    sortie.descripteur = -1;
    return ecrit;
}

// A short name of our own beside the target: "chemin.XXXXXX" could pass the file system's limit
// on names when chemin's own name is near it.
bool ecrit_temporaire(sortie_fichier& sortie, int& cause) {
    std::string modele = dossier_de(sortie.cible) + ".quorvel-XXXXXX";
    int descripteur = ::mkstemp(&modele[0]);
    if (descripteur < 0) {
        cause = errno;
        return false;
    }
    sortie.temporaire = modele;
    sortie.descripteur = descripteur;
    bool ecrit = ::fchmod(descripteur, droits_habituels()) == 0 &&
                 (sortie.flux || ecrit_tout(descripteur, sortie.contenu));
    cause = errno;
    // A flux stays open for the caller to write.
    if (!sortie.flux || !ecrit) ecrit = ferme(sortie, ecrit, cause);
    return ecrit;
}

// The descriptor that a name of the system's (or "-", as an output) stands for ("/dev/stdout",
// "/dev/fd/3"...), or -1. Reopening such a name would lose what the shell set up: its offset, its
// O_APPEND, a socket.
int descripteur_nomme(const std::string& chemin) {
    if (chemin == "-" || chemin == "/dev/stdout") return STDOUT_FILENO;
    if (chemin == "/dev/stderr") return STDERR_FILENO;
    if (chemin == "/dev/stdin") return STDIN_FILENO;
    for (const char* prefixe : {"/dev/fd/", "/proc/self/fd/"}) {
        size_t n = std::strlen(prefixe);
        if (chemin.compare(0, n, prefixe) != 0 || chemin.size() == n || chemin.size() > n + 9)
            continue;
        int numero = 0;
        for (size_t i = n; i < chemin.size(); ++i) {
            if (chemin[i] < '0' || chemin[i] > '9') return -1;
            numero = numero * 10 + (chemin[i] - '0');
        }
        return numero;
    }
    return -1;
}

// A socket is reached by connecting to it; open() refuses one.
int connecte(const std::string& chemin) {
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    if (chemin.size() >= sizeof adresse.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(adresse.sun_path, chemin.c_str(), chemin.size() + 1);
    int prise = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (prise < 0) return -1;
    if (::connect(prise, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0)
        return prise;
    int cause = errno;
    ::close(prise);
    errno = cause;
    return -1;
}

// A special file, opened where it is: the write goes to whatever it is, nothing is replaced.
bool ouvre_en_place(sortie_fichier& sortie, const struct stat& etat, int& cause) {
    sortie.cible = sortie.chemin;
    sortie.descripteur = S_ISSOCK(etat.st_mode)
                             ? connecte(sortie.chemin)
                             : ::open(sortie.chemin.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    cause = errno;
    return sortie.descripteur >= 0;
}

// A regular file, or one yet to be made: its new content goes beside it first.
bool prepare_ordinaire(sortie_fichier& sortie, int& cause) {
    if (!suit_liens(sortie.chemin, sortie.cible)) {
        cause = errno;
        return false;
    }
    struct stat etat;
    if (sortie.cible.empty()) {
        cause = ENOENT;
        return false;
    }
    if (::stat(sortie.cible.c_str(), &etat) != 0) {
        if (errno != ENOENT) {
            cause = errno;
            return false;
        }
        if (sortie.cible.back() == '/') {
            cause = ENOENT;
            return false;
        }
    } else if (S_ISDIR(etat.st_mode)) {
        cause = EISDIR;
        return false;
    }
    return ecrit_temporaire(sortie, cause);
}

bool prepare(sortie_fichier& sortie, int& cause) {
    int numero = descripteur_nomme(sortie.chemin);
    if (numero >= 0) {
        sortie.cible = sortie.chemin;
        sortie.descripteur = ::fcntl(numero, F_DUPFD_CLOEXEC, 3);
        cause = errno;
        return sortie.descripteur >= 0;
    }
    // The system follows the links itself: /dev/stdout's chain ends in a "pipe:[N]" that no
    // path names.
    struct stat etat;
    if (::stat(sortie.chemin.c_str(), &etat) == 0 && !S_ISREG(etat.st_mode) &&
        !S_ISDIR(etat.st_mode))
        return ouvre_en_place(sortie, etat, cause);
    return prepare_ordinaire(sortie, cause);
}

bool installe(sortie_fichier& sortie, int& cause) {
    if (sortie.descripteur >= 0) {
        bool ecrit = sortie.flux || ecrit_tout(sortie.descripteur, sortie.contenu);
        cause = errno;
        if (!ferme(sortie, ecrit, cause)) return false;
    }
    if (sortie.temporaire.empty()) return true;
    if (::rename(sortie.temporaire.c_str(), sortie.cible.c_str()) != 0) {
        cause = errno;
        return false;
    }
    sortie.temporaire.clear();
    return true;
}

struct identite {
    bool existe;
    dev_t peripherique;
    ino_t inode;
    mode_t genre;
    std::string nom; // of a file not made yet, in the folder given by peripherique and inode
};

// descripteur_tiret: what "-" stands for, standard input or standard output.
bool identifie(const std::string& chemin, int descripteur_tiret, identite& id) {
    struct stat etat;
    bool tiret = chemin == "-";
    if (tiret && ::fstat(descripteur_tiret, &etat) != 0) return false;
    id.existe = tiret || ::stat(chemin.c_str(), &etat) == 0;
    if (!id.existe) {
        std::string cible;
        if (!suit_liens(chemin, cible)) return false;
        std::string dossier = dossier_de(cible);
        if (::stat(dossier.empty() ? "." : dossier.c_str(), &etat) != 0) return false;
        id.nom = nom_de(cible);
    }
    id.peripherique = etat.st_dev;
    id.inode = etat.st_ino;
    id.genre = id.existe ? etat.st_mode & S_IFMT : S_IFREG;
    return true;
}

bool meme_noeud(const identite& a, const identite& b) {
    return a.existe == b.existe && a.peripherique == b.peripherique && a.inode == b.inode &&
           a.nom == b.nom;
}

} // namespace

bool nomme_un_descripteur(const std::string& chemin) {
    return chemin != "-" && descripteur_nomme(chemin) >= 0;
}

bool prepare_sorties(std::vector<sortie_fichier>& sorties, std::string& erreur) {
    for (sortie_fichier& sortie : sorties) {
        int cause = 0;
        if (!prepare(sortie, cause)) {
            erreur = sortie.chemin + ": " + raison_systeme(cause, true);
            abandonne_sorties(sorties);
            return false;
        }
    }
    return true;
}

bool installe_sorties(std::vector<sortie_fichier>& sorties, std::string& erreur) {
    // The special files first: they may still fail (a full device) while nothing is replaced.
    for (bool en_place : {true, false}) {
        for (sortie_fichier& sortie : sorties) {
            if (sortie.temporaire.empty() != en_place) continue;
            int cause = 0;
            if (!installe(sortie, cause)) {
                erreur = sortie.chemin + ": " + raison_systeme(cause, true);
                abandonne_sorties(sorties);
                return false;
            }
        }
    }
    return true;
}

void abandonne_sorties(std::vector<sortie_fichier>& sorties) {
    for (sortie_fichier& sortie : sorties) abandonne(sortie);
}

int entree_ecrasee(const std::string& sortie, const std::vector<std::string>& entrees) {
    identite s;
    if (!identifie(sortie, STDOUT_FILENO, s) || !s.existe || s.genre == S_IFCHR) return -1;
    for (size_t i = 0; i < entrees.size(); ++i) {
        identite e;
        if (identifie(entrees[i], STDIN_FILENO, e) && e.existe && meme_noeud(s, e))
            return static_cast<int>(i);
    }
    return -1;
}

bool memes_sorties(const std::string& premiere, const std::string& seconde) {
    identite a;
    identite b;
    if (!identifie(premiere, STDOUT_FILENO, a) || !identifie(seconde, STDOUT_FILENO, b))
        return false;
    return a.genre == S_IFREG && b.genre == S_IFREG && meme_noeud(a, b);
}
