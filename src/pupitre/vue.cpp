// The views as data: each drawing reads the processor and the memory afresh, at the moments the
// window has always redrawn it. Texts are formatted without printf: run mode draws every pass.
#include "chiffres.h"
#include "console.h"
#include "pupitre.h"
#include "stringpp.h"
#include "textes_affichables.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int DUMP_DERNIERE_PAGE = 65440; // the page whose last byte is at $FFFF

std::string hexa(unsigned valeur, int largeur, const char* avant = "") {
    char tampon[24];
    size_t n = std::strlen(avant);
    std::memcpy(tampon, avant, n);
    char* fin = ecrit_hexa(tampon + n, valeur, largeur);
    return std::string(tampon, static_cast<size_t>(fin - tampon));
}

std::string decimal(unsigned valeur, int largeur) {
    char tampon[24];
    char* fin = ecrit_decimal(tampon, valeur, largeur);
    return std::string(tampon, static_cast<size_t>(fin - tampon));
}

std::string binaire(uint8_t v) {
    char tampon[9];
    for (int n = 0; n < 8; n++) tampon[n] = (v >> (7 - n) & 1) ? '1' : '0';
    return std::string(tampon, 8);
}

} // namespace

namespace {

// Into texte (29 bytes); returns the length.
size_t ecrit_ligne_dump(char* texte, const mem_64k& memoire, uint16_t adresse, int nombre) {
    char* p = ecrit_hexa(texte, adresse, 4);
    for (int i = 0; i < nombre && i < 8; i++) {
        *p++ = ' ';
        p = ecrit_hexa(p, memoire.read_byte(static_cast<uint16_t>(adresse + i)), 2);
    }
    return static_cast<size_t>(p - texte);
}

} // namespace

const char* const lettres_drapeaux[NB_DRAPEAUX] = {"N", "Z", "V", "C"};
const char* const bulles_drapeaux[NB_DRAPEAUX] = {"N: resultat negatif", "Z: resultat nul",
                                                  "V: debordement", "C: retenue"};

std::string ligne_dump(const mem_64k& memoire, uint16_t adresse, int nombre) {
    char texte[29];
    return std::string(texte, ecrit_ligne_dump(texte, memoire, adresse, nombre));
}

vue_port vue_de_port(const port_machine& port) {
    vue_port v;
    v.nom = port.nom_port_valeur;
    v.valeur = bin8toS(port.valeur);
    if (!port.nom_port_direction.empty()) v.direction = bin8toS(port.direction);
    uint8_t bits = port.memoire ? port.memoire->read_byte(port.adresse_port_valeur) : 0;
    for (int n = 0; n < 8; n++) {
        v.entree[n] = port.est_entree(n);
        v.allume[n] = bits >> n & 1;
    }
    return v;
}

void pupitre::rafraichit_registres() {
    const mac_interpreteur& p = session.inter;
    std::string* t = vue_.registres.textes;
    t[TEXTE_A_HEX] = hexa(p.A_value(), 2);
    t[TEXTE_A_BIN] = binaire(p.A_value());
    t[TEXTE_A_DEC] = decimal(p.A_value(), 0);
    t[TEXTE_TMPA_HEX] = hexa(p.tmpA_value(), 2);
    t[TEXTE_TMPA_BIN] = binaire(p.tmpA_value());
    t[TEXTE_TMPA_DEC] = decimal(p.tmpA_value(), 0);
    t[TEXTE_CCR_BIN] = binaire(p.CCR_value());
    t[TEXTE_X_HEX] = hexa(p.X_value(), 4, "   ");
    t[TEXTE_X_DEC] = decimal(p.X_value(), 5);
    t[TEXTE_PC_HEX] = hexa(p.PC_value(), 4, "   ");
    t[TEXTE_PC_DEC] = decimal(p.PC_value(), 5);
    const uint8_t masques[NB_DRAPEAUX] = {mac_interpreteur::CCR_N, mac_interpreteur::CCR_Z,
                                          mac_interpreteur::CCR_V, mac_interpreteur::CCR_C};
    for (int n = 0; n < NB_DRAPEAUX; n++) vue_.drapeaux[n] = (p.CCR_value() & masques[n]) != 0;
    vue_.registres.changes = changements.registres(session);
    vue_.registres.version++;
}

