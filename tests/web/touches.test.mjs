// The keys: each does its command and keeps the browser from its own use of it; typed into a
// text input, a key is left to the input.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { lance, ouvre, sansErreur, texte, trame, dialogueOuvert } from "./commun.mjs";

let navigateur;
before(async () => (navigateur = await lance()));
after(() => navigateur.close());

const pc = (page) => texte(page, "REG_PC_DEC");
const enMarche = (page) => page.evaluate(() => document.body.classList.contains("en-marche"));

// key(s) pressed in order, then what the page shows
const CAS = [
    ["F7 steps", ["F7"], async (p) => assert.equal(await pc(p), "    1")],
    ["F8 steps back", ["F7", "F7", "F8"], async (p) => assert.equal(await pc(p), "    1")],
    ["F5 runs", ["F5"], async (p) => assert.ok(await enMarche(p), "not running")],
    ["Escape stops", ["F5", "Escape"], async (p) => assert.ok(!(await enMarche(p)), "still running")],
    ["F9 sets a breakpoint at PC", ["F9"], async (p) => assert.match(await texte(p, "DESA01"), /^\*> 0 /)],
    ["Shift+F9 clears them", ["F9", "Shift+F9"], async (p) => assert.match(await texte(p, "DESA01"), /^-> 0 /)],
    ["Ctrl+G asks for an address", ["Control+g"], async (p) => assert.match(await dialogueOuvert(p), /Adresse a montrer dans le dump/)],
    ["Ctrl+B asks for a breakpoint", ["Control+b"], async (p) => assert.match(await dialogueOuvert(p), /Point d'arret a poser ou a retirer/)],
];

async function notePrevention(page) {
    await page.evaluate(() => {
        window.prevenues = [];
        window.addEventListener("keydown", (e) => {
            if (!["Shift", "Control", "Alt", "Meta"].includes(e.key)) window.prevenues.push(e.defaultPrevented);
        });
    });
}

for (const [nom, touches, verifie] of CAS)
    test(nom, async () => {
        const { contexte, page, erreurs } = await ouvre(navigateur);
        await notePrevention(page);
        await page.locator("#DUMP01").click(); // focus on the page, outside any input
        for (const t of touches) {
            await page.keyboard.press(t);
            await trame(page);
        }
        await verifie(page);
        const prevenues = await page.evaluate(() => window.prevenues);
        assert.deepEqual(prevenues, touches.map(() => true), `${nom}: the browser's action not prevented`);
        sansErreur(erreurs);
        await contexte.close();
    });

test("a key typed into a text input is left to it", async () => {
    const { contexte, page } = await ouvre(navigateur);
    await notePrevention(page);
    await page.locator("#adresse_select").click();
    for (const t of ["F7", "F5", "Control+g"]) {
        await page.keyboard.press(t);
        await trame(page);
    }
    assert.equal(await pc(page), "    0");
    assert.ok(!(await enMarche(page)), "a key ran the machine from an input");
    assert.equal(await page.locator("#dialogue[open]").count(), 0, "a dialog opened");
    assert.deepEqual(await page.evaluate(() => window.prevenues), [false, false, false]);
    await contexte.close();
});

// As in the window, an open question holds the run; the page itself stays live (its frames go on).
test("a question holds the run without blocking the page; answered, the run goes on and the buttons answer", async () => {
    const { contexte, page } = await ouvre(navigateur);
    await page.locator("#DUMP01").click();
    await page.keyboard.press("F5");
    await page.keyboard.press("Control+g");
    await dialogueOuvert(page);
    await trame(page);
    const avant = await pc(page);
    await trame(page);
    await trame(page);
    assert.equal(await pc(page), avant, "the run went on during the question");
    await page.locator("#dialogue_annuler").click();
    await page.waitForFunction((avant) => document.getElementById("REG_PC_DEC").textContent !== avant, avant);
    await page.locator("#B_STOP").click();
    await trame(page);
    assert.ok(!(await enMarche(page)), "B_STOP did not stop the run");
    await contexte.close();
});
