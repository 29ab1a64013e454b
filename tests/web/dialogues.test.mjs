// Questions and alerts are dialogs inside the page: an address that the window would refuse gets
// its message there and changes nothing; window.alert and prompt are never used.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { dialogueOuvert, fermeDialogue, lance, lignesConsole, ouvre, sansErreur, texte, trame, vues } from "./commun.mjs";

let navigateur;
before(async () => (navigateur = await lance()));
after(() => navigateur.close());

async function ouvreSansBlocage() {
    const ouverte = await ouvre(navigateur, {
        avant: (contexte) =>
            contexte.addInitScript(() => {
                window.bloquants = [];
                for (const nom of ["alert", "prompt", "confirm"])
                    window[nom] = () => window.bloquants.push(nom);
            }),
    });
    // A first pass, as any event makes in the window, settles the ports' inputs; what a refusal
    // must not change is compared after it.
    await ouverte.page.locator("#DESA_PC").click();
    await trame(ouverte.page);
    await ouverte.page.locator("#DUMP01").click();
    return ouverte;
}

async function repond(page, touche, reponse) {
    await page.keyboard.press(touche);
    await dialogueOuvert(page, "question");
    await page.locator("#dialogue_saisie").fill(reponse);
    await page.keyboard.press("Enter");
    await trame(page);
}

// key, typed text, the alert's text
const REFUS = [
    ["Control+g", "zzz", "aller a: \"zzz\" n'est ni une adresse ni une etiquette du programme"],
    ["Control+g", "70000", "aller a: adresse hors de la memoire ($0000 a $ffff): 70000"],
    ["Control+g", "$12g", "aller a: nombre mal ecrit: $12g"],
    ["Control+b", "fin", "point d'arret: \"fin\" n'est ni une adresse ni une etiquette du programme"],
    ["Control+b", "65536", "point d'arret: adresse hors de la memoire ($0000 a $ffff): 65536"],
    ["Control+b", "0x1z", "point d'arret: nombre mal ecrit: 0x1z"],
];

for (const [touche, saisie, message] of REFUS)
    test(`${touche} "${saisie}" is refused with its message and changes nothing`, async () => {
        const { contexte, page, erreurs } = await ouvreSansBlocage();
        await page.selectOption("#mode_console", "complete");
        const avant = await vues(page);
        await repond(page, touche, saisie);
        assert.equal(await dialogueOuvert(page, "alerte"), message, `${touche} ${saisie}: alert`);
        await fermeDialogue(page);
        assert.deepEqual(await vues(page), avant, `${touche} ${saisie}: the machine changed`);
        assert.ok((await lignesConsole(page)).includes(message), `${touche} ${saisie}: console`);
        assert.deepEqual(await page.evaluate(() => window.bloquants), []);
        sansErreur(erreurs);
        await contexte.close();
    });

test("Ctrl+G shows the address in the dump", async () => {
    const { contexte, page } = await ouvreSansBlocage();
    await repond(page, "Control+g", "$104");
    assert.equal(await texte(page, "DUMP01"), " 100 ff ff ff ff ff ff ff ff");
    assert.equal(await page.locator("#DUMP_SLIDE").inputValue(), "256");
    await contexte.close();
});

test("Ctrl+B toggles a breakpoint at an address", async () => {
    const { contexte, page } = await ouvreSansBlocage();
    await repond(page, "Control+b", "3");
    assert.match(await texte(page, "DESA02"), /^\*  3 /);
    assert.equal(await page.locator("#DESA02").getAttribute("class"), "w-ligne point");
    await repond(page, "Control+b", "$3");
    assert.match(await texte(page, "DESA02"), /^   3 /);
    await contexte.close();
});

test("a cancelled or empty question changes nothing", async () => {
    const { contexte, page } = await ouvreSansBlocage();
    const avant = await vues(page);
    await page.keyboard.press("Control+b");
    await dialogueOuvert(page);
    await page.keyboard.press("Escape");
    await page.waitForSelector("#dialogue:not([open])", { state: "attached" });
    await repond(page, "Control+g", "");
    assert.equal(await page.locator("#dialogue[open]").count(), 0);
    assert.deepEqual(await vues(page), avant);
    await contexte.close();
});

test("a click on a disassembly line toggles its breakpoint", async () => {
    const { contexte, page } = await ouvreSansBlocage();
    await page.locator("#DESA03").click();
    await trame(page);
    assert.match(await texte(page, "DESA03"), /^\*  6 /);
    await page.locator("#DESA03").click();
    await trame(page);
    assert.match(await texte(page, "DESA03"), /^   6 /);
    await contexte.close();
});
