// TEMPORARY: the page's binding over the machine session alone, until the front panel (src/pupitre)
// lands. It is the one part of the page to replace then, with web/src/noyau.js: the panel holds
// the commands, the pass and the view texts, and this file's views and rules go away. The page
// (renderer, host, dialogs, files) only sees the C functions below through noyau.js.
//
// C interface (every text is UTF-8, NUL-ended, valid until the next call of the same function):
//   quorvel_demarre()                      the session at start-up; 1
//   quorvel_commande(nom, argument)        a widget's command, named by its id; "" or a message
//   quorvel_passe()                        one pass of run mode; 1 while running
//   quorvel_vue()                          the view object, as JSON (shape: web/src/rendu.js)
//   quorvel_charge(octets, taille)         a program file's bytes; "" or the loader's reason
//   quorvel_mode_console(mode)             0 instructions, 1 complete, 2 aucune
//   quorvel_taille_max()                   the tools' input limit, in bytes
#include "adresses.h"
#include "changements.h"
#include "chiffres.h"
#include "console.h"
#include "fichiers.h"
#include "machine.h"
#include "stringpp.h"
#include "trace_instructions.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Twelve lines each for the listing and the dump; the dump shows 8 bytes a line, so 96 bytes at
// once.
constexpr int NBLIGN = 12;
// The highest dump start: from 65440 the twelve 8-byte lines reach 65535 and the last address
// never wraps past $FFFF.
constexpr int DUMP_DERNIERE_PAGE = 65440;

// Everything the binding keeps between calls from the page; created once by quorvel_demarre.
struct etat_page {
    machine session;
    changements_vus changements;
    // Address of the listing's first line; moved only when PC leaves the listed window or by the
    // DESA_D and DESA_PC commands.
    uint16_t adr_debut_desassemblage = 0;
    // The address shown on each listing line at the last view, so that a click on DESAnn toggles a
    // breakpoint on the address the page showed.
    uint16_t adresses_desa[NBLIGN] = {};
    // First address of the dump, kept a multiple of 8 by place_dump.
    int dump = 0;
    // Run mode: quorvel_passe steps only while this is set; a breakpoint, STOP, RESET, RETOUR or a
    // load clears it.
    bool play = false;
    // 0 instructions, 1 complete, 2 aucune; only 0 makes un_pas build a trace line.
    int mode_console = 0;
    std::string json;
    // The text quorvel_commande returns: empty unless an address could not be read.
    std::string message;
};

// Null until quorvel_demarre; every other entry point uses it unchecked, so the page must start
// the binding first.
etat_page* page = nullptr;

void ajoute_json(std::string& json, const char* texte) {
    json += '"';
    for (const char* p = texte; *p; p++) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += *p;
        } else if (c < 0x20) {
            char echappe[8];
            std::snprintf(echappe, sizeof echappe, "\\u%04x", c);
            json += echappe;
        } else {
            json += *p;
        }
    }
    json += '"';
}

// One element of the view: "id": {"texte"|"valeur": ..., "classes": [...], ...}.
void element(std::string& json, const char* id, const char* cle, const char* texte,
             const char* classe = nullptr) {
    // A comma goes before each element except the first after the opening brace.
    if (json.back() != '{') json += ',';
    ajoute_json(json, id);
    json += ":{";
    ajoute_json(json, cle);
    json += ':';
    ajoute_json(json, texte);
    json += ",\"classes\":[";
    if (classe) ajoute_json(json, classe);
    json += "]}";
}

