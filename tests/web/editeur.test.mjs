// The editor: "Assembler et charger" (the button, or Ctrl+Entree anywhere) lists the assembler's
// messages in #diagnostics and marks their lines, with the message on hover; on errors nothing
// is loaded; on success the program is loaded.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { lance, ouvre, sansErreur, texte, trame, vues } from "./commun.mjs";
import { avis, diagnostics, ecritSource, texteSource } from "./editeur_commun.mjs";

let navigateur;
before(async () => (navigateur = await lance()));
after(() => navigateur.close());

// name, source, expected #diagnostics rows, whether it loads
const SOURCES = [
    ["errors on lines 2 and 4", "debut: LOADI 5\n  FOO 3\n  STORE $1004\n  LOADI\n",
        [["2", "erreur", "programme.s:2: mnemonique inconnu: FOO"],
            ["4", "erreur", "programme.s:4: operande manquant"]], false],
    ["a warning on line 3", "debut: LOADI 5\n  B debut\n  LOADI 3\n",
        [["3", "avertissement", "programme.s:3: avertissement: instruction jamais atteinte (apres B sans etiquette)"]], true],
    ["a message without a line", "; rien\n",
        [[null, "avertissement", "programme.s: avertissement: rien n'est place a l'adresse 0, ou le programme demarre"]], true],
];

async function premierePasse(page) {
    await page.click("#DESA_PC");
    await trame(page);
}

for (const [nom, source, attendus, charge] of SOURCES)
    test(`${nom}: #diagnostics and the markers`, async () => {
        const { contexte, page, erreurs } = await ouvre(navigateur);
        await premierePasse(page);
        const avant = await vues(page);
        await ecritSource(page, source);
        await page.click("#assembler");
        const lignes = await diagnostics(page);
        // The assembler's own texts; the operand message may carry a hint after its words.
        assert.equal(lignes.length, attendus.length, `${nom}: ${JSON.stringify(lignes)}`);
        for (let i = 0; i < attendus.length; i++) {
            assert.deepEqual(lignes[i].slice(0, 2), attendus[i].slice(0, 2), `${nom}: row ${i}`);
            assert.ok(lignes[i][2].startsWith(attendus[i][2]), `${nom}: ${lignes[i][2]}`);
        }
        const marques = attendus.filter(([ligne]) => ligne).map(([ligne]) => Number(ligne));
        const gouttiere = await page.evaluate(() =>
            [...document.querySelectorAll("#source .cm-gutter-lint .cm-gutterElement")]
                .filter((e) => e.querySelector(".cm-lint-marker"))
                .map((e) => e.getBoundingClientRect().top),
        );
        assert.equal(gouttiere.length, marques.length, `${nom}: markers`);
        if (marques.length) {
            await page.hover("#source .cm-lint-marker");
            await page.waitForSelector(".cm-tooltip-lint", { timeout: 5000 });
            assert.ok((await page.locator(".cm-tooltip-lint").textContent()).includes(lignes[0][2].slice(0, 30)));
        }
        await trame(page);
        if (!charge) {
            assert.deepEqual(await vues(page), avant, `${nom}: the machine changed`);
            assert.match(await avis(page), /rien n'est charge/);
        } else {
            assert.notDeepEqual(await vues(page), avant, `${nom}: nothing loaded`);
        }
        assert.equal(await texteSource(page), source.replace(/\n$/, "\n"), `${nom}: text kept`);
        sansErreur(erreurs);
        await contexte.close();
    });

test("Ctrl+Entree from the panel assembles and loads; fresh markers after each assembly", async () => {
    const { contexte, page, erreurs } = await ouvre(navigateur);
    await ecritSource(page, "  FOO\n");
    await page.click("#assembler");
    assert.ok((await diagnostics(page)).some(([, classe]) => classe === "erreur"));
    assert.ok((await page.locator("#source .cm-lint-marker").count()) > 0);
    await ecritSource(page, "debut: LOADI 7\n  B debut\n");
    await page.click("#REG_PC_DEC");
    await page.keyboard.press("Control+Enter");
    await page.waitForFunction(() => document.getElementById("DESA01").textContent.includes("LOADI"));
    assert.match(await texte(page, "DESA01"), /^-> 0 debut: LOADI 7$/);
    assert.deepEqual(await diagnostics(page), []);
    assert.equal(await page.locator("#source .cm-lint-marker").count(), 0, "old markers stay");
    assert.equal(await avis(page), "programme.s assemble et charge.");
    // In the editor, Ctrl+Entree assembles and types nothing.
    await ecritSource(page, "debut: LOADI 8\n  B debut\n");
    await page.keyboard.press("Control+Enter");
    await page.waitForFunction(() => document.getElementById("DESA01").textContent.includes("LOADI 8"));
    assert.equal(await texteSource(page), "debut: LOADI 8\n  B debut\n");
    sansErreur(erreurs);
    await contexte.close();
});

test("colours: mnemonics, labels, numbers, directives and comments each their own", async () => {
    const { contexte, page } = await ouvre(navigateur);
    await ecritSource(page, "PORTC EQU $1004 ; les LED\n        ORG 0\ndebut:  LOADI 5\n");
    await trame(page);
    const couleurs = await page.evaluate(() => {
        const couleur = (texte) => {
            for (const s of document.querySelectorAll("#source .cm-line span"))
                if (s.textContent === texte) return getComputedStyle(s).color;
            return null;
        };
        return ["LOADI", "debut:", "$1004", "ORG", "; les LED"].map(couleur);
    });
    assert.ok(couleurs.every((c) => c), JSON.stringify(couleurs));
    assert.equal(new Set(couleurs).size, 5, JSON.stringify(couleurs));
    await contexte.close();
});
