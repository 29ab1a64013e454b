// quorvel-run --cas: every check before anything runs, the submissions graded in parallel and
// reported in the command line's order as each is done, then the report files.
#include "correction.h"

#include "console.h"
#include "fichiers.h"
#include "notation.h"
#include "rapports.h"
#include "reference.h"
#include "sortie_correction.h"
#include "sortie_run.h"

#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace {

int signale(const std::vector<std::string>& lignes, int statut) {
    std::string texte;
    for (const std::string& l : lignes) texte += l + "\n";
    ecrit_sortie(2, texte);
    return statut;
}

// Each submission is read and graded by one worker on machines of its own; the results are
// handed over in the order of the command line, and the workers never run more than a few
// submissions ahead of it, so that memory does not grow with the class.
class atelier {
  public:
    atelier(const exercice& e, const reference_prete& reference,
            const std::vector<std::string>& chemins, unsigned taches)
        : e(e), reference(reference), chemins(chemins), resultats(chemins.size()) {
        if (taches == 0) taches = std::max(1u, std::thread::hardware_concurrency());
        taches = static_cast<unsigned>(std::min<size_t>(taches, chemins.size()));
        avance_max = taches;
        for (unsigned t = 0; t < taches; ++t) {
            try {
                ouvriers.emplace_back([this] { travaille(); });
            } catch (const std::system_error&) {
                break; // fewer workers (or none) than asked for give the same results
            }
        }
    }
    ~atelier() {
        {
            std::lock_guard<std::mutex> verrou(garde);
            rendues = chemins.size(); // workers still waiting stop
        }
        reveil.notify_all();
        for (std::thread& o : ouvriers) o.join();
    }
    atelier(const atelier&) = delete;
    atelier& operator=(const atelier&) = delete;

    // The next submission's result, in order.
    resultat_copie suivante() {
        if (ouvriers.empty()) return note_copie(e, lit_copie(chemins[rendues++]), &reference);
        std::unique_lock<std::mutex> verrou(garde);
        reveil.wait(verrou, [this] { return resultats[rendues].has_value(); });
        resultat_copie r = std::move(*resultats[rendues]);
        resultats[rendues].reset();
        rendues++;
        reveil.notify_all();
        return r;
    }

  private:
    void travaille() {
        for (;;) {
            size_t i;
            {
                std::unique_lock<std::mutex> verrou(garde);
                reveil.wait(verrou, [this] {
                    return prochaine >= chemins.size() || prochaine < rendues + avance_max;
                });
                if (prochaine >= chemins.size() || rendues >= chemins.size()) return;
                i = prochaine++;
            }
            resultat_copie r = note_copie(e, lit_copie(chemins[i]), &reference);
            {
                std::lock_guard<std::mutex> verrou(garde);
                resultats[i] = std::move(r);
            }
            reveil.notify_all();
        }
    }

    const exercice& e;
    const reference_prete& reference;
    const std::vector<std::string>& chemins;
    std::vector<std::optional<resultat_copie>> resultats;
    size_t prochaine = 0, rendues = 0, avance_max = 2;
    std::mutex garde;
    std::condition_variable reveil;
    std::vector<std::thread> ouvriers;
};

// --copies: the student's report of each submission in DOSSIER/NOM.txt, NOM the path as given
// with "/" as "__".
std::string chemin_copie(const std::string& dossier, const std::string& chemin) {
    std::string nom;
    for (char c : chemin) nom += c == '/' ? std::string("__") : std::string(1, c);
    return dossier + "/" + nom + ".txt";
}

// The folder of --copies, made if missing; an existing file that is not a folder is refused.
std::string prepare_dossier(const std::string& dossier) {
    struct stat etat;
    if (::stat(dossier.c_str(), &etat) == 0)
        return S_ISDIR(etat.st_mode) ? "" : "--copies: " + dossier + " n'est pas un dossier";
    if (::mkdir(dossier.c_str(), 0777) != 0)
        return "--copies: impossible de creer " + dossier + ": " + raison_systeme(errno, true);
    return "";
}

std::vector<fichier_rapport> fichiers_rapports(const options_run& o) {
    std::vector<fichier_rapport> rapports;
    const std::pair<const char*, const std::string*> options[] = {
        {"--rapport", &o.rapport},
        {"--junit", &o.junit},
        {"--gradescope", &o.gradescope},
        {"--prairielearn", &o.prairielearn},
        {"--public", &o.public_}};
    for (const auto& [option, chemin] : options)
        if (!chemin->empty()) rapports.push_back({option, *chemin});
    if (!o.copies.empty())
        for (const std::string& f : o.fichiers)
            rapports.push_back({"--copies", chemin_copie(o.copies, f)});
    return rapports;
}

// A report's pieces as they are made, to standard output or to a body waiting in a file.
void vers_sortie(void* sortie, const std::string& morceau) {
    static_cast<sortie_standard*>(sortie)->ecrit(morceau);
}

void vers_corps(void* corps, const std::string& morceau) {
    static_cast<corps_differe*>(corps)->ajoute(morceau);
}

puits puits_de(sortie_standard& sortie) {
    puits p;
    p.vide = vers_sortie;
    p.contexte = &sortie;
    return p;
}

puits puits_de(corps_differe& corps) {
    puits p;
    p.vide = vers_corps;
    p.contexte = &corps;
    return p;
}

