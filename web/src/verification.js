// "Verifier": the editor's text graded against the teacher's exercise by the grading library,
// one case at a time in slices of about TRANCHE_MS, so that the page keeps answering; "Arreter"
// stops between two cases. #resultats shows the student's report, as quorvel-run --copies
// writes it.

const TRANCHE_MS = 12;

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
        const enCours = { total, faits: 0, arret: false };
        this.enCours = enCours;
        this.montre();
        this.resultats(`verification: 0/${total} cas`, "en_cours");
        const tranche = () => {
            if (enCours.arret) return this.fin(`verification arretee apres ${enCours.faits} cas sur ${total}\n`, "erreur");
            const fin = performance.now() + TRANCHE_MS;
            let reste = enCours.faits < total;
            while (reste && performance.now() < fin) {
                reste = this.noyau.casSuivant();
                enCours.faits++;
            }
            if (!reste) return this.fin(this.noyau.rapport(), "");
            this.resultats(`verification: ${enCours.faits}/${total} cas`, "en_cours");
            setTimeout(tranche, 0);
        };
        setTimeout(tranche, 0);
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
