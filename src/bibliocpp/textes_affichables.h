// Texts that come from outside (a source's words, file names, system reasons) on their way to a
// person: bounded, so that no widget, alert or console line is ever fed megabytes, and visible,
// so that an invisible byte cannot hide in a message. No toolkit here.
#ifndef QUORVEL_TEXTES_AFFICHABLES_H
#define QUORVEL_TEXTES_AFFICHABLES_H

#include <cstddef>
#include <string>
#include <string_view>

// Enough for any message a person reads; the X server refuses a line of 300,000 characters.
constexpr size_t LONGUEUR_AFFICHABLE_MAX = 200;

// texte with every control character, invisible character (zero-width, byte-order mark...) and
// byte that is not UTF-8 written as \xHH (one per byte), cut after longueur_max characters (an
// \xHH counts as four) with "..." after. Only the part kept is looked at: the cost does not grow
// with texte.
std::string texte_affichable(std::string_view texte, size_t longueur_max = LONGUEUR_AFFICHABLE_MAX);

// Each line of texte made affichable, and at most lignes_max lines, then "...".
std::string lignes_affichables(std::string_view texte, size_t lignes_max);

// texte without the UTF-8 byte-order mark that some editors put at the start of a file.
std::string_view sans_marque_utf8(std::string_view texte);

#endif
