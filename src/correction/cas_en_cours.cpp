#include "cas_en_cours.h"

#include "console.h"
#include "notation_interne.h"
#include "stringpp.h"

using namespace notation_interne;

namespace {

// The expected values one by one (registers, then ports, then memory blocks), so that a value
// that must hold is followed step by step with the same words as a value checked at the end.
size_t nombre_valeurs(const attendu_cas& a) {
    return a.registres.size() + a.ports.size() + a.memoire.size();
}

// The lines that say how valeur i differs in m; empty when it holds.
std::vector<std::string> ecarts_valeur(const attendu_cas& a, size_t i, const machine& m) {
    std::vector<std::string> ecarts;
    if (i < a.registres.size()) {
        const valeur_registre& v = a.registres[i];
        uint16_t obtenu = lit_registre(m, v.registre);
        int chiffres = maximum_registre(v.registre) > 0xFF ? 4 : 2;
        if (obtenu != v.valeur)
            ecarts.push_back(std::string(nom_registre(v.registre)) + ": attendu " +
                             hexa_decimal(v.valeur, chiffres) + ", obtenu " +
                             hexa_decimal(obtenu, chiffres));
        return ecarts;
    }
    i -= a.registres.size();
    if (i < a.ports.size()) {
        const valeur_port& p = a.ports[i];
        uint8_t obtenu = m.memoire.read_byte(configuration_ports[p.port].adresse);
        if (obtenu != p.valeur)
            ecarts.push_back(std::string("port ") + configuration_ports[p.port].lettre +
                             ": attendu " + bin8toS(p.valeur) + ", obtenu " + bin8toS(obtenu));
        return ecarts;
    }
    const bloc_memoire& b = a.memoire[i - a.ports.size()];
    int differences = 0;
    for (size_t k = 0; k < b.octets.size(); ++k) {
        uint16_t adresse = static_cast<uint16_t>(b.adresse + k);
        uint8_t obtenu = m.memoire.read_byte(adresse);
        if (obtenu == b.octets[k]) continue;
        if (++differences <= CELLULES_LISTEES)
            ecarts.push_back("memoire " + adresse_texte(adresse) + ": attendu " +
                             hexa_decimal(b.octets[k], 2) + ", obtenu " + hexa_decimal(obtenu, 2));
    }
    if (differences > CELLULES_LISTEES)
        ecarts.push_back("memoire: et " + std::to_string(differences - CELLULES_LISTEES) +
                         " autres octets differents");
    return ecarts;
}

bool valeur_tient(const attendu_cas& a, size_t i, const machine& m) {
    if (i < a.registres.size())
        return lit_registre(m, a.registres[i].registre) == a.registres[i].valeur;
    i -= a.registres.size();
    if (i < a.ports.size())
        return m.memoire.read_byte(configuration_ports[a.ports[i].port].adresse) ==
               a.ports[i].valeur;
    const bloc_memoire& b = a.memoire[i - a.ports.size()];
    for (size_t k = 0; k < b.octets.size(); ++k)
        if (m.memoire.read_byte(static_cast<uint16_t>(b.adresse + k)) != b.octets[k]) return false;
    return true;
}

// A program that stops on itself holds its values from its stop to the end of the budget; any
// other run is judged on its last K steps, or on all of them when it is shorter.
std::vector<std::string> compare_tenu(const attendu_cas& a,
                                      const std::vector<uint64_t>& faux_au_pas,
                                      const std::vector<std::vector<std::string>>& ecarts,
                                      const resultat_execution& r, uint64_t budget) {
    uint64_t fin = r.arret == ARRET_BOUCLE ? budget : r.pas;
    uint64_t debut = fin >= a.tenu ? fin - a.tenu + 1 : 1;
    if (debut > r.pas) debut = r.pas;
    std::vector<std::string> lignes;
    std::string sur = " sur les " + std::to_string(a.tenu) + " derniers pas";
    for (size_t i = 0; i < faux_au_pas.size(); ++i) {
        if (faux_au_pas[i] < debut) continue;
        for (const std::string& e : ecarts[i]) {
            // "X: attendu V, obtenu W" becomes "X: attendu V sur les K derniers pas, obtenu W au
            // pas P", P the last step at which it was wrong.
            size_t virgule = e.rfind(", obtenu ");
            if (virgule == std::string::npos)
                lignes.push_back(e + " (au pas " + std::to_string(faux_au_pas[i]) + ")");
            else
                lignes.push_back(e.substr(0, virgule) + sur + e.substr(virgule) + " au pas " +
                                 std::to_string(faux_au_pas[i]));
        }
    }
    return lignes;
}

} // namespace