void registres(std::string& json) {
    const mac_interpreteur& p = page->session.inter;
    // A bitmask of the registers that changed, which marks their elements with the "change" class.
    unsigned change = page->changements.registres(page->session);
    char t[32];
    const char* a = change & CHANGE_A ? "change" : nullptr;
    const char* tmpa = change & CHANGE_TMPA ? "change" : nullptr;
    const char* x = change & CHANGE_X ? "change" : nullptr;
    const char* pc = change & CHANGE_PC ? "change" : nullptr;
    ecrit_hexa(t, p.A_value(), 2);
    element(json, "REG_A_HEX", "valeur", t, a);
    element(json, "REG_A_BIN", "texte", bin8toS(p.A_value()).c_str(), a);
    ecrit_decimal(t, p.A_value(), 0);
    element(json, "REG_A_DEC", "texte", t, a);
    ecrit_hexa(t, p.tmpA_value(), 2);
    element(json, "REG_TMPA_HEX", "valeur", t, tmpa);
    element(json, "REG_TMPA_BIN", "texte", bin8toS(p.tmpA_value()).c_str(), tmpa);
    ecrit_decimal(t, p.tmpA_value(), 0);
    element(json, "REG_TMPA_DEC", "texte", t, tmpa);
    element(json, "REG_CCR_BIN", "texte", bin8toS(p.CCR_value()).c_str(),
            change & CHANGE_CCR ? "change" : nullptr);
    // Three leading spaces then four hex digits, so that X and PC are written as 7 characters.
    std::memcpy(t, "   ", 3);
    ecrit_hexa(t + 3, p.X_value(), 4);
    element(json, "REG_X_HEX", "valeur", t, x);
    ecrit_decimal(t, p.X_value(), 5);
    element(json, "REG_X_DEC", "texte", t, x);
    std::memcpy(t, "   ", 3);
    ecrit_hexa(t + 3, p.PC_value(), 4);
    element(json, "REG_PC_HEX", "valeur", t, pc);
    ecrit_decimal(t, p.PC_value(), 5);
    element(json, "REG_PC_DEC", "texte", t, pc);
}

void desassemblage(std::string& json) {
    const mac_interpreteur& inter = page->session.inter;
    uint16_t pc = inter.PC_value();
    uint16_t adr = page->adr_debut_desassemblage;
    char tmp[81];
    bool trouve = false;
    // The test comes before the decode: with the top at $10 and PC at $12 after a two-byte
    // instruction, the second line matches and the listing stays put; if PC is not among the
    // twelve instruction starts, the listing restarts at PC.
    for (int y = 0; y < NBLIGN && !trouve; y++) {
        trouve = adr == pc;
        adr = inter.desassemblage_instruction(adr, tmp);
    }
    if (!trouve) page->adr_debut_desassemblage = pc;
    adr = page->adr_debut_desassemblage;
    for (int y = 0; y < NBLIGN; y++) {
        bool ligne_pc = adr == pc;
        bool point = page->session.arrets.test(adr);
        page->adresses_desa[y] = adr;
        char ligne[96];
        std::memcpy(ligne, ligne_pc ? "-> " : "   ", 3);
        // A breakpoint replaces the first mark, so the PC line of a breakpoint reads "*> ".
        if (point) ligne[0] = '*';
        char* fin = ecrit_hexa(ligne + 3, adr, 0);
        *fin++ = ' ';
        adr = inter.desassemblage_instruction(adr, tmp);
        std::snprintf(fin, sizeof ligne - static_cast<size_t>(fin - ligne), "%s", tmp);
        char id[8];
        std::snprintf(id, sizeof id, "DESA%02d", y + 1);
        element(json, id, "texte", ligne, ligne_pc ? "pc" : point ? "point" : nullptr);
    }
}

void dump(std::string& json) {
    // The cell the changes tracker reports as written; its dump line gets the "ecrite" class.
    int32_t ecrite = page->changements.cellule(page->session);
    char t[8];
    std::snprintf(t, sizeof t, "%d", page->dump);
    element(json, "DUMP_SLIDE", "valeur", t);
    for (int n = 0; n < NBLIGN; n++) {
        uint16_t adr = static_cast<uint16_t>(page->dump + 8 * n);
        char ligne[32];
        char* p = ecrit_hexa(ligne, adr, 4);
        for (int i = 0; i < 8; i++) {
            *p++ = ' ';
            p = ecrit_hexa(p, page->session.memoire.read_byte(static_cast<uint16_t>(adr + i)), 2);
        }
        char id[8];
        std::snprintf(id, sizeof id, "DUMP%02d", n + 1);
        bool marquee = ecrite >= adr && ecrite < adr + 8;
        element(json, id, "texte", ligne, marquee ? "ecrite" : nullptr);
    }
}

