// The page's host of the panel: commands from the page go to the panel at once, and the views
// are drawn once per animation frame. While running, each frame first makes passes:
//   - at "max" (speed 0), passes back to back for about TRANCHE_MS of the frame, one step each;
//   - at a limited speed, the steps that the panel's clock says are due.
// The frame then ends, so the page keeps answering clicks and keys during any run.

export const TRANCHE_MS = 12;

export class Hote {
    constructor(noyau, rendu, consolePage, fenetre = window) {
        this.noyau = noyau;
        this.rendu = rendu;
        this.console = consolePage;
        this.fenetre = fenetre;
        this.vitesse = 0;
        this.enMarche = false;
        this.trameDemandee = false;
        this.horloge = () => fenetre.performance.now();
        this.trame = this.trame.bind(this);
    }

    // A command from a button, a key or an input; returns its message ("" when none).
    commande(nom, argument = "") {
        const message = this.noyau.commande(nom, argument);
        this.dessine();
        return message;
    }

    choisitVitesse(vitesse) {
        this.vitesse = vitesse;
        this.noyau.finRythme();
    }

    // Asks for one drawing at the next frame (several requests make one drawing).
    dessine() {
        if (this.trameDemandee) return;
        this.trameDemandee = true;
        this.fenetre.requestAnimationFrame(this.trame);
    }

    trame() {
        this.trameDemandee = false;
        if (this.enMarche) this.passes();
        const vue = this.noyau.vue();
        this.rendu.applique(vue);
        if (vue.console) for (const ligne of vue.console) this.console.ajoute(ligne);
        this.console.affiche();
        const enMarche = !!vue.enMarche;
        if (!enMarche) this.noyau.finRythme();
        this.enMarche = enMarche;
        if (enMarche) this.dessine();
    }

    passes() {
        const noyau = this.noyau;
        if (this.vitesse === 0) {
            const fin = this.horloge() + TRANCHE_MS;
            // The clock is read every few passes: a pass is far shorter than a reading.
            for (;;) {
                for (let n = 0; n < 16; n++) if (!noyau.passe()) return;
                if (this.horloge() >= fin) return;
            }
        }
        let dus = noyau.pasDus(this.horloge(), this.vitesse);
        while (dus-- > 0) {
            noyau.notePas();
            if (!noyau.passe()) return;
        }
    }
}
