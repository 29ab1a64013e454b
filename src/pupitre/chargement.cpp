// Opening and reloading programs on the panel: program files and assembler sources, by path (the
// window's chooser, the command line) or by content (the page). The host only asks for the file.
#include "console.h"
#include "fichier_ordinaire.h"
#include "fichiers.h"
#include "programme_source.h"
#include "pupitre.h"
#include "source.h"
#include "textes_affichables.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The chooser offers sources beside program files.
const char* const MOTIF_PROGRAMMES = "*.{bin,s,S,asm}";

// A name that says neither (a renamed upload) is decided by the content, as every host does.
bool est_une_source(const std::string& chemin) {
    genre_fichier genre;
    if (genre_par_nom(chemin, genre)) return genre == GENRE_SOURCE;
    std::vector<uint8_t> octets;
    bool complet;
    if (lit_fichier_ordinaire(chemin, TAILLE_ENTREE_MAX, octets, complet))
        return false; // the loader says why it cannot be read
    return genre_de_fichier(chemin, std::string(octets.begin(), octets.end())) == GENRE_SOURCE;
}

// What names a file for the breakpoints: an editor that saves by writing a new file keeps it.
std::string identite_fichier(const std::string& chemin) {
    std::error_code erreur;
    std::filesystem::path p = std::filesystem::weakly_canonical(chemin, erreur);
    if (erreur) p = std::filesystem::absolute(chemin, erreur).lexically_normal();
    return erreur ? chemin : p.string();
}

const char* const ALERTE_BINAIRE = "Erreur: fichier corrompu\nou fichier binaire non attendu.\n";

// A file as the message line and the title name it: without its folder.
std::string nom_court(const std::string& chemin) {
    std::string nom = std::filesystem::path(chemin).filename().string();
    return nom.empty() ? chemin : nom;
}

// "NOM charge: N octets a partir de $xxxx", from the program file's bytes.
std::string texte_charge(const std::string& nom, const std::vector<uint8_t>& fichier) {
    uint16_t base = 0;
    long nombre = 0;
    place_du_programme(fichier.data(), fichier.size(), base, nombre);
    char texte[64];
    std::snprintf(texte, sizeof texte, " charge: %ld octets a partir de $%04x",
                  nombre > 0 ? nombre : 0, base);
    return nom_court(nom) + texte;
}

} // namespace

int charge_dans_session(machine& m, const std::vector<uint8_t>& octets,
                        const std::unordered_map<std::string, uint16_t>& etiquettes,
                        std::string& raison) {
    if (!m.charge_octets(octets, raison)) return 0;
    // The load clears the labels: they come after it.
    m.etiquettes = etiquettes;
    return 1;
}

void demarre_session(machine& m) {
    m.reagit_entrees(-1, -1);
}

void pupitre::ouvre_programme(const commande& c) {
    if (c.type == COMMANDE_OUVRE_CHEMIN) {
        charge_programme(c);
        return;
    }
    if (c.type == COMMANDE_OUVRE_OCTETS) {
        std::string raison;
        if (!charge_dans_session(session, c.octets, {}, raison)) {
            annonce(nom_court(c.nom) + ": " + raison);
            alerte(ALERTE_BINAIRE + raison);
            return;
        }
        apres_chargement(c.nom);
        annonce(texte_charge(c.nom, c.octets));
        return;
    }
    if (c.type == COMMANDE_OUVRE_SOURCE) {
        if (charge_texte_source(c.texte, c.nom)) apres_chargement(c.nom);
        return;
    }
    if (c.entier == 1 || programme_initial.empty()) {
        demande(DEMANDE_FICHIER, "Choisissez un fichier binaire", "", SUITE_CHARGE);
        demande_.motif = MOTIF_PROGRAMMES;
        return;
    }
    commande chemin(COMMANDE_OUVRE_CHEMIN);
    chemin.texte.swap(programme_initial);
    charge_programme(chemin);
}

void pupitre::ouvre_chemin(const char* chemin) {
    commande c(COMMANDE_OUVRE_CHEMIN);
    if (chemin)
        c.texte = chemin;
    else
        c.annulee = true;
    charge_programme(c);
}