void pupitre::charge_registres(const saisies_registres& saisies) {
    if (!saisies.lues) return;
    unsigned int tempon;
    mac_interpreteur& p = session.inter;
    if (std::sscanf(saisies.a.c_str(), "%x", &tempon) == 1)
        p.set_A_value(static_cast<uint8_t>(tempon));
    if (std::sscanf(saisies.x.c_str(), "%x", &tempon) == 1)
        p.set_X_value(static_cast<uint16_t>(tempon));
    if (std::sscanf(saisies.pc.c_str(), "%x", &tempon) == 1)
        p.set_PC_value(static_cast<uint16_t>(tempon));
}

namespace {

// The view's disassembler: the text and its trace line, which the window has always written.
uint16_t desassemble_trace(const mac_interpreteur& p, uint16_t adr, char* tmp) {
    uint16_t suivante = p.desassemble(adr, tmp);
    if (console_active()) console_lignef("%d %s", p.decodage_instruction(adr), tmp);
    return suivante;
}

} // namespace

void pupitre::rafraichit_desassemble() {
    char tmp[81];
    const mac_interpreteur& p = session.inter;
    uint16_t pc = p.PC_value();
    uint16_t adr = adr_debut_desassemblage;

    // The view stays put while PC is on one of its lines; the search follows the instructions
    // by their own lengths and stops after the one at PC.
    int trouve = 0;
    for (int y = 0; y < NB_LIGNES_VUE && !trouve; y++) {
        if (adr == pc) trouve = 1;
        adr = desassemble_trace(p, adr, tmp);
    }
    if (!trouve) adr_debut_desassemblage = pc;

    adr = adr_debut_desassemblage;
    vue_.desassemblage.debut = adr;
    for (ligne_desassemblage& l : vue_.desassemblage.lignes) {
        l.adresse = adr;
        l.pc = adr == pc;
        l.point = session.arrets.test(adr);
        char chaine[81];
        std::memcpy(chaine, l.pc ? "-> " : "   ", 3);
        if (l.point) chaine[0] = '*';
        char* fin = ecrit_hexa(chaine + 3, adr, 0); // "%x "
        *fin++ = ' ';
        // The trace line keeps the machine's text, whatever the view shows.
        adr = desassemble_trace(p, adr, tmp);
        const char* texte = tmp;
        l.ligne_source = 0;
        if (vue_.vue_source &&
            source_.texte_a(session.memoire, l.adresse, texte_source_, l.ligne_source))
            texte = texte_source_.c_str();
        size_t longueur = strnlen(texte, static_cast<size_t>(chaine + sizeof chaine - 1 - fin));
        l.texte.assign(chaine, static_cast<size_t>(fin - chaine));
        l.texte.append(texte, longueur);
    }
    vue_.source_chargee = source_.chargee();
    vue_.desassemblage.version++;
}

void pupitre::rafraichit_dump(int dec) {
    uint16_t base = static_cast<uint16_t>(vue_.dump.position & ~7);
    int debut = base + dec;
    if (debut < 0) debut = 0;
    if (debut > DUMP_DERNIERE_PAGE) debut = DUMP_DERNIERE_PAGE;
    vue_.dump.position = debut;
    uint16_t adr = static_cast<uint16_t>(debut);
    for (std::string& ligne : vue_.dump.lignes) {
        // Into the line's own storage: run mode redraws the dump at every pass.
        char texte[29];
        ligne.assign(texte, ecrit_ligne_dump(texte, session.memoire, adr, 8));
        adr = static_cast<uint16_t>(adr + 8);
    }
    marque_dump();
    vue_.dump.version++;
}

void pupitre::marque_dump() {
    int32_t ecrite = changements.cellule(session);
    int debut = vue_.dump.position & ~7;
    vue_.dump.ligne_ecrite = -1;
    for (int n = 0; n < NB_LIGNES_VUE; n++)
        if (ecrite >= debut + 8 * n && ecrite < debut + 8 * n + 8) vue_.dump.ligne_ecrite = n;
}

void pupitre::efface_changements() {
    changements.efface();
    vue_.registres.changes = 0;
    marque_dump();
}

void pupitre::rafraichit_ports() {
    for (int p = 0; p < NB_PORTS; p++) vue_.ports[p] = vue_de_port(session.ports[p]);
    vue_.version_ports++;
}

void pupitre::annonce(const std::string& texte) {
    // A file name or a typed text may be of any length, or hold invisible bytes.
    vue_.message = texte_affichable(texte);
    vue_.version_message++;
}

void pupitre::signale(const std::string& texte) {
    console_ligne(texte);
    annonce(texte);
}
