/*
 * Formats the end of a run as French text or as one JSON line: the stop sentence, the registers,
 * the port bytes read from memory and the requested memory dumps. The ecrit_ functions hand their
 * output to an ecrivain in pieces, the header first and then one piece per dump. texte_etat and
 * json_etat only gather those pieces into one string.
 */
#include "etat_final.h"

#include "stringpp.h"
#include "vue.h"

#include <cstdio>

namespace {

// The template takes a single unsigned; snprintf truncates rather than overflowing when the result
// would pass 31 characters.
std::string format(const char* modele, unsigned valeur) {
    char texte[32];
    std::snprintf(texte, sizeof texte, modele, valeur);
    return texte;
}

// Only 1 is singular; 0 takes the plural.
std::string instructions(uint64_t n) {
    return std::to_string(n) + (n == 1 ? " instruction" : " instructions");
}

// "$05 (5)": hexadecimal as the views show it, and decimal.
std::string registre(const char* nom, unsigned valeur, int chiffres) {
    char texte[64];
    // %-5s pads the name to five columns so the = signs line up: X at 0x1234 with four digits
    // gives "X    = $1234 (4660)".
    std::snprintf(texte, sizeof texte, "%-5s= $%0*x (%u)\n", nom, chiffres, valeur, valeur);
    return texte;
}

} // namespace

// Address and loop stops name the PC; any other stop reads as an exhausted budget, with no
// address.
std::string phrase_arret(const resultat_execution& r, uint16_t pc) {
    std::string ou = format("$%04x", pc);
    switch (r.arret) {
    case ARRET_ADRESSE: return "arret: adresse " + ou + " atteinte apres " + instructions(r.pas);
    case ARRET_BOUCLE: return "arret: boucle en " + ou + " apres " + instructions(r.pas);
    default: return "arret: budget epuise apres " + instructions(r.pas);
    }
}

std::string lignes_vidage(const mem_64k& memoire, const vidage& v) {
    std::string texte;
    // Steps of eight; debut is 32-bit so a 65536-byte length still ends, while the address wraps
    // past $FFFF: 12 bytes from $FFFC give eight at $FFFC, then four at $0004.
    for (uint32_t debut = 0; debut < v.longueur; debut += 8) {
        uint16_t adresse = static_cast<uint16_t>(v.adresse + debut);
        // The window's dump line, shorter at the end of the range.
        int nombre = v.longueur - debut < 8 ? static_cast<int>(v.longueur - debut) : 8;
        texte += ligne_dump(memoire, adresse, nombre) + '\n';
    }
    return texte;
}

void ecrit_texte_etat(const machine& m, const resultat_execution& r,
                      const std::vector<vidage>& vidages, const ecrivain& ecrit) {
    const mac_interpreteur& p = m.inter;
    std::string texte = phrase_arret(r, p.PC_value()) + "\n";
    texte += registre("A", p.A_value(), 2);
    texte += registre("X", p.X_value(), 4);
    texte += registre("PC", p.PC_value(), 4);
    texte += "CCR  = " + bin8toS(p.CCR_value()) + " (____NZVC)\n";
    texte += registre("tmpA", p.tmpA_value(), 2);
    for (int n = 0; n < NB_PORTS; ++n) {
        const config_port& c = configuration_ports[n];
        texte += std::string(c.nom) + " ($" + format("%04x", c.adresse) +
                 ") = " + bin8toS(m.memoire.read_byte(c.adresse)) + "\n";
    }
    // The header goes out as one piece and each dump as another, so a full dump is never joined to
    // the rest.
    if (!vidages.empty()) texte += "memoire:\n";
    ecrit(texte);
    for (const vidage& v : vidages) ecrit(lignes_vidage(m.memoire, v));
}

std::string texte_etat(const machine& m, const resultat_execution& r,
                       const std::vector<vidage>& vidages) {
    std::string texte;
    ecrit_texte_etat(m, r, vidages, [&texte](std::string_view morceau) { texte += morceau; });
    return texte;
}

void ecrit_json_etat(const machine& m, const resultat_execution& r,
                     const std::vector<vidage>& vidages, const ecrivain& ecrit) {
    const mac_interpreteur& p = m.inter;
    std::string texte = "{\"arret\": \"" + std::string(nom_arret(r.arret)) +
                        "\", \"pas\": " + std::to_string(r.pas);
    texte += ", \"PC\": " + std::to_string(p.PC_value());
    texte += ", \"A\": " + std::to_string(p.A_value());
    texte += ", \"X\": " + std::to_string(p.X_value());
    texte += ", \"CCR\": " + std::to_string(p.CCR_value());
    texte += ", \"tmpA\": " + std::to_string(p.tmpA_value());
    texte += ", \"ports\": {";
    for (int n = 0; n < NB_PORTS; ++n) {
        const config_port& c = configuration_ports[n];
        texte += std::string(n ? ", " : "") + "\"" + c.lettre +
                 "\": " + std::to_string(m.memoire.read_byte(c.adresse));
    }
    texte += "}, \"memoire\": [";
    ecrit(texte);
    // Each dump is its own piece, its addresses wrapping to 16 bits as in the text.
    for (size_t v = 0; v < vidages.size(); ++v) {
        texte = std::string(v ? ", " : "") + "{\"adresse\": " + std::to_string(vidages[v].adresse) +
                ", \"octets\": [";
        for (uint32_t i = 0; i < vidages[v].longueur; ++i)
            texte +=
                std::string(i ? ", " : "") +
                std::to_string(m.memoire.read_byte(static_cast<uint16_t>(vidages[v].adresse + i)));
        ecrit(texte + "]}");
    }
    ecrit("]}\n");
}

std::string json_etat(const machine& m, const resultat_execution& r,
                      const std::vector<vidage>& vidages) {
    std::string texte;
    ecrit_json_etat(m, r, vidages, [&texte](std::string_view morceau) { texte += morceau; });
    return texte;
}
