/*
 * Reads quorvel-run's command line with CLI11 into options_run. It handles one program run, or
 * grading of submissions with --cas. lit_options binds flags and file names directly to fields of
 * o, but keeps numeric and repeatable options as raw texts in textes_options. After parsing, it
 * runs four checks in a fixed order: verifie_mode, then lit_valeurs, then verifie_entrees, then
 * verifie_trace. The first check that fails writes its message through erreur_usage.
 */
#include "options.h"

#include "ligne_commande.h"
#include "sortie_run.h"
#include "sorties_fichiers.h"
#include "valeurs_options.h"

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>

#include <algorithm>
#include <unistd.h>

namespace {

// This is the full help, written to standard output in place of CLI11's formatter when parse
// throws CallForHelp; the exit statuses it lists are the ones the rest of the tool must keep.
const char* const AIDE =
    "usage: quorvel-run PROGRAMME [options]\n"
    "       quorvel-run --cas EXERCICE.toml COPIE... [-j N] [--rapport NOTES.csv]\n"
    "                   [--junit RESULTATS.xml] [--copies DOSSIER]\n"
    "                   [--gradescope results.json] [--prairielearn results.json]\n"
    "       quorvel-run --cas EXERCICE.toml --public ENONCE.toml\n"
    "\n"
    "Execute sans fenetre un programme de la machine a accumulateur, avec les regles du\n"
    "simulateur, ou corrige des copies d'eleves selon les cas d'un exercice.\n"
    "PROGRAMME: un fichier binaire (.bin), une source (.s, .S, .asm, assemblee en memoire)\n"
    "ou - (l'entree standard); un autre nom est lu comme une source si c'est du texte.\n"
    "\n"
    "Execution:\n"
    "  -n, --pas N             au plus N instructions (1000000 par defaut)\n"
    "  --jusqua ADR            arret quand PC vaut ADR apres un pas (repetable; avec un .s,\n"
    "                          une etiquette)\n"
    "  --registre R=V          valeur de depart de A, X, PC ou CCR (repetable)\n"
    "  --memoire ADR=V[,V...]  octets ecrits avant l'execution (repetable)\n"
    "  --port P=V              bits d'entree du port A ou B au depart (repetable)\n"
    "  --entree K:P=V          apres le pas K, les bits d'entree du port P valent V (repetable)\n"
    "  --dump ADR[:LONGUEUR]   memoire affichee a la fin (8 octets par defaut; repetable)\n"
    "  --trace                 une ligne par instruction sur la sortie d'erreur\n"
    "  --trace-fichier F       la meme trace dans le fichier F (- : la sortie standard,\n"
    "                          avant l'etat final)\n"
    "  --console               laisse passer la console de la machine (sortie d'erreur)\n"
    "  --json                  l'etat final en JSON sur la sortie standard\n"
    "  -W aucun                sans les avertissements de l'assembleur (tous par defaut)\n"
    "\n"
    "Correction:\n"
    "  --cas EXERCICE.toml     chaque COPIE (.s, .asm ou binaire) passe chaque cas de\n"
    "                          l'exercice\n"
    "  -j N                    N copies a la fois (par defaut: une par coeur)\n"
    "  --rapport NOTES.csv     les notes en CSV (- : sur la sortie standard)\n"
    "  --junit RESULTATS.xml   les resultats au format JUnit\n"
    "  --copies DOSSIER        le rapport de chaque copie pour l'eleve, dans DOSSIER\n"
    "  --gradescope F          le results.json de Gradescope (une seule COPIE)\n"
    "  --prairielearn F        le results.json de PrairieLearn (une seule COPIE)\n"
    "  --public F              l'exercice sans ses cas caches, sans COPIE\n"
    "\n"
    "  -h, --help              cette aide\n"
    "  --version               la version\n"
    "\n"
    "Nombres: decimal, ou hexadecimal apres 0x ou $ (0x1000).\n"
    "Statut de sortie: 0 arret \"boucle\" ou \"adresse\", 3 \"budget\" epuise, 1 programme\n"
    "illisible ou erreurs d'assemblage, 2 erreur d'usage; avec --cas, 0 si tous les cas\n"
    "reussissent, 4 sinon, 1 si aucune copie n'a pu etre lue.\n";

// The option texts, before their values are read.
struct textes_options {
    // Single texts, read only when app.count shows the option was given, so an empty string never
    // stands in for an absent option.
    std::string pas, taches;
    // One text per occurrence of a repeatable option; allow_extra_args(false) in lit_options makes
    // each occurrence take exactly one text.
    std::vector<std::string> jusqua, registres, memoire, ports, entrees, vidages;
};

// Converts the texts in order with lit and appends each value; it stops at the first text lit
// refuses, leaving erreur as lit set it and the earlier values already appended.
template <typename T>
bool lit_tous(const std::vector<std::string>& textes, std::vector<T>& valeurs,
              bool (*lit)(const std::string&, T&, std::string&), std::string& erreur) {
    for (const std::string& texte : textes) {
        T valeur;
        if (!lit(texte, valeur, erreur)) return false;
        valeurs.push_back(valeur);
    }
    return true;
}

bool lit_valeurs(const CLI::App& app, const textes_options& t, options_run& o,
                 std::string& erreur) {
    // The budget is overwritten only when --pas was given, so deroulement.budget keeps its default
    // otherwise; verifie_entrees later compares against whichever value results.
    if (app.count("--pas") > 0 && !lit_budget(t.pas, o.deroulement.budget, erreur)) return false;
    for (const std::string& texte : t.jusqua) {
        cible_arret c;
        // lit_cible gets the option name for its messages; each target is kept as read, one per
        // --jusqua, in command-line order.
        if (!lit_cible("--jusqua", texte, c, erreur)) return false;
        o.jusqua.push_back(c);
    }
    if (app.count("-j") > 0) {
        uint64_t n;
        if (!lit_valeur("-j", t.taches, 1024, n, erreur)) return false;
        // Zero is refused rather than stored, since 0 in o.taches already means one task per core.
        if (n == 0) {
            erreur = "-j: il faut au moins une tache";
            return false;
        }
        o.taches = static_cast<unsigned>(n);
    }
    // The && chain stops at the first list that fails, so erreur holds only that list's message.
    return lit_tous(t.registres, o.depart.registres, lit_registre, erreur) &&
           lit_tous(t.memoire, o.depart.memoire, lit_memoire, erreur) &&
           lit_tous(t.ports, o.depart.ports, lit_port, erreur) &&
           lit_tous(t.entrees, o.deroulement.entrees, lit_entree, erreur) &&
           lit_tous(t.vidages, o.vidages, lit_vidage, erreur);
}

// --public writes the exercise and grades nothing; the platforms' files are one submission's.
bool verifie_correction(const CLI::App& app, const options_run& o, std::string& erreur) {
    // With --public, only the case file and its public copy are involved: every grading output and
    // -j is refused, and so is any COPIE.
    if (app.count("--public") > 0) {
        const char* const notes[] = {"-j",       "--rapport",    "--junit",
                                     "--copies", "--gradescope", "--prairielearn"};
        for (const char* nom : notes)
            if (app.count(nom) > 0) {
                erreur = std::string(nom) + " ne s'emploie pas avec --public";
                return false;
            }
        // The message is set only on failure; the result is whether no COPIE was given.
        if (!o.fichiers.empty()) erreur = "--public: pas de COPIE (rien n'est corrige)";
        return o.fichiers.empty();
    }
    if (o.fichiers.empty()) {
        erreur = "--cas: aucune COPIE a corriger";
        return false;
    }
    // Counts the "-" entries, so a list like {"-", "a.s", "-"} gives 2 and is refused, while a
    // single "-" among files passes.
    if (std::count(o.fichiers.begin(), o.fichiers.end(), "-") > 1) {
        erreur = "l'entree standard (-) ne peut etre qu'une COPIE";
        return false;
    }
    // Each platform file describes one submission, so with two copies given, --gradescope fails
    // with "(2 donnees)".
    for (const char* plateforme : {"--gradescope", "--prairielearn"})
        if (app.count(plateforme) > 0 && o.fichiers.size() != 1) {
            erreur = std::string(plateforme) + ": une seule COPIE (" +
                     std::to_string(o.fichiers.size()) + " donnees)";
            return false;
        }
    return true;
}

// Options of a single run mean nothing to grading, and the other way round.
bool verifie_mode(const CLI::App& app, const options_run& o, std::string& erreur) {
    // Pairs each file option with the field it fills, so an option given with an empty text
    // (app.count > 0 but the field empty) is refused by name.
    const std::pair<const char*, const std::string*> fichiers[] = {
        {"--trace-fichier", &o.trace_fichier},
        {"--cas", &o.cas},
        {"--rapport", &o.rapport},
        {"--junit", &o.junit},
        {"--copies", &o.copies},
        {"--gradescope", &o.gradescope},
        {"--prairielearn", &o.prairielearn},
        {"--public", &o.public_}};
    for (const auto& [nom, fichier] : fichiers)
        if (app.count(nom) > 0 && fichier->empty()) {
            erreur = std::string(nom) + ": nom de fichier vide";
            return false;
        }
    // The mode depends only on whether --cas was given; each mode then refuses the other's options
    // by name.
    bool correction = app.count("--cas") > 0;
    const char* const d_execution[] = {"--pas",           "--jusqua",  "--registre", "--memoire",
                                       "--port",          "--entree",  "--dump",     "--trace",
                                       "--trace-fichier", "--console", "--json"};
    const char* const de_correction[] = {"-j",           "--rapport",      "--junit", "--copies",
                                         "--gradescope", "--prairielearn", "--public"};
    if (correction) {
        for (const char* nom : d_execution)
            if (app.count(nom) > 0) {
                erreur = std::string(nom) + " ne s'emploie pas avec --cas";
                return false;
            }
        // Grading has its own rules on copies and platforms, checked only once no run option
        // remains.
        return verifie_correction(app, o, erreur);
    }
    for (const char* nom : de_correction)
        if (app.count(nom) > 0) {
            erreur = std::string(nom) + " ne s'emploie qu'avec --cas";
            return false;
        }
    // Both would write the same trace, so only one destination may be asked for.
    if (o.trace && app.count("--trace-fichier") > 0) {
        erreur = "--trace et --trace-fichier ne vont pas ensemble";
        return false;
    }
    // A run takes exactly one file: none and several get different messages.
    if (o.fichiers.size() != 1) {
        erreur = o.fichiers.empty() ? "PROGRAMME manquant" : "un seul PROGRAMME a la fois";
        return false;
    }
    return true;
}

// A switch after the last step would never flip: the case file refuses it too.
bool verifie_entrees(const options_run& o, std::string& erreur) {
    // A step equal to the budget is allowed. With a budget of 100, --entree 100:A=1 passes and
    // 101:A=1 is refused.
    for (const entree_pas& e : o.deroulement.entrees)
        if (e.pas > o.deroulement.budget) {
            erreur = "--entree " + std::to_string(e.pas) + ": au-dela du budget (" +
                     std::to_string(o.deroulement.budget) + " pas)";
            return false;
        }
    return true;
}

// The trace file follows the tools' one rule for outputs, checked before anything runs.
bool verifie_trace(const options_run& o, std::string& erreur) {
    if (o.trace_fichier.empty()) return true;
    // Both "-" for the trace and --json write to standard output, so they cannot be combined.
    if (o.trace_fichier == "-" && o.json) {
        erreur = "--trace-fichier - et --json ne vont pas ensemble";
        return false;
    }
    // A negative answer means the trace path is not the program's file. In grading mode
    // --trace-fichier is already refused, so this point is reached only in run mode, where
    // fichiers holds exactly one name and fichiers[0] exists.
    if (entree_ecrasee(o.trace_fichier, o.fichiers) < 0) return true;
    erreur = "la trace " + o.trace_fichier + " et le programme " + o.fichiers[0] +
             " sont le meme fichier";
    return false;
}

} // namespace

