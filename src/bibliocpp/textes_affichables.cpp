/*
 * Makes outside text fit for a one-line message. Each multi-byte sequence is checked as UTF-8 by
 * sequence_utf8; printable code points are copied, while control, invisible and malformed bytes
 * become \xHH escapes, until the width budget runs out and "..." marks the cut. lignes_affichables
 * applies this to each line in turn, and sans_marque_utf8 drops a leading byte-order mark.
 */
#include "textes_affichables.h"

#include <cstdint>

namespace {

const std::string_view MARQUE_UTF8 = "\xEF\xBB\xBF";
const std::string_view SUITE = "...";

// The length of the valid UTF-8 sequence at the start of texte, or 0 (overlong forms and
// surrogates are not valid); its code point in point.
size_t sequence_utf8(std::string_view texte, uint32_t& point) {
    auto octet = [&](size_t i) { return static_cast<uint8_t>(texte[i]); };
    uint8_t premier = octet(0);
    // The lead byte gives the length: 0xC0-0xDF two, 0xE0-0xEF three, 0xF0 and above four; a
    // continuation byte (0x80-0xBF) gives 0. Lead bytes above 0xF4 would encode past 0x10FFFF.
    size_t longueur = premier >= 0xF0 ? 4 : premier >= 0xE0 ? 3 : premier >= 0xC0 ? 2 : 0;
    if (longueur == 0 || premier > 0xF4 || texte.size() < longueur) return 0;
    // Keeps the payload bits of the lead byte: for length 3, the mask is 0x7F >> 3 = 0x0F.
    point = premier & (0x7F >> longueur);
    for (size_t i = 1; i < longueur; ++i) {
        if ((octet(i) & 0xC0) != 0x80) return 0;
        point = point << 6 | (octet(i) & 0x3F);
    }
    // The smallest code point each length may encode; anything below is overlong, e.g. C0 80
    // decodes to 0, under 0x80.
    static const uint32_t MINIMUM[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < MINIMUM[longueur] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return longueur;
}

// Characters that print nothing, or move the text around, in a one-line message.
bool invisible(uint32_t point) {
    return (point >= 0x80 && point <= 0xA0) || point == 0xAD || point == 0x34F ||
           (point >= 0x200B && point <= 0x200F) || (point >= 0x2028 && point <= 0x202E) ||
           (point >= 0x2060 && point <= 0x206F) || point == 0xFEFF ||
           (point >= 0xFFF0 && point <= 0xFFFB);
}

void ajoute_octets_hexa(std::string& sortie, std::string_view octets) {
    static const char CHIFFRES[] = "0123456789abcdef";
    for (char c : octets) {
        uint8_t o = static_cast<uint8_t>(c);
        sortie += "\\x";
        sortie += CHIFFRES[o >> 4];
        sortie += CHIFFRES[o & 0xF];
    }
}

} // namespace

std::string texte_affichable(std::string_view texte, size_t longueur_max) {
    std::string sortie;
    size_t caracteres = 0;
    size_t i = 0;
    while (i < texte.size()) {
        uint8_t o = static_cast<uint8_t>(texte[i]);
        uint32_t point = o;
        // A failed decode leaves point as the lead byte and length 0, later counted as one escaped
        // byte.
        size_t longueur = o < 0x80 ? 1 : sequence_utf8(texte.substr(i), point);
        bool visible = longueur > 0 && point >= 0x20 && point != 0x7F && !invisible(point);
        if (longueur == 0) longueur = 1;
        // Escapes cost four columns per byte, so a stray 0xFF uses 4 of the budget.
        size_t largeur = visible ? 1 : 4 * longueur;
        if (caracteres + largeur > longueur_max) break;
        if (visible)
            sortie.append(texte.substr(i, longueur));
        else
            ajoute_octets_hexa(sortie, texte.substr(i, longueur));
        caracteres += largeur;
        i += longueur;
    }
    if (i < texte.size()) sortie += SUITE;
    return sortie;
}

std::string lignes_affichables(std::string_view texte, size_t lignes_max) {
    std::string sortie;
    size_t debut = 0;
    // On the last line find gives npos, and fin - debut then makes substr take the rest.
    for (size_t n = 0; n < lignes_max; ++n) {
        size_t fin = texte.find('\n', debut);
        if (n > 0) sortie += '\n';
        sortie += texte_affichable(texte.substr(debut, fin - debut));
        if (fin == std::string_view::npos) return sortie;
        debut = fin + 1;
    }
    // Reached when the last line taken still ended in a line end, even if nothing follows it.
    return sortie + "\n" + std::string(SUITE);
}

std::string_view sans_marque_utf8(std::string_view texte) {
    if (texte.substr(0, MARQUE_UTF8.size()) == MARQUE_UTF8) texte.remove_prefix(MARQUE_UTF8.size());
    return texte;
}