// What is built while the submissions come back, one at a time: the bodies of the files wait
// in temporary files, so that a large class never sits in memory.
struct rapports_en_cours {
    corps_differe csv, junit, gradescope, prairielearn;
    size_t echecs = 0, reussies = 0, lues = 0;
    bool echec = false, ecriture_ratee = false;
};

// The student's report of r in DOSSIER/NOM.txt, replaced whole.
bool ecrit_copie(const exercice& e, const options_run& o, const resultat_copie& r) {
    corps_differe corps;
    puits p = puits_de(corps);
    texte_eleve(e, r, p);
    p.termine();
    return corps.ecrit(chemin_copie(o.copies, r.chemin), "", "");
}

void ajoute_copie(const exercice& e, const options_run& o, const resultat_copie& r,
                  sortie_standard& sortie, rapports_en_cours& en_cours) {
    if (r.etat == COPIE_ILLISIBLE)
        ecrit_sortie(2, "quorvel-run: impossible de lire " + r.chemin + ": " + r.raison + "\n");
    else
        en_cours.lues++;
    if (o.rapport != "-") {
        puits p = puits_de(sortie);
        texte_copie(e, r, p);
        p.termine();
    }
    bool reussie = tous_reussis(r) && r.etat == COPIE_LUE;
    en_cours.reussies += reussie ? 1 : 0;
    en_cours.echec = en_cours.echec || !reussie;
    if (!o.rapport.empty()) {
        // Standard output holds the CSV alone: its rows go out as they come.
        puits p = o.rapport == "-" ? puits_de(sortie) : puits_de(en_cours.csv);
        csv_copie(e, r, p);
        p.termine();
    }
    if (!o.junit.empty()) {
        puits p = puits_de(en_cours.junit);
        junit_copie(e, r, p);
        p.termine();
        en_cours.echecs += echecs_copie(r);
    }
    if (!o.gradescope.empty()) {
        puits p = puits_de(en_cours.gradescope);
        json_gradescope(e, r, p);
        p.termine();
    }
    if (!o.prairielearn.empty()) {
        puits p = puits_de(en_cours.prairielearn);
        json_prairielearn(e, r, p);
        p.termine();
    }
    if (!o.copies.empty() && !ecrit_copie(e, o, r)) en_cours.ecriture_ratee = true;
}

// One report that cannot be written does not keep the others from being written.
bool ecrit_fichiers(const exercice& e, const options_run& o, rapports_en_cours& en_cours) {
    bool ecrits = true;
    if (!o.rapport.empty() && o.rapport != "-")
        ecrits = en_cours.csv.ecrit(o.rapport, csv_debut(e), "");
    if (!o.junit.empty())
        ecrits = en_cours.junit.ecrit(o.junit, junit_debut(e, o.fichiers.size(), en_cours.echecs),
                                      junit_fin()) &&
                 ecrits;
    if (!o.gradescope.empty()) ecrits = en_cours.gradescope.ecrit(o.gradescope, "", "") && ecrits;
    if (!o.prairielearn.empty())
        ecrits = en_cours.prairielearn.ecrit(o.prairielearn, "", "") && ecrits;
    return ecrits;
}

int publie(const options_run& o, const std::string& texte, const exercice& e) {
    std::string public_, raison;
    if (!texte_public(texte, e, public_, raison))
        return signale({"quorvel-run: --public: " + raison}, SORTIE_USAGE);
    return ecrit_rapport(o.public_, public_) ? 0 : SORTIE_ECHEC;
}

} // namespace

int corrige(const options_run& o) {
    console_muette muette; // before any worker starts: they only read it
    std::string texte, raison;
    if (!lit_entree(o.cas, texte, raison))
        return signale({"quorvel-run: impossible de lire " + o.cas + ": " + raison}, SORTIE_ECHEC);
    exercice e;
    std::vector<std::string> erreurs;
    if (!lit_exercice(texte, o.cas, e, erreurs)) return signale(erreurs, SORTIE_USAGE);
    std::string conflit = conflit_sorties(fichiers_rapports(o), o.fichiers, o.cas);
    if (conflit.empty() && !o.copies.empty()) conflit = prepare_dossier(o.copies);
    if (!conflit.empty()) return erreur_usage(conflit);
    if (!o.public_.empty()) return publie(o, texte, e);
    std::string().swap(texte); // the exercise keeps what it needs of it
    // The teacher's solution runs on every draw before any submission: a faulty case is told now.
    reference_prete reference;
    if (!prepare_reference(e, o.cas, reference, erreurs)) return signale(erreurs, SORTIE_USAGE);

    sortie_standard sortie;
    rapports_en_cours en_cours;
    if (o.rapport != "-") sortie.ecrit(texte_debut(e));
    if (o.rapport == "-") sortie.ecrit(csv_debut(e));
    {
        atelier travail(e, reference, o.fichiers, o.taches);
        for (size_t i = 0; i < o.fichiers.size(); ++i) {
            resultat_copie r = travail.suivante();
            if (!o.avertissements) r.avertissements.clear(); // -W aucun
            ajoute_copie(e, o, r, sortie, en_cours);
        }
    }
    if (o.rapport != "-") sortie.ecrit(texte_fin(en_cours.reussies, o.fichiers.size()));
    bool ecrits = ecrit_fichiers(e, o, en_cours) && !en_cours.ecriture_ratee;
    if (!ecrits || sortie.fermee() || en_cours.lues == 0) return SORTIE_ECHEC;
    return en_cours.echec ? SORTIE_ECHECS : 0;
}
