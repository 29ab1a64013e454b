/*
 * Turns arbitrary bytes into text that each report format accepts. One UTF-8 decoder checks every
 * sequence and its code point, and utf8_valide, texte_xml, chaine_json and champ_csv run their
 * input through it, writing the replacement character in place of bytes that start no valid
 * sequence. nom_sur_une_ligne alone works on raw bytes and only escapes control characters. The
 * functions share no state and may be called in any order.
 */
#include "textes_surs.h"

#include <cstdint>
#include <cstdio>

namespace {

// Its three bytes are written in place of each rejected byte or forbidden character, so the output
// is valid UTF-8 even when the input is not.
const char* const REMPLACEMENT = "\xEF\xBF\xBD"; // U+FFFD

// The length of the valid UTF-8 sequence at i and its code point; 0 when invalid.
size_t sequence_utf8(const std::string& t, size_t i, uint32_t& point) {
    // The lead byte gives the length n and the top bits of the point; minimum is the smallest
    // point that needs n bytes. Example: C3 A9 gives 3 << 6 | 0x29 = 0xE9, at least 0x80, so the
    // length is 2, while C0 80 gives 0, below 0x80, so it is rejected as overlong.
    unsigned char c = static_cast<unsigned char>(t[i]);
    size_t n;
    uint32_t minimum;
    if (c < 0x80) {
        point = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        n = 2, point = c & 0x1F, minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, point = c & 0x0F, minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, point = c & 0x07, minimum = 0x10000;
    } else {
        // Continuation bytes 0x80 to 0xBF and bytes 0xF8 to 0xFF cannot start a sequence.
        return 0;
    }
    // A sequence cut short by the end of the text is invalid, so reading never goes past t.size().
    if (i + n > t.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        unsigned char suite = static_cast<unsigned char>(t[i + k]);
        // Every following byte must have the form 10xxxxxx.
        if ((suite & 0xC0) != 0x80) return 0;
        point = point << 6 | (suite & 0x3F);
    }
    // Overlong forms, surrogates and points past U+10FFFF are not UTF-8.
    if (point < minimum || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return 0;
    return n;
}

// These are the characters XML 1.0 allows: tab, LF, CR and the listed ranges. Other C0 controls,
// surrogates, U+FFFE and U+FFFF are excluded.
bool permis_en_xml(uint32_t p) {
    return p == 0x9 || p == 0xA || p == 0xD || (p >= 0x20 && p <= 0xD7FF) ||
           (p >= 0xE000 && p <= 0xFFFD) || (p >= 0x10000 && p <= 0x10FFFF);
}

} // namespace

std::string utf8_valide(const std::string& texte) {
    std::string sortie;
    sortie.reserve(texte.size());
    for (size_t i = 0; i < texte.size();) {
        uint32_t point;
        size_t n = sequence_utf8(texte, i, point);
        // Only the one bad byte is replaced, so the next byte may start a valid sequence and good
        // text after a stray byte survives.
        if (n == 0) {
            sortie += REMPLACEMENT;
            ++i;
            continue;
        }
        sortie.append(texte, i, n);
        i += n;
    }
    return sortie;
}

std::string texte_xml(const std::string& texte) {
    std::string sortie;
    sortie.reserve(texte.size());
    for (size_t i = 0; i < texte.size();) {
        uint32_t point;
        size_t n = sequence_utf8(texte, i, point);
        // An invalid byte is skipped alone. A valid but forbidden character such as U+0001 or
        // U+FFFF is skipped whole, all n bytes, and gets one replacement.
        if (n == 0 || !permis_en_xml(point)) {
            sortie += REMPLACEMENT;
            i += n ? n : 1;
            continue;
        }
        switch (point) {
        case '&': sortie += "&amp;"; break;
        case '<': sortie += "&lt;"; break;
        case '>': sortie += "&gt;"; break;
        case '"': sortie += "&quot;"; break;
        case '\n': sortie += "&#10;"; break;
        case '\t': sortie += "&#9;"; break;
        case '\r': sortie += "&#13;"; break;
        default: sortie.append(texte, i, n);
        }
        i += n;
    }
    return sortie;
}

std::string chaine_json(const std::string& texte) {
    // After validation the loop below copies bytes of 0x80 and up only from complete sequences, so
    // the JSON string is valid UTF-8.
    std::string valide = utf8_valide(texte);
    std::string sortie = "\"";
    for (char c : valide) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            sortie += '\\';
            sortie += c;
        } else if (c == '\n') {
            sortie += "\\n";
        } else if (c == '\t') {
            sortie += "\\t";
        } else if (c == '\r') {
            sortie += "\\r";
        } else if (u < 0x20 || u == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", u);
            sortie += code;
        } else {
            sortie += c;
        }
    }
    return sortie + "\"";
}

std::string champ_csv(const std::string& texte) {
    std::string champ = utf8_valide(texte);
    if (!champ.empty() &&
        (champ[0] == '=' || champ[0] == '+' || champ[0] == '-' || champ[0] == '@'))
        champ = "'" + champ;
    // A field with none of these characters goes out unquoted, with its ' prefix if it got one.
    if (champ.find_first_of(",\"\r\n") == std::string::npos) return champ;
    std::string cite = "\"";
    // Each quote inside is doubled: a"b becomes "a""b".
    for (char c : champ) cite += c == '"' ? std::string("\"\"") : std::string(1, c);
    return cite + "\"";
}

// Unlike the functions above it does not validate UTF-8: bytes of 0x80 and up are copied as they
// are, and 0x1B becomes \x1b.
std::string nom_sur_une_ligne(const std::string& texte) {
    std::string sortie;
    for (char c : texte) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '\n') {
            sortie += "\\n";
        } else if (c == '\t') {
            sortie += "\\t";
        } else if (u < 0x20 || u == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", u);
            sortie += code;
        } else {
            sortie += c;
        }
    }
    return sortie;
}
