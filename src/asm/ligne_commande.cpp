/*
 * Turns CLI11's parsing into the tools' French behaviour. francise puts the help text in French
 * and ajoute_option_avertissements adds "-W"; the tool adds its own options, then calls
 * analyse_ligne_commande or lit_ligne_commande. Those run the parse and turn each CLI11 outcome
 * into a resultat_analyse: go on, print help or version with status 0, or print a French error
 * with SORTIE_USAGE. message_francais builds that error text, either from the app's leftover
 * arguments or by rewriting CLI11's English message with the first pattern in TRADUCTIONS that
 * matches it whole.
 */
#include "ligne_commande.h"

#include <iostream>
#include <regex>

namespace {

// CLI11's English messages (version 2.1) and their French forms, "$1"... being the parts in
// parentheses. The first that matches the whole message is used.
struct traduction {
    const char* anglais;
    const char* francais;
};

// The table is tried top to bottom and regex_match must cover the whole message, so a broad
// pattern placed earlier would take messages meant for a narrower one below it.
const traduction TRADUCTIONS[] = {
    {"(.+): [0-9]+ required .* missing", "valeur manquante apres $1"},
    {"(.+): At Most ([0-9]+) required but received ([0-9]+)",
     "$1 attend au plus $2 valeur(s), recu $3"},
    {"(.+): At least ([0-9]+) required but received ([0-9]+)",
     "$1 attend au moins $2 valeur(s), recu $3"},
    {"Expected exactly ([0-9]+) arguments to (.+), got ([0-9]+)",
     "$2 attend exactement $1 valeur(s), recu $3"},
    {"Expected at least ([0-9]+) arguments to (.+), got ([0-9]+)",
     "$2 attend au moins $1 valeur(s), recu $3"},
    {"(.+): too many inputs for a flag", "$1 ne prend pas de valeur"},
    // This message names a flag without its dashes; the tools' flags are all long ones.
    {"(.+) was given a disallowed flag override", "--$1 ne prend pas de valeur"},
    {"(.+): Should be true/false or a number", "$1: vrai, faux ou un nombre attendu"},
    {"Could not convert: (.+) = (.*)", "valeur invalide pour $1: $2"},
    {"The value (.*) is not an allowed value for (.+)", "valeur non permise pour $2: $1"},
    {"A subcommand", "sous-commande manquante"},
    {"Exactly 1 option from \\[(.*)\\]", "une option parmi [$1] est obligatoire"},
    {"At least 1 option from \\[(.*)\\]", "au moins une option parmi [$1] est obligatoire"},
    {"(.+) is required", "argument obligatoire manquant: $1"},
    {"(.+) requires (.+)", "$1 demande aussi $2"},
    {"(.+) excludes (.+)", "$1 et $2 s'excluent"},
};

// The headings and type names of CLI11's help text.
const std::pair<const char*, const char*> ETIQUETTES[] = {
    {"Usage", "Utilisation"},   {"Positionals", "Arguments"},
    {"OPTIONS", "OPTIONS"},     {"REQUIRED", "OBLIGATOIRE"},
    {"TEXT", "TEXTE"},          {"INT", "ENTIER"},
    {"UINT", "ENTIER"},         {"FLOAT", "NOMBRE"},
    {"Needs", "Demande"},       {"Excludes", "Exclut"},
    {"SUBCOMMAND", "COMMANDE"}, {"SUBCOMMANDS", "COMMANDES"},
};

// CLI11's message lists the extra arguments backwards; the app still holds them in order.
std::string arguments_en_trop(const CLI::App& app) {
    // The leftovers in command-line order, used instead of CLI11's reversed list.
    std::vector<std::string> restants = app.remaining();
    // Several leftovers are joined by spaces: "a b" gives "arguments inattendus: a b".
    if (restants.size() > 1) return "arguments inattendus: " + CLI::detail::join(restants, " ");
    std::string argument = restants.empty() ? "" : restants[0];
    // A lone "-" counts as an argument, not an option: "-x" gives "option inconnue: -x", "-" gives
    // "argument inattendu: -".
    bool option = argument.size() > 1 && argument[0] == '-';
    return (option ? "option inconnue: " : "argument inattendu: ") + argument;
}

} // namespace