cas_en_cours::cas_en_cours(const cas_exercice& c, const programme_lu& copie)
    : cas_(c), copie_(copie),
      deroulement_(c.deroulement), tenu_{&c.attendu, {}, {}}, observe_{&tenu_, observe_tenu} {
    std::string raison;
    if (!arrets_de(c, copie, deroulement_.arrets, raison)) {
        resultat_.reussi = false;
        for (std::vector<std::string>& ecarts : resultat_.ecarts) ecarts.push_back(raison);
        depart_ = NB_DEPARTS;
        return;
    }
    demarre_depart();
}

void cas_en_cours::observe_tenu(void* contexte, const machine& m, uint64_t pas) {
    suivi_tenu& s = *static_cast<suivi_tenu*>(contexte);
    for (size_t i = 0; i < s.faux_au_pas.size(); ++i) {
        if (valeur_tient(*s.attendu, i, m)) continue;
        s.faux_au_pas[i] = pas;
        s.ecarts[i] = ecarts_valeur(*s.attendu, i, m);
    }
}

// A fresh machine for the start depart_, loaded and started, its run not begun.
void cas_en_cours::demarre_depart() {
    console_muette muette;
    const depart_registres& d = departs[depart_];
    run_.reset();
    m_ = std::make_unique<machine>();
    m_->inter.set_A_value(d.a);
    m_->inter.set_X_value(d.x);
    m_->inter.set_CCR_value(d.ccr);
    charge_programme(*m_, copie_);
    demarre(*m_, cas_.depart);
    const attendu_cas& a = cas_.attendu;
    tenu_.faux_au_pas.assign(nombre_valeurs(a), 0);
    tenu_.ecarts.assign(nombre_valeurs(a), {});
    run_ = std::make_unique<deroulement_en_cours>(*m_, deroulement_, a.tenu ? &observe_ : nullptr);
}

void cas_en_cours::termine_depart() {
    const attendu_cas& a = cas_.attendu;
    const resultat_execution& r = run_->resultat();
    std::vector<std::string>& ecarts = resultat_.ecarts[depart_];
    compare_arret(a, r, m_->inter.PC_value(), ecarts);
    if (a.tenu) {
        for (std::string& l :
             compare_tenu(a, tenu_.faux_au_pas, tenu_.ecarts, r, deroulement_.budget))
            ecarts.push_back(std::move(l));
    } else {
        for (size_t i = 0; i < nombre_valeurs(a); ++i)
            for (std::string& l : ecarts_valeur(a, i, *m_)) ecarts.push_back(std::move(l));
    }
    resultat_.reussi = resultat_.reussi && ecarts.empty();
    pas_faits_ += r.pas;
    run_.reset();
    m_.reset();
    if (++depart_ < NB_DEPARTS) demarre_depart();
}

bool cas_en_cours::avance(uint64_t pas) {
    console_muette muette;
    while (!fini() && pas > 0) {
        uint64_t avant = run_->pas_faits();
        bool arrete = run_->avance(pas);
        pas -= run_->pas_faits() - avant;
        if (arrete) termine_depart();
    }
    return fini();
}

namespace notation_interne {

resultat_cas note_cas(const cas_exercice& c, const programme_lu& copie) {
    cas_en_cours en_cours(c, copie);
    en_cours.avance(UINT64_MAX);
    return en_cours.resultat();
}

} // namespace notation_interne
