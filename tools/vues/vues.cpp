// quorvel-vues: plays a command sequence on the front panel, as the page names its widgets, and
// prints what the page must then show, so that the page's tests compare it with the page:
//   quorvel-vues [--console=instructions|complete|aucune] COMMANDE[=TEXTE]...
//   quorvel-vues --aide      the Help text as the page shows it
// COMMANDE is a name of web/hote/commandes_page.h, or REG_A_HEX, REG_X_HEX, REG_PC_HEX=TEXTE (an
// input left with TEXTE); REPONSE=TEXTE answers the pending question,
// ANNULE cancels it; OUVRE=CHEMIN opens a file as the page opens a chosen one; CONSOLE=MODE
// changes the console's mode, as the page's #mode_console. An alert is closed
// at once. Prints one JSON object: {"vue": the view, "demandes": [{type, titre, texte}...],
// "console": [lines]}. Exit 2 on an unknown command or an unreadable file.
#include "cadence.h"
#include "commandes_page.h"
#include "console.h"
#include "fichier_ordinaire.h"
#include "fichiers.h"
#include "pupitre.h"
#include "vue_page.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> lignes;

void recoit_ligne(void*, const char* ligne, size_t longueur) {
    if (longueur > 0 && ligne[longueur - 1] == '\n') longueur--;
    lignes.emplace_back(ligne, longueur);
}

void mode_console(pupitre& p, const std::string& mode) {
    if (mode == "aucune")
        console_vers_rien();
    else
        console_vers_fonction(recoit_ligne, nullptr);
    console_instructions_seules(mode == "instructions");
    p.trace_instructions = mode == "instructions";
}

bool lit_commande(const std::string& argument, commande& c) {
    size_t egal = argument.find('=');
    std::string nom = argument.substr(0, egal);
    std::string texte = egal == std::string::npos ? "" : argument.substr(egal + 1);
    if (nom == "REPONSE" || nom == "ANNULE") {
        c = commande(COMMANDE_REPONSE, texte);
        c.annulee = nom == "ANNULE";
        return true;
    }
    if (nom == "OUVRE") {
        std::vector<uint8_t> octets;
        bool complet;
        if (lit_fichier_ordinaire(texte, TAILLE_ENTREE_MAX, octets, complet)) return false;
        size_t barre = texte.find_last_of('/');
        c = commande_ouvre(octets.data(), octets.size(),
                           barre == std::string::npos ? texte : texte.substr(barre + 1));
        return true;
    }
    return commande_par_nom(nom, texte, c);
}

// The register inputs as the window holds them: the view's texts each time the panel redraws the
// registers, else what was typed last. Every pass reads them, as the window's passes do.
struct champs_registres {
    unsigned version = ~0u;
    saisies_registres saisies;

    void suit_la_vue(const vue_registres& r) {
        if (r.version == version) return;
        version = r.version;
        saisies.lues = true;
        saisies.a = r.textes[TEXTE_A_HEX];
        saisies.x = r.textes[TEXTE_X_HEX];
        saisies.pc = r.textes[TEXTE_PC_HEX];
    }

    // REG_A_HEX=TEXTE, REG_X_HEX=..., REG_PC_HEX=...: an input left with TEXTE.
    bool tape(const std::string& argument) {
        size_t egal = argument.find('=');
        std::string nom = argument.substr(0, egal);
        std::string* champ = nom == "REG_A_HEX"    ? &saisies.a
                             : nom == "REG_X_HEX"  ? &saisies.x
                             : nom == "REG_PC_HEX" ? &saisies.pc
                                                   : nullptr;
        if (!champ || egal == std::string::npos) return false;
        *champ = argument.substr(egal + 1);
        return true;
    }
};

void ecrit_demande(const demande_hote& d, std::string& json) {
    if (json.back() != '[') json += ',';
    ajoute_demande_json(json, d);
}

} // namespace

int main(int argc, char** argv) {
    console_vers_fonction(recoit_ligne, nullptr);
    pupitre p;
    if (argc == 2 && std::strcmp(argv[1], "--aide") == 0) {
        std::fputs(aide_en_texte().c_str(), stdout);
        return 0;
    }
    int premier = 1;
    std::string mode = "instructions";
    if (argc > 1 && std::strncmp(argv[1], "--console=", 10) == 0) mode = argv[premier++] + 10;
    mode_console(p, mode);
    p.demarre();
    std::string demandes = "[";
    champs_registres champs;
    for (int n = premier; n < argc; n++) {
        if (std::strncmp(argv[n], "CONSOLE=", 8) == 0) {
            mode_console(p, argv[n] + 8);
            continue;
        }
        commande c;
        champs.suit_la_vue(p.vue().registres);
        if (!champs.tape(argv[n]) && !lit_commande(argv[n], c)) {
            std::fprintf(stderr, "quorvel-vues: commande inconnue ou fichier illisible: %s\n",
                         argv[n]);
            return 2;
        }
        resultat_passe r = p.passe(champs.saisies, c, cadence::horloge());
        // An alert is closed at once, as a person would; a question waits for REPONSE.
        while (r == PASSE_DEMANDE && p.demande().type == DEMANDE_ALERTE) {
            ecrit_demande(p.demande(), demandes);
            r = p.passe(saisies_registres(), commande(COMMANDE_REPONSE), cadence::horloge());
        }
        if (r == PASSE_DEMANDE && c.type != COMMANDE_REPONSE) ecrit_demande(p.demande(), demandes);
    }
    demandes += ']';
    std::string vue;
    vue_en_json(p.vue(), vue);
    std::string console = "[";
    for (const std::string& l : lignes) {
        if (console.size() > 1) console += ',';
        ajoute_chaine_json(console, l);
    }
    console += ']';
    std::printf("{\"vue\":%s,\"demandes\":%s,\"console\":%s}\n", vue.c_str(), demandes.c_str(),
                console.c_str());
    return 0;
}
