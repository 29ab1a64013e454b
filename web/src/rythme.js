// TEMPORARY, with noyau.js: the clock of the limited speeds until the panel's pacing call
// replaces it. Steps are due at the speed counted from the run's start at that speed, so frames
// of any length give the speed on average; a run far behind (a hidden tab) starts its count anew
// rather than catching up in a burst.
export class Rythme {
    constructor() {
        this.etat = null;
    }

    // Steps due at `maintenant` (ms) for `vitesse` steps a second.
    pasDus(maintenant, vitesse) {
        if (!this.etat || this.etat.vitesse !== vitesse) this.etat = { vitesse, debut: maintenant, faits: 0 };
        const e = this.etat;
        let dus = Math.floor(((maintenant - e.debut) * vitesse) / 1000) + 1 - e.faits;
        if (dus > vitesse) {
            this.etat = { vitesse, debut: maintenant, faits: 0 };
            dus = 1;
        }
        return Math.max(0, dus);
    }

    notePas() {
        if (this.etat) this.etat.faits++;
    }

    fin() {
        this.etat = null;
    }
}
