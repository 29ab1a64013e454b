// The host's loop on a clock of its own: at "max", passes back to back for about 12 ms of each
// frame and one drawing; at a limited speed, the speed on average whatever the frames' lengths;
// a frame always ends, so the page answers between frames.
import { test } from "node:test";
import assert from "node:assert/strict";
import { Hote, TRANCHE_MS } from "../../web/src/hote.js";
import { Rythme } from "../../web/src/rythme.js";

// A machine that runs until told otherwise; each pass costs coutPas ms of the fake clock.
function banc({ coutPas = 0.01, arretApres = Infinity } = {}) {
    const horloge = { t: 0 };
    const trames = [];
    const rythme = new Rythme();
    const noyau = {
        enMarche: false,
        pas: 0,
        vues: 0,
        commande(nom) {
            if (nom === "B_PLAY") this.enMarche = true;
            if (nom === "B_STOP") this.enMarche = false;
            return "";
        },
        // As the binding's: a pass while stopped does nothing.
        passe() {
            if (!this.enMarche) return false;
            horloge.t += coutPas;
            this.pas++;
            if (this.pas >= arretApres) this.enMarche = false;
            return this.enMarche;
        },
        vue() {
            this.vues++;
            return { enMarche: this.enMarche, elements: {} };
        },
        pasDus: (t, v) => rythme.pasDus(t, v),
        notePas: () => rythme.notePas(),
        finRythme: () => rythme.fin(),
    };
    const fenetre = { performance: { now: () => horloge.t }, requestAnimationFrame: (f) => trames.push(f) };
    const hote = new Hote(noyau, { applique() {} }, { affiche() {}, ajoute() {} }, fenetre);
    // Runs the frames due, each starting at its time on the fake clock.
    const joue = (durees) => {
        for (const d of durees) {
            const debut = horloge.t;
            const f = trames.shift();
            if (f) f(debut);
            assert.ok(horloge.t - debut <= d, "a frame outlasted its own length");
            horloge.t = debut + d;
        }
    };
    return { hote, noyau, horloge, joue };
}

const trames = (n, duree = 1000 / 60) => Array(n).fill(duree);

test('"max": passes back to back for about 12 ms of a frame, views drawn once', () => {
    const { hote, noyau, horloge, joue } = banc();
    hote.commande("B_PLAY");
    joue(trames(1)); // the press is drawn, the run starts
    const pas = noyau.pas;
    const vues = noyau.vues;
    const debut = horloge.t;
    joue(trames(1));
    const faits = noyau.pas - pas;
    assert.ok(Math.abs(faits * 0.01 - TRANCHE_MS) <= 16 * 0.01 + 1e-9, `${faits} passes in one frame`);
    assert.equal(noyau.vues - vues, 1, "views drawn more than once in a frame");
    assert.ok(horloge.t > debut);
});

// speed, frame lengths (ms), seconds
const VITESSES = [
    [1000, trames(180), 3],
    [1000, [...Array(45)].flatMap(() => [10, 50, 6.67]), 3],
    [100, trames(180), 3],
    [20, trames(180), 3],
    [5, trames(180), 3],
    [1, trames(180), 3],
];

for (const [vitesse, durees, secondes] of VITESSES)
    test(`${vitesse} pas/s over frames of ${[...new Set(durees.map(Math.round))].join("/")} ms`, () => {
        const { hote, noyau, joue } = banc();
        hote.choisitVitesse(vitesse);
        hote.commande("B_PLAY");
        joue(trames(1, 0)); // the press is drawn: the run starts with the next frame
        joue(durees);
        const attendus = vitesse * secondes;
        assert.ok(Math.abs(noyau.pas - attendus) <= Math.max(1, attendus * 0.05) , `${noyau.pas} steps, ${attendus} expected`);
    });

test("a run stopped by the machine (a breakpoint) makes no further pass", () => {
    const { hote, noyau, joue } = banc({ arretApres: 100 });
    hote.commande("B_PLAY");
    joue(trames(5));
    assert.equal(noyau.pas, 100);
});

test("B_STOP between frames ends the run at the next frame", () => {
    const { hote, noyau, joue } = banc();
    hote.commande("B_PLAY");
    joue(trames(3));
    hote.commande("B_STOP");
    const pas = noyau.pas;
    joue(trames(3));
    assert.equal(noyau.pas, pas);
});