void ports(std::string& json) {
    for (int p = 0; p < NB_PORTS; p++) {
        // Each port carries its own memory and the address of its value byte; the bits read there
        // give each pin's shown state.
        const port_machine& port = page->session.ports[p];
        char id[16];
        std::snprintf(id, sizeof id, "Port%c_valeur", configuration_ports[p].lettre);
        element(json, id, "texte", bin8toS(port.valeur).c_str());
        uint8_t bits = port.memoire->read_byte(port.adresse_port_valeur);
        for (int n = 0; n < 8; n++) {
            std::snprintf(id, sizeof id, "Port%c_ES%d", configuration_ports[p].lettre, n);
            if (json.back() != '{') json += ',';
            ajoute_json(json, id);
            json += ":{\"donnees\":{\"direction\":";
            ajoute_json(json, port.est_entree(n) ? "entree" : "sortie");
            json += ",\"etat\":";
            ajoute_json(json, bits >> n & 1 ? "1" : "0");
            json += "}}";
        }
    }
}

void place_dump(int debut) {
    if (debut < 0) debut = 0;
    if (debut > DUMP_DERNIERE_PAGE) debut = DUMP_DERNIERE_PAGE;
    // Clamped, then rounded down to 8: 1003 becomes 1000, -5 becomes 0, 70000 becomes 65440.
    page->dump = debut & ~7;
}

void un_pas() {
    machine& m = page->session;
    // The tracker must see the state before the step for the view to mark what the step changed.
    page->changements.avant_pas(m);
    char ligne[TAILLE_LIGNE_TRACE];
    size_t longueur = 0;
    // The trace line is begun before the instruction with the step's number, and ended after it,
    // so that it holds both the state before and the state after.
    if (page->mode_console == 0) longueur = debut_ligne_trace(m, m.compteur_pas + 1, ligne);
    m.execute_instruction();
    if (page->mode_console == 0)
        console_ligne_instruction(std::string_view(ligne, fin_ligne_trace(m, ligne, longueur)));
    // Outputs react after each instruction, before the breakpoint test.
    m.reagit_sorties();
    uint16_t pc = m.inter.PC_value();
    // The breakpoint is tested on the new PC, so run mode stops before the instruction at that
    // address executes; a single step prints the same message.
    if (m.arrets.test(pc)) {
        page->play = false;
        console_lignef("point d'arret en $%04x", pc);
    }
}

void remplit(const char* argument) {
    // "adresse\nvaleur\nnombre", the three inputs' texts.
    std::string texte = argument;
    std::string champs[3];
    int n = 0;
    // Only the first two newlines split: "10\nFF\n4" gives "10", "FF" and "4"; any further newline
    // stays in the third field.
    for (char c : texte) {
        if (c == '\n' && n < 2)
            n++;
        else
            champs[n] += c;
    }
    int32_t adresse = Stoloruhex("$", champs[0]);
    int32_t valeur = Stoloruhex("$", champs[1]);
    int32_t nombre = Stoloruhex("$", champs[2]);
    // Address and value are cut to 16 and 8 bits.
    page->session.remplit(static_cast<uint16_t>(adresse), static_cast<uint8_t>(valeur), nombre);
}

// On failure the reason, after the prefix, becomes the message returned to the page and goes to
// the console.
bool adresse(const char* prefixe, const char* texte, uint16_t& resultat) {
    std::string erreur;
    if (lit_adresse(texte, page->session.etiquettes, resultat, erreur)) return true;
    page->message = std::string(prefixe) + erreur;
    console_ligne(page->message);
    return false;
}

void registre(const char* nom, const char* texte) {
    unsigned int v;
    // Text that does not start as hex leaves the register unchanged; a larger value is cut to the
    // register's width, so "1FF" gives A $FF.
    if (std::sscanf(texte, "%x", &v) != 1) return;
    mac_interpreteur& p = page->session.inter;
    if (!std::strcmp(nom, "REG_A_HEX")) p.set_A_value(static_cast<uint8_t>(v));
    if (!std::strcmp(nom, "REG_X_HEX")) p.set_X_value(static_cast<uint16_t>(v));
    if (!std::strcmp(nom, "REG_PC_HEX")) p.set_PC_value(static_cast<uint16_t>(v));
}

