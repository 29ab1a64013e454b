// The page's binding: the front panel (src/pupitre) behind a few C functions, so that the page is
// a host of the panel as the window is: widgets become commands, the panel's view is copied into
// the elements, its requests become in-page dialogs. No rule of the panel is repeated here.
//
// C interface (texts are UTF-8, NUL-ended, valid until the next call of the same function):
//   quorvel_demarre()                  the panel at start-up, the console in "instructions"; 1
//   quorvel_commande(nom, texte)       one pass with a widget's command
//   (web/hote/commandes_page.h);
//                                      1 when the pass stopped on a request, 0 when done, -1 for
//                                      an unknown name
//   quorvel_saisies(a, x, pc)          the register inputs' texts, read by the next pass only
//   quorvel_ouvre(octets, taille, nom) a program file's bytes, or a source's text, with its name:
//                                      one pass, loaded as the window loads a file; as commande
//   quorvel_repond(texte, annulee)     the answer to the pending request; as commande
//   quorvel_demande()                  the pending request, JSON {type, titre, texte}
//   quorvel_avance(maintenant, passes) run mode's pacing at the page's clock (seconds): at "max",
//                                      up to `passes` passes; else the steps due. The seconds
//                                      until the next is due, negative when not running
//   quorvel_vue()                      the view, JSON (web/src/rendu.js)
//   quorvel_console()                  the console lines since the last call, each ended by '\n'
//   quorvel_mode_console(mode)         0 instructions, 1 complete, 2 aucune
//   quorvel_taille_max()               the tools' input limit, in bytes
//   quorvel_aide()                     the Help text, one line per line, format codes removed
#include "commandes_page.h"
#include "console.h"
#include "fichiers.h"
#include "pupitre.h"
#include "vue_page.h"

#include <emscripten.h>

#include <string>
#include <vector>

namespace {

// The console's last lines: a ring, so that a long trace costs no more than what the page keeps.
constexpr size_t LIGNES_GARDEES = 5000;

struct etat_page {
    pupitre panneau;
    saisies_registres saisies;
    std::vector<std::string> lignes = std::vector<std::string>(LIGNES_GARDEES);
    size_t premiere = 0, nombre = 0;
    std::string json, console, demande, aide;
};

etat_page* page = nullptr;

void recoit_ligne(void*, const char* ligne, size_t longueur) {
    if (longueur > 0 && ligne[longueur - 1] == '\n') longueur--;
    size_t n = (page->premiere + page->nombre) % LIGNES_GARDEES;
    if (page->nombre == LIGNES_GARDEES)
        page->premiere = (page->premiere + 1) % LIGNES_GARDEES;
    else
        page->nombre++;
    page->lignes[n].assign(ligne, longueur);
}

double maintenant() {
    return emscripten_get_now() / 1000.0;
}

// One pass with c; the register inputs' texts are read once, as the window reads its fields.
int passe(const commande& c) {
    resultat_passe r = page->panneau.passe(page->saisies, c, maintenant());
    page->saisies.lues = false;
    return r == PASSE_DEMANDE ? 1 : 0;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int quorvel_demarre() {
    if (page) return 1;
    page = new etat_page;
    console_vers_fonction(recoit_ligne, nullptr);
    console_instructions_seules(true);
    page->panneau.trace_instructions = true;
    page->panneau.demarre();
    return 1;
}

EMSCRIPTEN_KEEPALIVE int quorvel_commande(const char* nom, const char* texte) {
    commande c;
    if (!commande_par_nom(nom, texte ? texte : "", c)) return -1;
    return passe(c);
}

EMSCRIPTEN_KEEPALIVE void quorvel_saisies(const char* a, const char* x, const char* pc) {
    page->saisies.lues = true;
    page->saisies.a = a;
    page->saisies.x = x;
    page->saisies.pc = pc;
}

EMSCRIPTEN_KEEPALIVE int quorvel_ouvre(const uint8_t* octets, int taille, const char* nom) {
    return passe(commande_ouvre(octets, static_cast<size_t>(taille), nom));
}

EMSCRIPTEN_KEEPALIVE int quorvel_repond(const char* texte, int annulee) {
    commande c(COMMANDE_REPONSE);
    if (texte) c.texte = texte;
    c.annulee = annulee != 0;
    return passe(c);
}

EMSCRIPTEN_KEEPALIVE const char* quorvel_demande() {
    const demande_hote& d = page->panneau.demande();
    std::string& json = page->demande;
    json.clear();
    ajoute_demande_json(json, d);
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE double quorvel_avance(double instant, int passes) {
    pupitre& p = page->panneau;
    double reste = p.avance(page->saisies, instant);
    page->saisies.lues = false;
    // "max" makes one pass per call: the page makes several per call into the binding.
    for (int n = 1; n < passes && reste == 0 && p.cadence_pas.vitesse() == 0; n++)
        reste = p.avance(page->saisies, instant);
    return reste;
}

EMSCRIPTEN_KEEPALIVE const char* quorvel_vue() {
    vue_en_json(page->panneau.vue(), page->json);
    return page->json.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* quorvel_console() {
    std::string& texte = page->console;
    texte.clear();
    for (size_t n = 0; n < page->nombre; n++) {
        texte += page->lignes[(page->premiere + n) % LIGNES_GARDEES];
        texte += '\n';
    }
    page->premiere = 0;
    page->nombre = 0;
    return texte.c_str();
}

EMSCRIPTEN_KEEPALIVE void quorvel_mode_console(int mode) {
    // As the window's --trace: instructions, complete or aucune.
    if (mode == 2)
        console_vers_rien();
    else
        console_vers_fonction(recoit_ligne, nullptr);
    console_instructions_seules(mode == 0);
    page->panneau.trace_instructions = mode == 0;
}

EMSCRIPTEN_KEEPALIVE int quorvel_taille_max() {
    return static_cast<int>(TAILLE_ENTREE_MAX);
}

EMSCRIPTEN_KEEPALIVE const char* quorvel_aide() {
    if (page->aide.empty()) page->aide = aide_en_texte();
    return page->aide.c_str();
}
}