void pupitre::ferme_demande() {
    if (etape_suspendue_ < 0) demande_ = demande_hote();
}

void pupitre::charge_programme(const commande& reponse) {
    if (reponse.annulee) {
        console_ligne("chargement abandonne ...");
        return;
    }
    // Only a load that succeeds changes what Ctrl+R reloads: after a failed open, the screen
    // still shows the previous program, and that is the one to reload.
    if (charge_chemin(reponse.texte)) dernier_programme = reponse.texte;
}

void pupitre::recharge_programme() {
    if (dernier_programme.empty()) {
        console_ligne("rechargement: aucun programme n'a ete ouvert");
        return;
    }
    charge_chemin(dernier_programme);
}

bool pupitre::charge_chemin(const std::string& chemin) {
    if (!(est_une_source(chemin) ? charge_source(chemin) : charge_binaire(chemin))) return false;
    apres_chargement(identite_fichier(chemin));
    return true;
}

void pupitre::apres_chargement(const std::string& identite) {
    // Breakpoints belong to a program: they stay through a reload of the same file, and those in
    // a source's bytes follow their lines when the source is assembled again.
    source_en_memoire ancienne = std::move(source_);
    source_ = std::move(source_a_charger_);
    source_a_charger_.oublie();
    if (identite != programme_charge)
        session.arrets.reset();
    else if (ancienne.chargee() && source_.chargee())
        suit_points(ancienne);
    programme_charge = identite;
    vue_.titre = std::string(TITRE_FENETRE) + " - " + texte_affichable(nom_court(identite));
    adr_debut_desassemblage = session.inter.PC_value();
    console_lignef("depart: %d", adr_debut_desassemblage);
    rafraichit_registres();
    rafraichit_desassemble();
    rafraichit_dump(0);
}

bool pupitre::charge_binaire(const std::string& chemin) {
    std::string raison;
    if (session.charge_fichier(chemin, raison)) {
        // Read again for the message: the loader keeps no record of what it placed.
        std::vector<uint8_t> fichier;
        bool complet;
        lit_fichier_ordinaire(chemin, TAILLE_FICHIER_PROGRAMME_MAX, fichier, complet);
        annonce(texte_charge(chemin, fichier));
        return true;
    }
    // The memory is kept as it was, and so is the processor.
    annonce(nom_court(chemin) + ": " + raison);
    alerte(ALERTE_BINAIRE + raison);
    return false;
}

bool pupitre::charge_source(const std::string& chemin) {
    console_ligne("assemblage de \"" + chemin + "\"");
    source_assemblee source;
    std::string raison;
    if (!assemble_source(chemin, source, raison)) {
        console_ligne("erreur sur fichier ");
        console_ligne(raison);
        annonce(nom_court(chemin) + ": " + raison);
        alerte("Erreur: fichier source illisible\n" + chemin + "\n" + raison);
        return false;
    }
    return charge_assemblee(source, chemin);
}

bool pupitre::charge_texte_source(const std::string& texte, const std::string& nom) {
    console_ligne("assemblage de \"" + nom + "\"");
    return charge_assemblee(assemble_en_programme(texte, nom), nom);
}

bool pupitre::charge_assemblee(const source_assemblee& source, const std::string& nom) {
    for (const std::string& ligne : source.diagnostics) console_ligne(ligne);
    if (!source.erreurs.empty()) {
        console_lignef("rien n'est charge: %zu erreur(s) d'assemblage", source.erreurs.size());
        annonce(nom_court(nom) + ": " + std::to_string(source.erreurs.size()) +
                " erreur(s) d'assemblage");
        alerte(texte_alerte_assemblage(source.erreurs, source.avertissements));
        return false;
    }
    std::string raison;
    if (!charge_dans_session(session, source.fichier, source.etiquettes, raison)) {
        annonce(nom_court(nom) + ": " + raison);
        return false;
    }
    source_a_charger_.prend(source.lignes, source.fichier);
    annonce(texte_charge(nom, source.fichier));
    return true;
}
