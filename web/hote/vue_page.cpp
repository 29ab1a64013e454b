/*
 * Builds the page's view as JSON text appended to a single string. vue_en_json writes the
 * top-level fields and then the "elements" object, which is filled in a fixed order: registers,
 * disassembly and dump lines, ports, then the message and flags. Most entries go through element,
 * which adds a comma unless it comes straight after '{'. Strings pass through ajoute_chaine_json.
 * The request and Help-text helpers reuse the same escaping.
 */
#include "vue_page.h"

#include "commandes_page.h"
#include "pupitre.h"
#include "texte_aide.h"

#include <cstdio>

namespace {

// One element: "id":{"texte"|"valeur":...,"classes":[...]}.
void element(std::string& json, const char* id, const char* cle, const std::string& texte,
             const char* classe = nullptr, int version = -1) {
    // The first element after "elements":{ gets no comma. That is the first register, because
    // vue_registres_json runs first.
    if (json.back() != '{') json += ',';
    json += '"';
    json += id;
    json += "\":{\"";
    json += cle;
    json += "\":";
    ajoute_chaine_json(json, texte);
    json += ",\"classes\":[";
    if (classe) {
        json += '"';
        json += classe;
        json += '"';
    }
    json += ']';
    // Only inputs pass a version; the default of -1 leaves the field out.
    if (version >= 0) json += ",\"version\":" + std::to_string(version);
    json += '}';
}

struct id_registre {
    const char* id;
    texte_registre texte;
    unsigned change;
    bool saisie;
};

// clang-format off
const id_registre registres[] = {
    {"REG_A_HEX",    TEXTE_A_HEX,    CHANGE_A,    true},
    {"REG_A_BIN",    TEXTE_A_BIN,    CHANGE_A,    false},
    {"REG_A_DEC",    TEXTE_A_DEC,    CHANGE_A,    false},
    {"REG_TMPA_HEX", TEXTE_TMPA_HEX, CHANGE_TMPA, true},
    {"REG_TMPA_BIN", TEXTE_TMPA_BIN, CHANGE_TMPA, false},
    {"REG_TMPA_DEC", TEXTE_TMPA_DEC, CHANGE_TMPA, false},
    {"REG_CCR_BIN",  TEXTE_CCR_BIN,  CHANGE_CCR,  false},
    {"REG_X_HEX",    TEXTE_X_HEX,    CHANGE_X,    true},
    {"REG_X_DEC",    TEXTE_X_DEC,    CHANGE_X,    false},
    {"REG_PC_HEX",   TEXTE_PC_HEX,   CHANGE_PC,   true},
    {"REG_PC_DEC",   TEXTE_PC_DEC,   CHANGE_PC,   false},
};
// clang-format on

void vue_registres_json(const vue_registres& r, std::string& json) {
    for (const id_registre& i : registres) {
        // A register whose change bit is set in the view's mask gets the "change" class.
        const char* change = r.changes & i.change ? "change" : nullptr;
        if (i.saisie)
            element(json, i.id, "valeur", r.textes[i.texte], change, static_cast<int>(r.version));
        else
            element(json, i.id, "texte", r.textes[i.texte], change);
    }
}

void vue_lignes_json(const vue_pupitre& v, std::string& json) {
    // "DESA12" and "DUMP12" need 7 bytes with their terminator.
    char id[8];
    for (int y = 0; y < NB_LIGNES_VUE; y++) {
        const ligne_desassemblage& l = v.desassemblage.lignes[y];
        std::snprintf(id, sizeof id, "DESA%02d", y + 1);
        // When a line is both the PC and a breakpoint, "pc" wins.
        element(json, id, "texte", l.texte, l.pc ? "pc" : l.point ? "point" : nullptr);
    }
    element(json, "DUMP_SLIDE", "valeur", std::to_string(v.dump.position));
    for (int n = 0; n < NB_LIGNES_VUE; n++) {
        std::snprintf(id, sizeof id, "DUMP%02d", n + 1);
        element(json, id, "texte", v.dump.lignes[n], v.dump.ligne_ecrite == n ? "ecrite" : nullptr);
    }
}

void vue_ports_json(const vue_pupitre& v, std::string& json) {
    for (int p = 0; p < NB_PORTS; p++) {
        const vue_port& port = v.ports[p];
        // "PortA_valeur" needs 13 bytes with its terminator.
        char id[16];
        std::snprintf(id, sizeof id, "Port%c_valeur", 'A' + p);
        element(json, id, "texte", port.valeur);
        for (int n = 0; n < 8; n++) {
            std::snprintf(id, sizeof id, "Port%c_ES%d", 'A' + p, n);
            // Bit entries bypass element and always start with a comma, since the port's value
            // entry was just written. They carry only data attributes and no text.
            json += ",\"";
            json += id;
            json += "\":{\"donnees\":{\"direction\":\"";
            json += port.entree[n] ? "entree" : "sortie";
            json += "\",\"etat\":\"";
            json += port.allume[n] ? '1' : '0';
            json += "\"}}";
        }
    }
}

// The message line, and the flags of CCR one box each: data-etat and the tooltip.
void vue_messages_json(const vue_pupitre& v, std::string& json) {
    element(json, "message", "texte", v.message);
    for (int n = 0; n < NB_DRAPEAUX; n++) {
        std::string id = std::string("FLAG_") + lettres_drapeaux[n];
        // The message element comes just before, so every flag starts with a comma.
        json += ",\"" + id + "\":{\"donnees\":{\"etat\":\"";
        json += v.drapeaux[n] ? '1' : '0';
        json += "\"},\"titre\":";
        ajoute_chaine_json(json, bulles_drapeaux[n]);
        json += '}';
    }
}

} // namespace

void ajoute_chaine_json(std::string& json, const std::string& texte) {
    json += '"';
    for (char c : texte) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (u < 0x20) {
            char echappe[8];
            std::snprintf(echappe, sizeof echappe, "\\u%04x", u);
            json += echappe;
        } else {
            json += c;
        }
    }
    json += '"';
}

void ajoute_demande_json(std::string& json, const demande_hote& d) {
    json += "{\"type\":\"";
    json += nom_demande(d.type);
    json += "\",\"titre\":";
    ajoute_chaine_json(json, d.titre);
    json += ",\"texte\":";
    ajoute_chaine_json(json, d.texte);
    json += '}';
}

void vue_en_json(const vue_pupitre& v, std::string& json) {
    // Assignment, not append: anything the caller had in json is replaced.
    json = "{\"enMarche\":";
    json += v.execution ? "true" : "false";
    json += ",\"vitesse\":" + std::to_string(v.vitesse);
    json += ",\"titre\":";
    ajoute_chaine_json(json, v.titre);
    json += ",\"vueSource\":";
    json += v.vue_source ? "true" : "false";
    json += ",\"elements\":{";
    vue_registres_json(v.registres, json);
    vue_lignes_json(v, json);
    vue_ports_json(v, json);
    vue_messages_json(v, json);
    // Closes "elements" and then the outer object.
    json += "}}";
}

std::string aide_en_texte() {
    std::string texte;
    for (const std::string& ligne : lignes_aide()) {
        size_t debut = 0;
        while (debut + 1 < ligne.size() && ligne[debut] == '@') debut += 2;
        texte.append(ligne, debut, std::string::npos);
        texte += '\n';
    }
    return texte;
}
