// The host's loop over the real panel (the page's WebAssembly, loaded under Node.js) on a clock
// of its own: at "max", passes back to back for about 12 ms of each frame and one drawing; at a
// limited speed, the panel's clock gives the speed whatever the frames' lengths; a frame always
// ends, so the page answers between frames.
import { test } from "node:test";
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { Hote, TRANCHE_MS } from "../../web/src/hote.js";
import { Noyau } from "../../web/src/noyau.js";

const fabrique = createRequire(import.meta.url)(
    process.env.QUORVEL_MODULE || "../../build-web/web/quorvel_web.js",
);

// The panel, steps counted by its trace (one console line per instruction); each pass costs
// coutPas ms of the fake clock.
async function banc({ coutPas = 0.01 } = {}) {
    const horloge = { t: 0 };
    const trames = [];
    const noyau = await Noyau.cree(fabrique, () => {});
    const compteur = { pas: 0, vues: 0, parTrame: [] };
    let attente = [];
    const lignes = noyau.console.bind(noyau);
    const compte = () => {
        const nouvelles = lignes();
        attente.push(...nouvelles);
        compteur.pas += nouvelles.length;
        return nouvelles.length;
    };
    const avance = noyau.avance.bind(noyau);
    noyau.avance = (t, passes) => {
        const reste = avance(t, passes);
        horloge.t += coutPas * compte();
        return reste;
    };
    noyau.console = () => {
        compte();
        const l = attente;
        attente = [];
        return l;
    };
    const vue = noyau.vue.bind(noyau);
    noyau.vue = () => {
        compteur.vues++;
        return vue();
    };
    const fenetre = { performance: { now: () => horloge.t }, requestAnimationFrame: (f) => trames.push(f) };
    const hote = new Hote(noyau, { applique() {} }, { affiche() {}, ajoute() {} }, fenetre);
    // Runs the frames due, each starting at its time on the fake clock.
    const joue = (durees) => {
        for (const d of durees) {
            const debut = horloge.t;
            const avant = compteur.pas;
            const f = trames.shift();
            if (f) f(debut);
            compteur.parTrame.push(compteur.pas - avant);
            assert.ok(horloge.t - debut <= d, "a frame outlasted its own length");
            horloge.t = debut + d;
        }
    };
    // The commands' own passes are not counted as the run's.
    const commande = (nom, texte) => {
        hote.commande(nom, texte);
        compte();
        attente = [];
        compteur.pas = 0;
    };
    return { hote, noyau: compteur, horloge, joue, commande };
}

const trames = (n, duree = 1000 / 60) => Array(n).fill(duree);

test('"max": passes back to back for about 12 ms of a frame, views drawn once', async () => {
    const { noyau, horloge, joue, commande } = await banc();
    commande("B_PLAY");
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
    [1000, [...Array(82)].flatMap(() => [10, 20, 6.67]), 3],
    [100, trames(180), 3],
    [20, trames(180), 3],
    [5, trames(180), 3],
    [1, trames(180), 3],
];

for (const [vitesse, durees, secondes] of VITESSES)
    test(`${vitesse} pas/s over frames of ${[...new Set(durees.map(Math.round))].join("/")} ms`, async () => {
        const { noyau, joue, commande } = await banc();
        commande("VITESSE", String(vitesse));
        commande("B_PLAY");
        joue(trames(1, 0)); // the press is drawn: the run starts with the next frame
        joue(durees);
        const attendus = vitesse * secondes;
        assert.ok(Math.abs(noyau.pas - attendus) <= Math.max(1, attendus * 0.05) , `${noyau.pas} steps, ${attendus} expected`);
    });

test("a frame late by more than the panel's 20 ms slice makes no burst", async () => {
    const { noyau, joue, commande } = await banc();
    commande("VITESSE", "1000");
    commande("B_PLAY");
    joue([0, 16, 16, 200, 16]);
    assert.ok(noyau.parTrame[3] <= 20, `${noyau.parTrame[3]} steps after a 200 ms frame`);
});

test("a run stopped by the machine (a breakpoint) makes no further pass", async () => {
    const { noyau, joue, commande } = await banc();
    // Memory holds $ff at start: each step moves PC by one, so the 100th step ends at 100.
    commande("POINT_ADRESSE", "100");
    commande("B_PLAY");
    joue(trames(5));
    assert.equal(noyau.pas, 100);
});

test("B_STOP between frames ends the run at the next frame", async () => {
    const { noyau, joue, commande } = await banc();
    commande("B_PLAY");
    joue(trames(3));
    commande("B_STOP");
    joue(trames(3));
    assert.equal(noyau.pas, 0);
});
