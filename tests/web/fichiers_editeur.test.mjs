// Files for the editor, through #ouvrir or dropped: a source (by the shared file rule) goes into
// the editor, named, assembled and loaded; a .toml becomes the exercise. A source that is not
// UTF-8, holds NUL bytes or is over 16 MiB gets its French message, and the editor's text and
// the machine stay as they were.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { dialogueOuvert, fermeDialogue, lance, ouvre, sansErreur, texte, trame, vues } from "./commun.mjs";
import { choisit, depose, ecritSource, texteSource } from "./editeur_commun.mjs";

let navigateur;
before(async () => (navigateur = await lance()));
after(() => navigateur.close());

const MIEN = "; mon texte\ndebut:  LOADI 1\n        B debut\n";
const SOURCE = "debut:  LOADI 9\n        B debut\n";

// name, how the file arrives, the file's name in the editor
const SOURCES = [
    ["a .s dropped", (p) => depose(p, "neuf.s", SOURCE), "neuf.s"],
    ["a .asm chosen", (p) => choisit(p, "neuf.asm", SOURCE), "neuf.asm"],
    ["a text without extension dropped (decided by content)", (p) => depose(p, "neuf", SOURCE), "neuf"],
];

for (const [nom, arrive, nomFichier] of SOURCES)
    test(`${nom}: in the editor, named, assembled and loaded`, async () => {
        const { contexte, page, erreurs } = await ouvre(navigateur);
        await ecritSource(page, MIEN);
        await arrive(page);
        await page.waitForFunction(() => document.getElementById("DESA01").textContent.includes("LOADI"));
        assert.match(await texte(page, "DESA01"), /^-> 0 debut: LOADI 9$/, nom);
        assert.equal(await texteSource(page), SOURCE, nom);
        assert.equal(await page.inputValue("#nom"), nomFichier, nom);
        sansErreur(erreurs);
        await contexte.close();
    });

test("a .toml dropped becomes the exercise", async () => {
    const { contexte, page, erreurs } = await ouvre(navigateur);
    await ecritSource(page, MIEN);
    await depose(page, "ex.toml", 'titre = "Cinq"\n[[cas]]\nnom = "A"\nattendu = { registres = { A = 5 } }\n');
    await page.waitForFunction(() => !document.getElementById("verifier").disabled);
    assert.equal(await page.locator("#exercice").textContent(), "Exercice: Cinq (ex.toml)");
    assert.equal(await texteSource(page), MIEN);
    sansErreur(erreurs);
    await contexte.close();
});

const NON_UTF8 = Buffer.concat([Buffer.from("; caf"), Buffer.from([0xe9]), Buffer.from("\n LOADI 1\n")]);

// name, how the file arrives, the alert's text
const REFUS = [
    ["not UTF-8, dropped", (p) => depose(p, "latin1.s", NON_UTF8),
        "impossible de lire latin1.s: ce n'est pas un texte UTF-8"],
    ["not UTF-8, chosen", (p) => choisit(p, "latin1.s", NON_UTF8),
        "impossible de lire latin1.s: ce n'est pas un texte UTF-8"],
    ["NUL bytes", (p) => choisit(p, "nul.s", Buffer.from(" LOADI 1\n\0\n")),
        "impossible de lire nul.s: octet nul a la position 9: ce n'est pas un texte"],
    ["over 16 MiB", (p) => choisit(p, "gros.s", Buffer.alloc(16 * 1024 * 1024 + 1, 0x20)),
        "impossible de lire gros.s: trop grand (plus de 16 Mio)"],
    ["an exercise not UTF-8", (p) => choisit(p, "ex.toml", Buffer.from([0x74, 0xff, 0x0a])),
        "impossible de lire ex.toml: ce n'est pas un texte UTF-8"],
];

for (const [nom, arrive, message] of REFUS)
    test(`a source ${nom}: its message; the editor and the machine unchanged`, async () => {
        const { contexte, page, erreurs } = await ouvre(navigateur);
        await ecritSource(page, MIEN);
        await page.click("#DESA_PC");
        await trame(page);
        const avant = await vues(page);
        await arrive(page);
        assert.equal(await dialogueOuvert(page, "alerte"), message, nom);
        await fermeDialogue(page);
        await trame(page);
        assert.deepEqual(await vues(page), avant, `${nom}: the machine changed`);
        assert.equal(await texteSource(page), MIEN, `${nom}: text changed`);
        assert.equal(await page.inputValue("#nom"), "programme.s", `${nom}: name changed`);
        assert.equal(await page.locator("#exercice").textContent(), "Aucun exercice charge");
        sansErreur(erreurs);
        await contexte.close();
    });

test("a source with errors from a file: in the editor with its diagnostics, nothing loaded", async () => {
    const { contexte, page, erreurs } = await ouvre(navigateur);
    await page.click("#DESA_PC");
    await trame(page);
    const avant = await vues(page);
    await depose(page, "faux.s", "  FOO 1\n");
    await page.waitForSelector("#diagnostics li.erreur");
    assert.equal(await texteSource(page), "  FOO 1\n");
    assert.equal(await page.locator("#diagnostics li.erreur").first().getAttribute("data-ligne"), "1");
    await trame(page);
    assert.deepEqual(await vues(page), avant);
    sansErreur(erreurs);
    await contexte.close();
});
