// Every element a test reads the page by: the window's widget names as ids, of the right kind.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { lance, ouvre, numerotes, sansErreur } from "./commun.mjs";

let navigateur;
before(async () => (navigateur = await lance()));
after(() => navigateur.close());

// Each test in its own context.
function avecPage(nom, corps) {
    test(nom, async () => {
        const ouverte = await ouvre(navigateur);
        try {
            await corps(ouverte);
            sansErreur(ouverte.erreurs);
        } finally {
            await ouverte.contexte.close();
        }
    });
}

const lettres = ["A", "B", "C"];
// id, tag, type (inputs)
const ATTENDUS = [
    ...["REG_A_HEX", "REG_TMPA_HEX", "REG_X_HEX", "REG_PC_HEX"].map((id) => [id, "INPUT", "text"]),
    ...["REG_A_BIN", "REG_A_DEC", "REG_TMPA_BIN", "REG_TMPA_DEC", "REG_CCR_BIN", "REG_X_DEC",
        "REG_PC_DEC"].map((id) => [id, "DIV"]),
    ...numerotes("DESA").map((id) => [id, "DIV"]),
    ...numerotes("DUMP").map((id) => [id, "DIV"]),
    ["DUMP_SLIDE", "INPUT", "range"],
    ...["DUMP_U", "DUMP_D", "DESA_U", "DESA_PC", "DESA_D", "B_PLAY", "B_STOP", "B_STEP", "B_RESET",
        "B_RETOUR", "VALID_MEM", "B_AIDE"].map((id) => [id, "BUTTON"]),
    ...["adresse_select", "valeur_select", "multiplicateur_select"].map((id) => [id, "INPUT", "text"]),
    ["VITESSE", "SELECT"],
    ...lettres.map((l) => [`Port${l}_valeur`, "DIV"]),
    ...lettres.flatMap((l) => Array.from({ length: 8 }, (_, n) => [`Port${l}_ES${n}`, "BUTTON"])),
    ["console", "DIV"],
    ["mode_console", "SELECT"],
    ["ouvrir", "INPUT", "file"],
    ["aide", "SECTION"],
];

avecPage("every id is there once, with its kind", async ({ page }) => {
    for (const [id, balise, genre] of ATTENDUS) {
        const trouve = await page.evaluate(
            (id) => {
                const tous = document.querySelectorAll(`[id="${id}"]`);
                const e = tous[0];
                return e ? { n: tous.length, balise: e.tagName, genre: e.type } : null;
            },
            id,
        );
        assert.ok(trouve, `${id}: missing`);
        assert.equal(trouve.n, 1, `${id}: not unique`);
        assert.equal(trouve.balise, balise, `${id}: element`);
        if (genre) assert.equal(trouve.genre, genre, `${id}: type`);
    }
});

avecPage("texts are shown as they are, blanks included", async ({ page }) => {
    for (const id of ["REG_X_DEC", "DESA01", "DUMP01", "PortA_valeur", "console"]) {
        const blancs = await page.evaluate((id) => getComputedStyle(document.getElementById(id)).whiteSpace, id);
        assert.equal(blancs, "pre", `${id}: white-space`);
    }
});

avecPage("the slider, the speeds and the console modes", async ({ page }) => {
    const curseur = await page.evaluate(() => {
        const e = document.getElementById("DUMP_SLIDE");
        return [e.min, e.max];
    });
    assert.deepEqual(curseur, ["0", "65440"]);
    const options = (id) =>
        page.evaluate((id) => [...document.getElementById(id).options].map((o) => o.text), id);
    assert.deepEqual(await options("VITESSE"),
        ["max", "illimitee", "1000 pas/s", "100 pas/s", "20 pas/s", "5 pas/s", "1 pas/s"]);
    assert.deepEqual(await options("mode_console"), ["instructions", "complete", "aucune"]);
    assert.equal(await page.locator("#mode_console").inputValue(), "instructions");
});

avecPage("each bit button says its direction and state", async ({ page }) => {
    for (const l of lettres)
        for (let n = 0; n < 8; n++) {
            const d = await page.evaluate((id) => ({ ...document.getElementById(id).dataset }), `Port${l}_ES${n}`);
            assert.match(d.direction, /^(sortie|entree)$/, `Port${l}_ES${n}: data-direction`);
            assert.match(d.etat, /^[01]$/, `Port${l}_ES${n}: data-etat`);
        }
});

avecPage("each button's title names its key", async ({ page }) => {
    const cles = [["B_PLAY", "F5"], ["B_STEP", "F7"], ["B_RETOUR", "F8"], ["B_STOP", "Echap"]];
    for (const [id, cle] of cles)
        assert.match(await page.locator(`#${id}`).getAttribute("title"), new RegExp(`\\(${cle}\\)`), id);
});