void francise(CLI::App& app, const std::string& version) {
    for (const auto& etiquette : ETIQUETTES)
        app.get_formatter()->label(etiquette.first, etiquette.second);
    // Replaces CLI11's default help flag, so the flag keeps its usual names with a French
    // description.
    app.set_help_flag("-h,--help", "affiche cette aide");
    if (!version.empty()) app.set_version_flag("--version", version, "affiche la version");
}

void ajoute_option_avertissements(CLI::App& app, bool& avertissements) {
    // Set before parsing because the callback runs only when "-W" is given; without it, warnings
    // are shown.
    avertissements = true;
    // An empty return accepts the value. A refusal raises a ValidationError, whose text
    // message_francais keeps unchanged, so this message is the one the user sees.
    CLI::Validator niveau(
        [](std::string& texte) -> std::string {
            if (texte == "aucun" || texte == "tous") return "";
            return "valeur non permise: " + texte + " (aucun ou tous)";
        },
        "");
    // With TakeLast, "-W aucun -W tous" passes only "tous" to the callback, leaving avertissements
    // true.
    app.add_option_function<std::string>(
           "-W", [&avertissements](const std::string& texte) { avertissements = texte != "aucun"; },
           "aucun: n'ecrit pas les avertissements de l'assembleur (tous par defaut)")
        ->type_name("aucun|tous")
        ->check(niveau)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

std::string message_francais(const CLI::ParseError& erreur, const CLI::App& app) {
    // Extra arguments get their text from the app's leftovers rather than from what().
    if (dynamic_cast<const CLI::ExtrasError*>(&erreur) != nullptr) return arguments_en_trop(app);
    std::string anglais = erreur.what();
    if (dynamic_cast<const CLI::ValidationError*>(&erreur) != nullptr) return anglais;
    for (const traduction& t : TRADUCTIONS) {
        // Each pattern is compiled on every call; this only runs once, after a failed parse.
        std::regex motif(t.anglais);
        // Replacing the whole match yields the French form with the captures filled in: "--o: too
        // many inputs for a flag" gives "--o ne prend pas de valeur".
        if (std::regex_match(anglais, motif)) return std::regex_replace(anglais, motif, t.francais);
    }
    // Any message that no pattern matches gets this generic text rather than CLI11's English.
    return "ligne de commande invalide";
}

resultat_analyse analyse_ligne_commande(CLI::App& app, int argc, const char* const* argv) {
    resultat_analyse resultat;
    // CLI11 derives its help and version exceptions from ParseError, so they must be caught before
    // it; caught later, they would print as errors with status 2.
    try {
        app.parse(argc, argv);
        return resultat;
    } catch (const CLI::CallForHelp&) {
        resultat.sortie = app.help();
    } catch (const CLI::CallForAllHelp&) {
        resultat.sortie = app.help("", CLI::AppFormatMode::All);
    } catch (const CLI::CallForVersion& version) {
        // The exception's what() carries the version text given to set_version_flag.
        resultat.sortie = std::string(version.what()) + "\n";
    } catch (const CLI::ParseError& erreur) {
        resultat.code = SORTIE_USAGE;
        // For example "quorvel-asm: option inconnue: -x", then "Pour l'aide: quorvel-asm --help".
        resultat.erreur = app.get_name() + ": " + message_francais(erreur, app) + "\n" +
                          "Pour l'aide: " + app.get_name() + " --help\n";
    }
    // Help, version and errors all stop the tool; only a clean parse returns with continuer still
    // true.
    resultat.continuer = false;
    return resultat;
}

int lit_ligne_commande(CLI::App& app, int argc, const char* const* argv) {
    resultat_analyse resultat = analyse_ligne_commande(app, argc, argv);
    if (resultat.continuer) return -1;
    // One of the two strings is empty in every outcome; flushing makes both appear before the
    // caller exits with the status.
    std::cout << resultat.sortie << std::flush;
    std::cerr << resultat.erreur << std::flush;
    return resultat.code;
}