// Each name is compared against every case, and the last step runs after all commands.
void commande(const std::string& nom, const char* argument) {
    machine& m = page->session;
    if (nom == "B_STEP") un_pas();
    if (nom == "B_PLAY") page->play = true;
    if (nom == "B_STOP") page->play = false;
    if (nom == "B_RESET") {
        page->play = false;
        m.reset();
        page->changements.efface();
    }
    if (nom == "B_RETOUR") {
        page->play = false;
        if (m.retour_arriere())
            console_lignef("retour arriere: encore %zu pas", m.histo.taille());
        else
            console_ligne("retour arriere: rien a defaire");
    }
    if (nom == "VALID_MEM") remplit(argument);
    if (nom == "DESA_D")
        page->adr_debut_desassemblage = m.inter.adresse_suivante(page->adr_debut_desassemblage);
    if (nom == "DESA_PC") page->adr_debut_desassemblage = m.inter.PC_value();
    if (nom == "DESA_U") console_ligne("a refaire");
    if (nom == "DUMP_SLIDE") place_dump(std::atoi(argument));
    if (nom == "DUMP_U") place_dump(page->dump - 8);
    if (nom == "DUMP_D") place_dump(page->dump + 8);
    // Matches DESA01 to DESA12 only: DESA_D and DESA_U have '_' in fifth place, above '1', and
    // DESA_PC is seven characters.
    if (nom.rfind("DESA", 0) == 0 && nom.size() == 6 && nom[4] <= '1') {
        int y = std::atoi(nom.c_str() + 4) - 1;
        // The addresses come from the last listing built by quorvel_vue, so a click toggles the
        // line the page is showing.
        if (y >= 0 && y < NBLIGN) m.arrets.flip(page->adresses_desa[y]);
    }
    if (nom == "POINT_PC") m.arrets.flip(m.inter.PC_value());
    uint16_t a;
    if (nom == "POINT_ADRESSE" && adresse("point d'arret: ", argument, a)) m.arrets.flip(a);
    if (nom == "ALLER" && adresse("aller a: ", argument, a)) place_dump(a);
    if (nom == "EFFACE_POINTS") m.arrets.reset();
    if (nom.rfind("REG_", 0) == 0) registre(nom.c_str(), argument);
    int port = -1, bit = -1;
    // A pin name such as "PortB_ES3" gives the port of letter B and bit 3.
    if (nom.size() == 9 && nom.rfind("Port", 0) == 0 && nom.compare(5, 3, "_ES") == 0) {
        port = port_par_lettre(nom[4]);
        bit = nom[8] - '0';
    }
    // Inputs react after every command; with -1, -1 when the command was not a pin.
    m.reagit_entrees(port, bit);
}

} // namespace

extern "C" {

int quorvel_demarre() {
    // A second call keeps the existing state.
    if (!page) page = new etat_page;
    // History is on, so that B_RETOUR has steps to undo.
    page->session.histo.active(true);
    console_instructions_seules(true);
    return 1;
}

const char* quorvel_commande(const char* nom, const char* argument) {
    page->message.clear();
    commande(nom, argument ? argument : "");
    return page->message.c_str();
}

int quorvel_passe() {
    if (!page->play) return 0;
    un_pas();
    // After each run-mode step the inputs react with no pin named.
    page->session.reagit_entrees(-1, -1);
    // 0 once a breakpoint has stopped run mode during this pass.
    return page->play ? 1 : 0;
}

const char* quorvel_vue() {
    std::string& json = page->json;
    // The view is rebuilt whole on each call: {"enMarche": bool, "elements": {id: ...}}.
    json = "{\"enMarche\":";
    json += page->play ? "true" : "false";
    json += ",\"elements\":{";
    registres(json);
    desassemblage(json);
    dump(json);
    ports(json);
    json += "}}";
    return json.c_str();
}

const char* quorvel_charge(const uint8_t* octets, int taille) {
    // The bytes are copied, so the page's buffer may be freed after the call.
    std::vector<uint8_t> fichier(octets, octets + taille);
    page->play = false;
    // On failure run mode is already stopped and the loader's reason is returned; breakpoints and
    // the listing stay as they were.
    if (!page->session.charge_octets(fichier, page->message)) return page->message.c_str();
    page->session.arrets.reset();
    // A loaded program clears the breakpoints and starts the listing at its entry point, printed
    // in decimal.
    page->adr_debut_desassemblage = page->session.inter.PC_value();
    console_lignef("depart: %d", page->adr_debut_desassemblage);
    page->message.clear();
    return "";
}

void quorvel_mode_console(int mode) {
    // Stored for un_pas, which builds trace lines only in mode 0.
    page->mode_console = mode;
    if (mode == 2)
        console_vers_rien();
    else
        console_vers_erreur_standard();
    console_instructions_seules(mode == 0);
}

int quorvel_taille_max() {
    return static_cast<int>(TAILLE_ENTREE_MAX);
}
}
