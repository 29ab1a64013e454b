#!/usr/bin/env node
// Figures of the page, not a test: the file's size, the time until it is ready (views drawn,
// buttons live) when opened from disk, and the steps per second of a run at "max" with the
// console in "instructions" mode (the trace's own step numbers count them), beside the native
// quorvel-run's on the same program with its trace; then a run at "illimitee" to its stop line,
// beside quorvel-run's silent run of the same source.
//   node bench/web/page.mjs [build-web/quorvel.html] [BUILD_DIR (native, default build)]
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const page = process.argv[2] || process.env.QUORVEL_PAGE || "build-web/quorvel.html";
const construction = process.argv[3] || "build";
// Read by the tests' helpers when they load.
process.env.QUORVEL_PAGE = page;
const { lance, ouvre, URL_PAGE } = await import("../../tests/web/commun.mjs");

const taille = statSync(page).size;
console.log(`taille: ${taille} octets (${(taille / 1e6).toFixed(2)} Mo, limite 3 Mo)`);

const navigateur = await lance();
try {
    const temps = [];
    for (let n = 0; n < 7; n++) {
        const { contexte, page: p } = await ouvre(navigateur);
        temps.push(await p.evaluate(() => performance.getEntriesByName("quorvel-pret")[0].startTime));
        await contexte.close();
    }
    temps.sort((a, b) => a - b);
    console.log(`prete en: ${temps[3].toFixed(0)} ms (mediane de 7; min ${temps[0].toFixed(0)}, max ${temps[6].toFixed(0)})`);

    // The same program for both: a loop of two instructions.
    const dossier = mkdtempSync(join(tmpdir(), "quorvel-banc-"));
    writeFileSync(join(dossier, "boucle.s"), "debut: ADDI 1\n  B debut\n");
    execFileSync(join(construction, "tools/asm/quorvel-asm"), [join(dossier, "boucle.s"), "-o", join(dossier, "boucle.bin")]);
    const programme = readFileSync(join(dossier, "boucle.bin"));
    const N = 20_000_000;
    const debutNatif = process.hrtime.bigint();
    // Status 3: the step budget spent, as intended.
    const run = spawnSync(join(construction, "tools/run/quorvel-run"), ["-n", String(N), "--trace", join(dossier, "boucle.bin")], { stdio: "ignore" });
    if (run.status !== 3) throw new Error(`quorvel-run: statut ${run.status}`);
    const natif = N / (Number(process.hrtime.bigint() - debutNatif) / 1e9);
    console.log(`quorvel-run natif, --trace: ${Math.round(natif)} pas/s`);

    const { contexte, page: p } = await ouvre(navigateur);
    await p.setInputFiles("#ouvrir", { name: "boucle.bin", mimeType: "application/octet-stream", buffer: programme });
    await p.waitForFunction(() => document.getElementById("DESA01").textContent.includes("ADD"));
    const duree = 3000;
    const pas = await p.evaluate(async (duree) => {
        const c = document.getElementById("console");
        const dernier = () => (c.lastElementChild ? parseInt(c.lastElementChild.textContent) : 0);
        document.getElementById("B_PLAY").click();
        await new Promise((fin) => setTimeout(fin, 500));
        const debut = [performance.now(), dernier()];
        await new Promise((fin) => setTimeout(fin, duree));
        const fin = [performance.now(), dernier()];
        document.getElementById("B_STOP").click();
        return ((fin[1] - debut[1]) * 1000) / (fin[0] - debut[0]);
    }, duree);
    console.log(`vitesse "max": ${Math.round(pas)} pas/s (console "instructions", ${URL_PAGE})`);
    console.log(`rapport page / natif: ${(pas / natif).toFixed(2)}`);
    await contexte.close();

    // "illimitee": three nested counters, about 68 million steps, then a branch to itself that
    // stops the run. The page's figure is the stop line's count over the time from the click to
    // the stop; the native one is quorvel-run's, silent as an unlimited run is, on the same source.
    writeFileSync(join(dossier, "compte.s"), [
        "C1 EQU $2000", "C2 EQU $2001", "C3 EQU $2002", "  ORG 0",
        "b1: LOAD C1", "  ADDI 1", "  STORE C1", "  BNE b1",
        "  LOAD C2", "  ADDI 1", "  STORE C2", "  BNE b1",
        "  LOAD C3", "  ADDI 1", "  STORE C3", "  BNE b1",
        "fin: B fin", ""].join("\n"));
    const debutCompte = process.hrtime.bigint();
    const compte = spawnSync(join(construction, "tools/run/quorvel-run"), ["-n", "1000000000", join(dossier, "compte.s")], { encoding: "utf8" });
    const dureeNative = Number(process.hrtime.bigint() - debutCompte) / 1e9;
    const ligneNative = (compte.stdout + compte.stderr).split("\n").find((l) => l.startsWith("arret: boucle"));
    if (!ligneNative) throw new Error(`quorvel-run: ${compte.stderr}`);
    const pasCompte = Number(/apres (\d+)/.exec(ligneNative)[1]);
    const natifIllimite = pasCompte / dureeNative;
    console.log(`quorvel-run natif, sans trace: ${Math.round(natifIllimite)} pas/s (${ligneNative})`);

    const { contexte: c2, page: p2 } = await ouvre(navigateur);
    await p2.setInputFiles("#ouvrir", { name: "compte.s", mimeType: "text/plain", buffer: readFileSync(join(dossier, "compte.s")) });
    await p2.waitForFunction(() => document.getElementById("DESA01").textContent.includes("LOAD"));
    await p2.selectOption("#VITESSE", { label: "illimitee" });
    const [ligne, ms] = await p2.evaluate(async () => {
        const message = document.getElementById("message");
        const debut = performance.now();
        document.getElementById("B_PLAY").click();
        while (!message.textContent.startsWith("arret:")) await new Promise((fin) => setTimeout(fin, 5));
        return [message.textContent, performance.now() - debut];
    });
    if (ligne !== ligneNative) throw new Error(`page: ${ligne}, natif: ${ligneNative}`);
    const illimite = pasCompte / (ms / 1000);
    console.log(`vitesse "illimitee": ${Math.round(illimite)} pas/s (${ligne}, ${Math.round(ms)} ms)`);
    console.log(`rapport page "illimitee" / natif: ${(illimite / natifIllimite).toFixed(2)} (cible 0.2)`);
    await c2.close();
} finally {
    await navigateur.close();
}