int erreur_usage(const std::string& message) {
    ecrit_sortie(2, "quorvel-run: " + message + "\nEssayez \"quorvel-run --help\".\n");
    return SORTIE_USAGE;
}

int lit_options(int argc, char** argv, options_run& o) {
    CLI::App app("", "quorvel-run");
    // Help and version are handled as exceptions from parse, caught below, so CLI11's own help
    // text is never printed.
    app.set_help_flag("-h,--help");
    app.set_version_flag("--version", "quorvel-run " QUORVEL_VERSION);
    textes_options t;
    // The positional option collects every name that is not an option: the one program, or all the
    // copies.
    app.add_option("fichiers", o.fichiers);
    app.add_option("-n,--pas", t.pas);
    app.add_option("--jusqua", t.jusqua)->allow_extra_args(false);
    app.add_option("--registre", t.registres)->allow_extra_args(false);
    app.add_option("--memoire", t.memoire)->allow_extra_args(false);
    app.add_option("--port", t.ports)->allow_extra_args(false);
    app.add_option("--entree", t.entrees)->allow_extra_args(false);
    app.add_option("--dump", t.vidages)->allow_extra_args(false);
    // disable_flag_override refuses a value written after the flag, such as --trace=false, so
    // giving the flag always means true.
    app.add_flag("--trace", o.trace)->disable_flag_override();
    app.add_option("--trace-fichier", o.trace_fichier);
    app.add_flag("--console", o.console)->disable_flag_override();
    app.add_flag("--json", o.json)->disable_flag_override();
    ajoute_option_avertissements(app, o.avertissements);
    app.add_option("--cas", o.cas);
    app.add_option("-j", t.taches);
    app.add_option("--rapport", o.rapport);
    app.add_option("--junit", o.junit);
    app.add_option("--copies", o.copies);
    app.add_option("--gradescope", o.gradescope);
    app.add_option("--prairielearn", o.prairielearn);
    app.add_option("--public", o.public_);
    // CallForHelp and CallForVersion derive from CLI::ParseError in CLI11, so they must be caught
    // before it; both end with status 0 after printing.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        ecrit_sortie(1, AIDE);
        return 0;
    } catch (const CLI::CallForVersion& version) {
        ecrit_sortie(1, std::string(version.what()) + "\n");
        return 0;
    } catch (const CLI::ParseError& erreur) {
        return erreur_usage(message_francais(erreur, app));
    }
    o.correction = app.count("--cas") > 0;
    std::string erreur;
    // verifie_mode goes first so that an option used in the wrong mode is reported before its
    // value is parsed. verifie_entrees needs the budget and inputs that lit_valeurs fills, and ||
    // stops at the first error.
    if (!verifie_mode(app, o, erreur) || !lit_valeurs(app, t, o, erreur) ||
        !verifie_entrees(o, erreur) || !verifie_trace(o, erreur))
        return erreur_usage(erreur);
    return CONTINUE;
}
