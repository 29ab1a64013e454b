// Each control of the panel reaches the machine and the views show its effect.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { lance, ouvre, sansErreur, texte, trame } from "./commun.mjs";

let navigateur;
before(async () => (navigateur = await lance()));
after(() => navigateur.close());

const clic = (id) => async (p) => {
    await p.click(`#${id}`);
    await trame(p);
};
const tape = (id, valeur) => async (p) => {
    await p.fill(`#${id}`, valeur);
    await p.press(`#${id}`, "Enter");
    await trame(p);
};
const glisse = (valeur) => async (p) => {
    await p.locator("#DUMP_SLIDE").fill(valeur);
    await trame(p);
};
const etat = (id) => (p) => p.evaluate((id) => document.getElementById(id).dataset.etat, id);

// name, actions, what to read, expected
const CAS = [
    ["B_STEP", [clic("B_STEP")], (p) => texte(p, "REG_PC_DEC"), "    1"],
    ["B_RETOUR", [clic("B_STEP"), clic("B_STEP"), clic("B_RETOUR")], (p) => texte(p, "REG_PC_DEC"), "    1"],
    ["B_RESET", [clic("B_STEP"), clic("B_RESET")], (p) => texte(p, "REG_PC_DEC"), "    0"],
    // As in the window, a typed register is read by the next pass and shown at the next drawing.
    ["REG_PC_HEX typed", [tape("REG_PC_HEX", "1f"), clic("DESA_PC")], (p) => texte(p, "DESA01"), "-> 1f NOP -1,X"],
    ["REG_A_HEX typed", [tape("REG_A_HEX", "2a"), clic("B_STEP")], (p) => texte(p, "REG_A_BIN"), "00101010"],
    // The view follows PC when PC leaves it: PC on line 2 first.
    ["DESA_D", [tape("REG_PC_HEX", "3"), clic("DESA_D")], (p) => texte(p, "DESA01"), "-> 3 NOP -1,X"],
    ["DESA_PC", [clic("DESA_D"), clic("DESA_PC")], (p) => texte(p, "DESA01"), "-> 0 NOP -1,X"],
    ["DUMP_D", [clic("DUMP_D")], (p) => texte(p, "DUMP01"), "   8 ff ff ff ff ff ff ff ff"],
    ["DUMP_U", [clic("DUMP_D"), clic("DUMP_D"), clic("DUMP_U")], (p) => texte(p, "DUMP01"), "   8 ff ff ff ff ff ff ff ff"],
    ["DUMP_U at the top", [clic("DUMP_U")], (p) => texte(p, "DUMP01"), "   0 ff ff ff ff ff ff ff ff"],
    ["DUMP_SLIDE", [glisse("8192")], (p) => texte(p, "DUMP01"), "2000 ff ff ff ff ff ff ff ff"],
    ["DUMP_SLIDE at the end", [glisse("65440")], (p) => texte(p, "DUMP12"), "fff8 ff ff ff ff ff ff ff ff"],
    ["an input bit clicked", [clic("DESA_PC"), clic("PortB_ES3")], etat("PortB_ES3"), "1"],
    ["an input bit clicked twice", [clic("DESA_PC"), clic("PortB_ES3"), clic("PortB_ES3")], etat("PortB_ES3"), "0"],
    ["an input bit's value", [clic("DESA_PC"), clic("PortB_ES3")], (p) => texte(p, "PortB_valeur"), "00001000"],
];

for (const [nom, actions, lit, attendu] of CAS)
    test(nom, async () => {
        const { contexte, page, erreurs } = await ouvre(navigateur);
        for (const action of actions) await action(page);
        assert.equal(await lit(page), attendu, nom);
        sansErreur(erreurs);
        await contexte.close();
    });

test("B_PLAY runs, B_STOP stops, and the page answers meanwhile", async () => {
    const { contexte, page } = await ouvre(navigateur);
    await page.click("#B_PLAY");
    await page.waitForFunction(() => parseInt(document.getElementById("REG_PC_DEC").textContent) > 100);
    await page.click("#DUMP_D");
    await page.waitForFunction(() => document.getElementById("DUMP01").textContent.startsWith("   8"));
    await page.click("#B_STOP");
    await trame(page);
    const pc = await texte(page, "REG_PC_DEC");
    await trame(page);
    assert.equal(await texte(page, "REG_PC_DEC"), pc, "still running after B_STOP");
    await contexte.close();
});

test("a register being typed during a run keeps its text; left, the machine takes it", async () => {
    const { contexte, page } = await ouvre(navigateur);
    await page.click("#B_PLAY");
    await page.fill("#REG_PC_HEX", "4000");
    await trame(page);
    await trame(page);
    assert.equal(await page.locator("#REG_PC_HEX").inputValue(), "4000", "the text being typed was overwritten");
    // Leaving the input enters it; the run stops a few steps later (far from wrapping past $ffff).
    await page.click("#B_STOP");
    await trame(page);
    assert.ok(parseInt(await texte(page, "REG_PC_DEC")) >= 0x4000, "PC not taken from the input");
    assert.match(await page.locator("#REG_PC_HEX").inputValue(), /^ {3}[ 0-9a-f]{4}$/);
    await contexte.close();
});
