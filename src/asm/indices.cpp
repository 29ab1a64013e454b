#include "indices.h"

#include "interpreteur.h"
#include "nombres.h"

#include <cstdio>
#include <vector>

namespace {

// Words that other processors' assemblers use, and what this machine writes instead.
struct habitude {
    const char* mot;
    const char* indice;
};
const habitude HABITUDES[] = {
    {"BRA", "branchement toujours: B"}, {"JMP", "branchement toujours: B"},
    {"JP", "branchement toujours: B"},  {"LDA", "charger A: LOAD"},
    {"LD", "charger A: LOAD"},          {"STA", "ranger A: STORE"},
    {"ST", "ranger A: STORE"},          {"INC", "ajouter 1: ADDI 1"},
    {"DEC", "retirer 1: SUBI 1"},
};

// The instructions that act on A with no operand, which other processors write "LSR A".
const char* const SUR_A[] = {"LSR", "LSL", "ASR", "NEG", "NOT"};

const char* const DIRECTIVES[] = {"ORG", "DB", "DW", "EQU"};

// Shorter words are one letter away from too many mnemonics (any letter is one from B) for
// the guess to help.
constexpr size_t LONGUEUR_MIN_SUPPOSITION = 3;

const char* nom_instruction(int instruction) {
    return internal_mac_interpreteur_libelle_instruction[instruction];
}

// Every word that the assembler reads as an instruction or a directive without a warning, in
// the order of the instruction set.
const std::vector<std::string>& mots_connus() {
    static const std::vector<std::string> mots = [] {
        std::vector<std::string> liste;
        for (int n = 0; n < NB_INSTRUCTIONS; ++n) {
            liste.push_back(nom_instruction(n));
            if (a_une_forme_immediate(n)) liste.push_back(std::string(nom_instruction(n)) + "I");
        }
        for (const char* directive : DIRECTIVES) liste.push_back(directive);
        return liste;
    }();
    return mots;
}

// One letter changed, added or removed, or two neighbours swapped ("LAOD").
bool a_une_lettre(const std::string& a, const std::string& b) {
    if (a.size() == b.size()) {
        size_t premier = 0;
        while (premier < a.size() && a[premier] == b[premier]) ++premier;
        if (premier == a.size()) return false;
        if (a.compare(premier + 1, std::string::npos, b, premier + 1, std::string::npos) == 0)
            return true;
        return premier + 1 < a.size() && a[premier] == b[premier + 1] &&
               a[premier + 1] == b[premier] &&
               a.compare(premier + 2, std::string::npos, b, premier + 2, std::string::npos) == 0;
    }
    const std::string& court = a.size() < b.size() ? a : b;
    const std::string& long_ = a.size() < b.size() ? b : a;
    if (long_.size() != court.size() + 1) return false;
    size_t premier = 0;
    while (premier < court.size() && court[premier] == long_[premier]) ++premier;
    return court.compare(premier, std::string::npos, long_, premier + 1, std::string::npos) == 0;
}

std::string supposition(const std::string& mot) {
    if (mot.size() < LONGUEUR_MIN_SUPPOSITION) return "";
    std::string proches;
    for (const std::string& connu : mots_connus()) {
        if (!a_une_lettre(mot, connu)) continue;
        proches += (proches.empty() ? "" : " ou ") + connu;
    }
    return proches.empty() ? "" : "vouliez-vous dire " + proches + " ?";
}

} // namespace

bool a_une_forme_immediate(int instruction) {
    return internal_mac_interpreteur_genre_instruction[instruction] == GENRE_OPERANDE &&
           (internal_mac_interpreteur_modes_instruction[instruction] >> MODE_IMMEDIAT & 1);
}

std::string indice_mnemonique(const std::string& mot) {
    std::string m = majuscules(mot);
    for (const habitude& h : HABITUDES)
        if (m == h.mot) return h.indice;
    return supposition(m);
}

std::string indice_operande(int instruction, const std::string& texte) {
    const char* nom = nom_instruction(instruction);
    if (texte.size() > 1 && texte[0] == '#' && a_une_forme_immediate(instruction))
        return std::string("une valeur immediate s'ecrit avec le suffixe I: ") + nom + "I " +
               sans_blancs(texte.substr(1));
    if (texte != "A" && texte != "a") return "";
    for (const char* sur_a : SUR_A)
        if (std::string(nom) == sur_a)
            return std::string("ces instructions agissent sur A sans operande: ") + nom;
    return "";
}

std::string avec_indice(const std::string& message, const std::string& indice) {
    return indice.empty() ? message : message + "; " + indice;
}

std::string avertissement_valeur_directe(int instruction, int mode, const std::string& texte,
                                         long valeur) {
    // Below -128, the I form would not take the value either.
    if (mode != MODE_DIRECT || !a_une_forme_immediate(instruction) ||
        !commence_comme_nombre(texte) || valeur < -128 || valeur >= 16)
        return "";
    char case_lue[8];
    std::snprintf(case_lue, sizeof case_lue, "$%04X", static_cast<unsigned>(valeur & 0xFFFF));
    std::string nom = nom_instruction(instruction);
    return nom + " " + texte + " lit la case " + case_lue + "; pour la valeur " + texte +
           ", ecrire " + nom + "I " + texte;
}
