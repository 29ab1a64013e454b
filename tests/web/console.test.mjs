// The console: quorvel-run's trace line per instruction by default, the newest at the bottom, and
// only the last 5,000 lines kept however long the run.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { lance, lignesConsole, ouvre, sansErreur, trame } from "./commun.mjs";

let navigateur;
before(async () => (navigateur = await lance()));
after(() => navigateur.close());

const LIMITE = 5000;

test("one trace line per step, as quorvel-run writes it", async () => {
    const { contexte, page, erreurs } = await ouvre(navigateur);
    await page.click("#B_STEP");
    await page.click("#B_STEP");
    await trame(page);
    const lignes = await lignesConsole(page);
    assert.equal(lignes.length, 2);
    assert.match(lignes[0], /^1 0000 ff ff ff NOP -1,X A=00 X=0000 CCR=[01]{8}$/);
    assert.match(lignes[1], /^2 0001 ff ff ff NOP -1,X /);
    sansErreur(erreurs);
    await contexte.close();
});

test("a long run keeps the last 5,000 lines, in order, the newest at the bottom", async () => {
    const { contexte, page, erreurs } = await ouvre(navigateur);
    await page.click("#B_PLAY");
    // Well past the limit, then stop.
    await page.waitForFunction(
        (limite) => {
            const c = document.getElementById("console");
            return c.childElementCount >= limite && parseInt(c.lastElementChild.textContent) > 3 * limite;
        },
        LIMITE,
        { timeout: 30000, polling: 100 },
    );
    await page.click("#B_STOP");
    await trame(page);
    const lignes = await lignesConsole(page);
    assert.equal(lignes.length, LIMITE);
    const numeros = lignes.map((l) => parseInt(l));
    for (let n = 1; n < numeros.length; n++)
        assert.equal(numeros[n], numeros[n - 1] + 1, `line ${n}: not the next step`);
    const fond = await page.evaluate(() => {
        const c = document.getElementById("console");
        return c.scrollTop + c.clientHeight >= c.scrollHeight - 4;
    });
    assert.ok(fond, "the newest line is not in view");
    sansErreur(erreurs);
    await contexte.close();
});

test('"aucune" writes nothing, "complete" writes the full trace', async () => {
    const { contexte, page } = await ouvre(navigateur);
    await page.selectOption("#mode_console", "aucune");
    await page.click("#B_STEP");
    await trame(page);
    assert.deepEqual(await lignesConsole(page), []);
    await page.selectOption("#mode_console", "complete");
    await page.click("#B_RETOUR");
    await trame(page);
    assert.ok((await lignesConsole(page)).includes("retour arriere: encore 0 pas"));
    await contexte.close();
});
