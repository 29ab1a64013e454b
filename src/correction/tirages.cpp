/*
 * Turns a case's description of its random inputs and a draw number into values, then into a
 * machine start and into report text. tire fills a valeurs_tirage, either with an edge value or
 * from the seeded generator. depart_du_tirage appends those values after the start registers and
 * the case's fixed settings. texte_tirage and commande_rejoue write the draw and the run for the
 * reports. All of them walk the values in the same order (ports, registers, then memory bytes
 * range after range), so a valeurs_tirage must come from tire on the same case.
 */
#include "tirages.h"

#include "machine.h"
#include "nombres.h"
#include "stringpp.h"

#include <cstdio>

// Adds the constant to the caller's state before mixing, so successive calls on one state give a
// sequence of outputs.
uint64_t splitmix64(uint64_t& etat) {
    uint64_t z = (etat += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

namespace {

// The bits a drawn register holds: CCR has four flags (____NZVC).
uint16_t largeur_registre(registre_run r) {
    // Any other register is drawn over the full mask that maximum_registre gives it.
    return r == REGISTRE_CCR ? 0x0F : maximum_registre(r);
}

// Edge value e (0 to 4) at a width given by its mask of ones (0xFF, 0xFFFF, 0x0F).
uint16_t limite(uint64_t e, uint16_t largeur) {
    // The sign bit is the top bit of the mask: 0xFF gives 0x80, 0x0F gives 0x08, and 0xFFFF gives
    // 0x8000, since largeur + 1u is computed in unsigned int and does not wrap. The next value,
    // 0xFF & ~0x80, is 0x7F.
    uint16_t signe = static_cast<uint16_t>((largeur + 1u) >> 1);
    const uint16_t valeurs[] = {0, largeur, signe, static_cast<uint16_t>(largeur & ~signe), 1};
    return valeurs[e];
}

// Byte i of a range of n bytes taking edge value e as one big-endian number.
uint8_t octet_limite(uint64_t e, uint32_t i, uint32_t n) {
    // For n = 2, e = 3 gives 7F FF and e = 4 gives 00 01. For n = 1 the byte is both first and
    // last, so e = 2 gives 0x80 and e = 4 gives 0x01.
    bool premier = i == 0, dernier = i + 1 == n;
    switch (e) {
    case 0: return 0x00;
    case 1: return 0xFF;
    case 2: return premier ? 0x80 : 0x00;
    case 3: return premier ? 0x7F : 0xFF;
    default: return dernier ? 0x01 : 0x00;
    }
}

std::string hexa(unsigned valeur, int chiffres) {
    char texte[16];
    // Lower-case hex padded with zeros to at least chiffres digits: hexa(0x3c, 4) is "003c".
    std::snprintf(texte, sizeof texte, "%0*x", chiffres, valeur);
    return texte;
}

} // namespace

void tire(const cas_exercice& c, size_t k, uint64_t t, valeurs_tirage& v) {
    const aleatoire_cas& a = c.aleatoire;
    v.ports.resize(a.ports.size());
    v.registres.resize(a.registres.size());
    // v.memoire holds every range's bytes back to back. The resizes keep their capacity, so a
    // second draw of the same case allocates nothing.
    size_t octets = 0;
    for (const plage_memoire& p : a.memoire) octets += p.longueur;
    v.memoire.resize(octets);
    // Draws 1 to 5 take edge value e = t - 1 (0 to 4); the seed and k play no part in them.
    if (t <= TIRAGES_LIMITES) {
        uint64_t e = t - 1;
        for (size_t i = 0; i < a.ports.size(); ++i)
            v.ports[i] = static_cast<uint8_t>(limite(e, 0xFF) & a.ports[i].bits);
        for (size_t i = 0; i < a.registres.size(); ++i)
            v.registres[i] = limite(e, largeur_registre(a.registres[i]));
        size_t o = 0;
        for (const plage_memoire& p : a.memoire)
            for (uint32_t i = 0; i < p.longueur; ++i)
                v.memoire[o++] = octet_limite(e, i, p.longueur);
        return;
    }
    // The seed, then k, then t are each mixed in through one generator output, so the stream
    // depends on all three.
    uint64_t etat = c.graine;
    etat = splitmix64(etat) ^ k;
    etat = splitmix64(etat) ^ t;
    for (size_t i = 0; i < a.ports.size(); ++i)
        v.ports[i] = static_cast<uint8_t>(splitmix64(etat) & a.ports[i].bits);
    for (size_t i = 0; i < a.registres.size(); ++i)
        v.registres[i] = static_cast<uint16_t>(splitmix64(etat) & largeur_registre(a.registres[i]));
    // Each memory byte takes the low 8 bits of its own output.
    for (uint8_t& o : v.memoire) o = static_cast<uint8_t>(splitmix64(etat));
}

void depart_du_tirage(const cas_exercice& c, const depart_registres& d, const valeurs_tirage& v,
                      depart_run& depart) {
    // The start's A, X and CCR come first, then the case's fixed registers, then the drawn ones.
    depart.registres.clear();
    depart.registres.push_back({REGISTRE_A, d.a});
    depart.registres.push_back({REGISTRE_X, d.x});
    depart.registres.push_back({REGISTRE_CCR, d.ccr});
    for (const valeur_registre& r : c.depart.registres) depart.registres.push_back(r);
    for (size_t i = 0; i < v.registres.size(); ++i)
        depart.registres.push_back({c.aleatoire.registres[i], v.registres[i]});

    // The fixed blocks come first, then one block per random range at index fixes + i. assign
    // reuses each block's storage.
    const size_t fixes = c.depart.memoire.size();
    depart.memoire.resize(fixes + c.aleatoire.memoire.size());
    for (size_t i = 0; i < fixes; ++i) {
        depart.memoire[i].adresse = c.depart.memoire[i].adresse;
        depart.memoire[i].octets.assign(c.depart.memoire[i].octets.begin(),
                                        c.depart.memoire[i].octets.end());
    }
    // o walks v.memoire in the order tire filled it, one range after another.
    size_t o = 0;
    for (size_t i = 0; i < c.aleatoire.memoire.size(); ++i) {
        const plage_memoire& p = c.aleatoire.memoire[i];
        bloc_memoire& b = depart.memoire[fixes + i];
        b.adresse = p.adresse;
        b.octets.assign(v.memoire.begin() + static_cast<std::ptrdiff_t>(o),
                        v.memoire.begin() + static_cast<std::ptrdiff_t>(o + p.longueur));
        o += p.longueur;
    }

    // A drawn port keeps the fixed value on the bits that are not drawn.
    depart.ports.assign(c.depart.ports.begin(), c.depart.ports.end());
    // avant is the last fixed value given to that port, 0 when there is none. For example, fixed
    // 0xA0 with bits 0x0F and drawn 0x05 gives 0xA5, appended after the copied fixed ports.
    for (size_t i = 0; i < v.ports.size(); ++i) {
        const port_tire& p = c.aleatoire.ports[i];
        uint8_t avant = 0;
        for (const valeur_port& f : c.depart.ports)
            if (f.port == p.port) avant = f.valeur;
        depart.ports.push_back(
            {p.port, static_cast<uint8_t>((avant & ~p.bits) | (v.ports[i] & p.bits))});
    }
}

std::string texte_tirage(const cas_exercice& c, const valeurs_tirage& v) {
    std::string texte;
    // Joins the pieces with one space, none before the first.
    auto ajoute = [&texte](const std::string& morceau) {
        texte += (texte.empty() ? "" : " ") + morceau;
    };
    for (size_t i = 0; i < v.ports.size(); ++i)
        ajoute(std::string("port ") + configuration_ports[c.aleatoire.ports[i].port].lettre + "=" +
               bin8toS(v.ports[i]));
    for (size_t i = 0; i < v.registres.size(); ++i) {
        registre_run r = c.aleatoire.registres[i];
        // Four hex digits when the register's maximum exceeds 0xFF, two otherwise.
        ajoute(std::string(nom_registre(r)) + "=$" +
               hexa(v.registres[i], maximum_registre(r) > 0xFF ? 4 : 2));
    }
    size_t o = 0;
    for (const plage_memoire& p : c.aleatoire.memoire) {
        std::string octets;
        for (uint32_t i = 0; i < p.longueur; ++i)
            octets += (i ? ",$" : "$") + hexa(v.memoire[o++], 2);
        ajoute("memoire $" + hexa(p.adresse, 4) + "=" + octets);
    }
    // A case without random inputs still gets a visible text.
    return texte.empty() ? "aucune entree tiree" : texte;
}

std::string entre_apostrophes(const std::string& chemin) {
    // A path that starts with "-" would be read as an option.
    std::string texte = chemin.size() > 1 && chemin[0] == '-' ? "'./" : "'";
    // Each ' closes the quote, adds an escaped quote and reopens: a'b becomes 'a'\''b'. A lone "-"
    // is left as '-'.
    for (char c : chemin) texte += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return texte + "'";
}

std::string commande_rejoue(const cas_exercice& c, const depart_run& depart,
                            const std::string& chemin) {
    // The options follow the start's order (registers, memory, ports), then the inputs per step,
    // the stops and the dumps, with the path last.
    std::string texte = "quorvel-run -n " + std::to_string(c.deroulement.budget);
    for (const valeur_registre& r : depart.registres)
        texte += std::string(" --registre ") + nom_registre(r.registre) + "=0x" +
                 hexa(r.valeur, maximum_registre(r.registre) > 0xFF ? 4 : 2);
    for (const bloc_memoire& b : depart.memoire) {
        texte += " --memoire 0x" + hexa(b.adresse, 4) + "=";
        for (size_t i = 0; i < b.octets.size(); ++i)
            texte += (i ? ",0x" : "0x") + hexa(b.octets[i], 2);
    }
    for (const valeur_port& p : depart.ports)
        texte += std::string(" --port ") + configuration_ports[p.port].lettre + "=0x" +
                 hexa(p.valeur, 2);
    for (const entree_pas& e : c.deroulement.entrees)
        texte += " --entree " + std::to_string(e.pas) + ":" + configuration_ports[e.port].lettre +
                 "=0x" + hexa(e.valeur, 2);
    // A stop given by a label is quoted, since it is free text; any other stop is written as its
    // address in hex.
    for (const cible_cas& j : c.jusqua)
        texte += " --jusqua " + (j.cible.etiquette.empty() ? "0x" + hexa(j.cible.adresse, 4)
                                                           : entre_apostrophes(j.cible.etiquette));
    // The compared memory is shown: the registers and ports are shown anyway.
    for (const plage_memoire& p : c.compare.memoire)
        texte += " --dump 0x" + hexa(p.adresse, 4) + ":" + std::to_string(p.longueur);
    return texte + " " + entre_apostrophes(chemin);
}
