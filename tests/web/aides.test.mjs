// What a student sees without a terminal, and the panel's switches in the page: the message line
// (#message), the document's title, the flags one by one, the source lines' check box
// (#vue_source), and the "illimitee" speed's stop line.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { lance, lignesConsole, ouvre, sansErreur, texte, trame } from "./commun.mjs";
import { QUORVEL_RUN, dossierTemporaire, ecritSource, lanceOutil } from "./editeur_commun.mjs";

let navigateur;
before(async () => (navigateur = await lance()));
after(() => navigateur.close());

async function charge(page, source) {
    await ecritSource(page, source);
    await page.click("#assembler");
    await trame(page);
}

const drapeaux = (page) =>
    page.evaluate(() =>
        ["N", "Z", "V", "C"].map((l) => {
            const e = document.getElementById(`FLAG_${l}`);
            return [e.textContent, e.dataset.etat, e.title];
        }),
    );

test("#message, the title and the flags after a load and a step that sets Z", async () => {
    const { contexte, page, erreurs } = await ouvre(navigateur);
    await trame(page);
    assert.equal(await page.title(), "Machine a accumulateur", "title before any load");
    assert.deepEqual((await drapeaux(page)).map(([, etat]) => etat), ["0", "0", "0", "0"], "flags at start");
    await charge(page, "debut: LOADI 0\n  B debut\n");
    assert.equal(await page.title(), "Machine a accumulateur - programme.s", "title after the load");
    assert.equal(await texte(page, "message"), "programme.s charge: 5 octets a partir de $0000");
    await page.click("#B_STEP");
    await trame(page);
    assert.deepEqual(await drapeaux(page), [
        ["N", "0", "N: resultat negatif"],
        ["Z", "1", "Z: resultat nul"],
        ["V", "0", "V: debordement"],
        ["C", "0", "C: retenue"],
    ]);
    // Under the panel, across its width, on one line.
    const [panneau, message] = await page.evaluate(() =>
        ["panneau", "message"].map((id) => document.getElementById(id).getBoundingClientRect().toJSON()));
    assert.ok(message.top >= panneau.top + 694 && message.bottom <= panneau.bottom, `message not under the panel: ${JSON.stringify([panneau, message])}`);
    assert.ok(message.height <= 21 && message.width >= 640, `message box ${JSON.stringify(message)}`);
    sansErreur(erreurs);
    await contexte.close();
});

test("#vue_source switches the disassembly between the source's lines and the machine's", async () => {
    const { contexte, page, erreurs } = await ouvre(navigateur);
    assert.equal(await page.locator("#vue_source").isChecked(), true, "on by default");
    assert.equal(await page.locator("label:has(#vue_source)").textContent(), "Source");
    await charge(page, "debut: LOADI 7\n  STORE 4096\n  B debut\n");
    // [checked, DESA01]
    const ETAPES = [
        [true, "-> 0 debut: LOADI 7"],
        [false, "-> 0 LOADI 7"],
        [true, "-> 0 debut: LOADI 7"],
    ];
    for (const [coche, ligne] of ETAPES) {
        await page.setChecked("#vue_source", coche);
        await trame(page);
        assert.equal(await texte(page, "DESA01"), ligne, `checked ${coche}`);
        assert.equal(await page.locator("#vue_source").isChecked(), coche, `box stays ${coche}`);
    }
    sansErreur(erreurs);
    await contexte.close();
});

test('"illimitee" stops a loop that ends on a branch to itself with quorvel-run\'s line', async () => {
    const source = "  LOADI 0\nbis: ADDI 1\n  CMPI 200\n  BNE bis\nfin: B fin\n";
    const dossier = dossierTemporaire();
    writeFileSync(join(dossier, "boucle.s"), source);
    const natif = lanceOutil(QUORVEL_RUN, ["boucle.s"], dossier);
    const attendu = (natif.sortie + natif.erreur).split("\n").find((l) => l.startsWith("arret: boucle"));
    assert.match(attendu ?? "", /^arret: boucle en \$[0-9a-f]{4} apres \d+ instructions$/, JSON.stringify(natif));
    const { contexte, page, erreurs } = await ouvre(navigateur);
    const options = await page.locator("#VITESSE option").allTextContents();
    assert.deepEqual(options.slice(0, 2), ["max", "illimitee"]);
    await charge(page, source);
    // The window's full trace: the stop line is a console line there (the message line has it in
    // every mode).
    await page.selectOption("#mode_console", "complete");
    await page.selectOption("#VITESSE", { label: "illimitee" });
    await page.click("#B_PLAY");
    // The run may end within its first frame: wait for its stop on the message line.
    await page.waitForFunction(
        () => document.getElementById("message").textContent.startsWith("arret:") &&
            !document.body.classList.contains("en-marche"), null, { timeout: 10000 });
    await trame(page);
    const console = await lignesConsole(page);
    assert.equal(console.filter((l) => l.startsWith("arret: boucle")).length, 1, JSON.stringify(console.slice(-5)));
    assert.ok(console.includes(attendu), `${attendu} not in ${JSON.stringify(console.slice(-5))}`);
    assert.equal(await texte(page, "message"), attendu);
    sansErreur(erreurs);
    await contexte.close();
});
