// Autosave: the editor's text and name come back on the next visit; storage that is refused or
// full gets a visible French warning, and nothing else fails.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { lance, ouvre, sansErreur, texte } from "./commun.mjs";
import { ecritSource, texteSource } from "./editeur_commun.mjs";

let navigateur;
before(async () => (navigateur = await lance()));
after(() => navigateur.close());

const SOURCE = "; mon travail\ndebut:  LOADI 9\n        B debut\n";
const AVERTISSEMENT =
    "Sauvegarde automatique impossible: le navigateur refuse le stockage local, ou il est " +
    "plein. Telechargez votre source pour ne pas la perdre.";

test("the text and its name come back after a reload", async () => {
    const { contexte, page, erreurs } = await ouvre(navigateur);
    assert.equal(await page.inputValue("#nom"), "programme.s");
    await ecritSource(page, SOURCE);
    await page.fill("#nom", "boucle.s");
    // At most a second after the change.
    await page.waitForTimeout(1000);
    await page.reload();
    await page.waitForSelector("html[data-pret='1']");
    assert.equal(await texteSource(page), SOURCE);
    assert.equal(await page.inputValue("#nom"), "boucle.s");
    assert.equal(await page.locator("#avertissement_sauvegarde").isVisible(), false);
    sansErreur(erreurs);
    await contexte.close();
});

// name, how storage fails (run before the page's scripts)
const REFUS = [
    ["storage refused", () => {
        Object.defineProperty(window, "localStorage", {
            get() {
                throw new DOMException("refuse", "SecurityError");
            },
        });
    }],
    ["storage full", () => {
        Storage.prototype.setItem = function () {
            throw new DOMException("plein", "QuotaExceededError");
        };
    }],
];

for (const [nom, panne] of REFUS)
    test(`${nom}: a visible warning, and the editor and the machine work`, async () => {
        const { contexte, page, erreurs } = await ouvre(navigateur, {
            avant: (c) => c.addInitScript(panne),
        });
        await ecritSource(page, SOURCE);
        await page.waitForSelector("#avertissement_sauvegarde:visible", { timeout: 2000 });
        assert.equal(await page.locator("#avertissement_sauvegarde").textContent(), AVERTISSEMENT, nom);
        assert.equal(await texteSource(page), SOURCE, `${nom}: text lost`);
        await page.click("#assembler");
        await page.waitForFunction(() => document.getElementById("DESA01").textContent.includes("LOADI"));
        assert.match(await texte(page, "DESA01"), /LOADI 9$/);
        sansErreur(erreurs);
        await contexte.close();
    });
