// The page's host of the panel: commands from the page go to the panel at once, the panel's
// requests become in-page dialogs whose answers go back to it, and the views are drawn once per
// animation frame. While running, each frame first gives the panel the time:
//   - at "max" (speed 0), passes back to back for about TRANCHE_MS of the frame, one step each;
//   - at "illimitee" (negative), one of the panel's own slices of silent steps (about 10 ms,
//     ended by its clock), so that the frame stays near TRANCHE_MS with its drawing;
//   - at a limited speed, the steps that the panel's clock says are due.
// The frame then ends, so the page keeps answering clicks and keys during any run.

export const TRANCHE_MS = 12;
// Passes made per call into the panel at "max": the clock is read between calls.
const PASSES_PAR_APPEL = 16;

export class Hote {
    constructor(noyau, rendu, consolePage, fenetre = window) {
        this.noyau = noyau;
        this.rendu = rendu;
        this.console = consolePage;
        this.fenetre = fenetre;
        this.vitesse = 0;
        this.enMarche = false;
        this.trameDemandee = false;
        this.demandeOuverte = false;
        // (demande) => Promise of the answer: the typed text, "" for an alert, null if cancelled.
        this.repondeur = async () => null;
        this.horloge = () => fenetre.performance.now();
        this.trame = this.trame.bind(this);
    }

    // A command from a button, a key or an input; settled once the panel's requests are answered.
    commande(nom, texte = "") {
        if (this.demandeOuverte) return Promise.resolve(); // a dialog holds the panel
        return this.suit(this.noyau.commande(nom, texte));
    }

    // The register inputs as left by the person, read by a pass without command.
    saisies(a, x, pc) {
        if (this.demandeOuverte) return Promise.resolve();
        this.noyau.saisies(a, x, pc);
        return this.commande("AUCUNE");
    }

    ouvre(octets, nom) {
        if (this.demandeOuverte) return Promise.resolve();
        return this.suit(this.noyau.ouvre(octets, nom));
    }

    // The editor's hook: a source that assembled without errors is loaded as the window opens a
    // .s (PC = 0, breakpoints by the same rule, its labels for Ctrl+B and Ctrl+G). "" or why not.
    chargeSource(texte, nom) {
        if (this.demandeOuverte) return "une question est ouverte: rien n'est charge";
        this.ouvre(new TextEncoder().encode(texte), nom);
        return "";
    }

    choisitVitesse(vitesse) {
        return this.commande("VITESSE", String(vitesse));
    }

    // The requests of a pass, one after the other, each answered before the pass goes on.
    async suit(demande) {
        this.dessine();
        if (!demande) return;
        this.demandeOuverte = true;
        try {
            while (demande) {
                this.dessine();
                const reponse = await this.repondeur(demande);
                demande = this.noyau.repond(demande.type === "alerte" ? "" : reponse);
            }
        } finally {
            this.demandeOuverte = false;
            this.dessine();
        }
    }

    // Asks for one drawing at the next frame (several requests make one drawing).
    dessine() {
        if (this.trameDemandee) return;
        this.trameDemandee = true;
        this.fenetre.requestAnimationFrame(this.trame);
    }

    trame() {
        this.trameDemandee = false;
        if (this.enMarche && !this.demandeOuverte) this.passes();
        const vue = this.noyau.vue();
        this.vitesse = vue.vitesse;
        this.rendu.applique(vue);
        for (const ligne of this.noyau.console()) this.console.ajoute(ligne);
        this.console.affiche();
        this.enMarche = !!vue.enMarche;
        if (this.enMarche) this.dessine();
    }

    passes() {
        const noyau = this.noyau;
        if (this.vitesse !== 0) {
            noyau.avance(this.horloge(), 1);
            return;
        }
        const fin = this.horloge() + TRANCHE_MS;
        do if (noyau.avance(this.horloge(), PASSES_PAR_APPEL) < 0) return;
        while (this.horloge() < fin);
    }
}
