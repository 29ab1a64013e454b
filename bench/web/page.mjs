#!/usr/bin/env node
// Figures of the page, not a test: the file's size, the time until it is ready (views drawn,
// buttons live) when opened from disk, and the steps per second of a run at "max" with the
// console in "instructions" mode (the trace's own step numbers count them), beside the native
// quorvel-run's on the same program with its trace.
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
} finally {
    await navigateur.close();
}
