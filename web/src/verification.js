// "Verifier": the editor's text graded against the teacher's exercise by the grading library,
// in slices of about TRANCHE_MS, so that the page keeps answering even within a case of a huge
// budget; "Arreter" stops it, in the middle of a case too. #resultats shows the student's
// report, as quorvel-run --copies writes it.

const TRANCHE_MS = 12;
// Steps per call into the binding, sized as the panel sizes its lots at "illimitee": a call of
// about LOT_MS, so that the clock is read often and a slice ends close to its time.
const LOT_MS = 1;
const LOT_DEPART = 1024;
const LOT_MAX = 1 << 26;

function $(id) {
    return document.getElementById(id);
}

export class Verification {
    constructor({ noyau, editeur }) {
        this.noyau = noyau;
        this.editeur = editeur;
        this.exercice = null; // {texte, nom, titre}
        this.enCours = null;
        $("verifier").addEventListener("click", () => this.lance());
        $("arreter_verification").addEventListener("click", () => this.arrete());
        this.montre();
    }

    // A case file's text: kept when it reads without faults, else its faults are shown as
    // quorvel-run writes them, and the exercise already loaded stays.
    chargeExercice(texte, nom) {
        const lu = this.noyau.exercice(texte, nom);
        if (lu.erreurs.length) {
            this.resultats(lu.erreurs.join("\n") + "\n", "erreur");
            this.editeur.avis(
                `Exercice ${nom} refuse: ${lu.erreurs.length} erreur(s), voir les resultats.` +
                    (this.exercice ? ` L'exercice ${this.exercice.nom} reste charge.` : ""),
                "erreur",
            );
            return false;
        }
        // The binding dropped the check in progress with the old exercise.
        if (this.enCours) this.enCours.abandon = true;
        this.enCours = null;
        this.exercice = { texte, nom, titre: lu.titre };
        this.resultats("", "");
        this.editeur.avis(`Exercice charge: ${lu.titre} (${nom}, ${lu.cas} cas).`);
        this.montre();
        return true;
    }

    montre() {
        const e = this.exercice;
        $("exercice").textContent = e ? `Exercice: ${e.titre} (${e.nom})` : "Aucun exercice charge";
        $("verifier").disabled = !e || !!this.enCours;
        $("arreter_verification").hidden = !this.enCours;
    }

    resultats(texte, classe) {
        const e = $("resultats");
        e.textContent = texte;
        e.className = classe;
    }

    lance() {
        if (!this.exercice || this.enCours) return;
        this.editeur.assemble(); // fresh markers; nothing is loaded
        const total = this.noyau.copie(this.editeur.texte(), this.editeur.nom());
        const enCours = { total, faits: 0, arret: false, abandon: false, lot: LOT_DEPART };
        this.enCours = enCours;
        this.montre();
        this.resultats(`verification: 0/${total} cas`, "en_cours");
        const tranche = () => {
            if (enCours.abandon) return;
            if (enCours.arret) return this.fin(`verification arretee apres ${enCours.faits} cas sur ${total}\n`, "erreur");
            if (this.avance(enCours) === 0) return this.fin(this.noyau.rapport(), "");
            this.resultats(`verification: ${enCours.faits}/${total} cas`, "en_cours");
            setTimeout(tranche, 0);
        };
        setTimeout(tranche, 0);
    }

    // Calls into the binding for about TRANCHE_MS; the number of cases not finished.
    avance(enCours) {
        let restants = enCours.total - enCours.faits;
        let avant = performance.now();
        const fin = avant + TRANCHE_MS;
        while (restants > 0 && avant < fin) {
            restants = this.noyau.avance(enCours.lot);
            const apres = performance.now();
            if (apres - avant < LOT_MS / 2 && enCours.lot < LOT_MAX) enCours.lot *= 2;
            if (apres - avant > LOT_MS * 2 && enCours.lot > 1) enCours.lot /= 2;
            avant = apres;
        }
        enCours.faits = enCours.total - restants;
        return restants;
    }

    fin(texte, classe) {
        this.enCours = null;
        this.resultats(texte, classe);
        this.montre();
    }

    arrete() {
        if (this.enCours) this.enCours.arret = true;
    }
}
