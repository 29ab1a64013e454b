// The panel and the side column: side by side at 1280x720, the column below when narrower, and
// never a horizontal scroll; the panel keeps the window's arrangement.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { lance, ouvre, sansErreur } from "./commun.mjs";

let navigateur;
before(async () => (navigateur = await lance()));
after(() => navigateur.close());

function mesures(page) {
    return page.evaluate(() => {
        const boite = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
        const d = document.documentElement;
        return {
            panneau: boite("panneau"),
            colonne: boite("colonne"),
            console: boite("console"),
            largeurDefilee: d.scrollWidth,
            largeurVue: d.clientWidth,
            fenetre: innerWidth,
            ids: Object.fromEntries(
                ["B_RESET", "B_STOP", "B_PLAY", "B_STEP", "DESA01", "DUMP01", "DUMP_SLIDE",
                    "REG_A_HEX", "REG_PC_HEX", "PortA_valeur", "PortC_valeur"].map((id) => [id, boite(id)]),
            ),
        };
    });
}

// viewport, side by side
const CAS = [
    [1280, 720, true],
    [1100, 720, true],
    [1024, 768, false],
    [800, 600, false],
    [390, 844, false],
];

for (const [largeur, hauteur, coteACote] of CAS)
    test(`${largeur}x${hauteur}: ${coteACote ? "side by side" : "column below"}, no horizontal scroll`, async () => {
        const { contexte, page, erreurs } = await ouvre(navigateur, { largeur, hauteur });
        const m = await mesures(page);
        assert.ok(m.largeurDefilee <= m.largeurVue, `${largeur}: scrolls horizontally (${m.largeurDefilee} > ${m.largeurVue})`);
        assert.ok(m.panneau.right <= m.fenetre + 0.5, `${largeur}: panel wider than the viewport`);
        assert.ok(m.colonne.right <= m.fenetre + 0.5, `${largeur}: column wider than the viewport`);
        if (coteACote) {
            assert.ok(m.colonne.left >= m.panneau.right, `${largeur}: column not right of the panel`);
            assert.ok(Math.abs(m.colonne.top - m.panneau.top) < 2, `${largeur}: column not beside the panel`);
            assert.ok(m.colonne.bottom <= hauteur, `${largeur}: column taller than the viewport`);
        } else {
            assert.ok(m.colonne.top >= m.panneau.bottom, `${largeur}: column not below the panel`);
        }
        assert.ok(m.console.height >= 100, `${largeur}: console too small`);
        sansErreur(erreurs);
        await contexte.close();
    });

test("the panel keeps the window's arrangement", async () => {
    const { contexte, page } = await ouvre(navigateur);
    const { ids } = await mesures(page);
    const gauche = (a, b) => ids[a].right <= ids[b].left + 0.5;
    const dessus = (a, b) => ids[a].bottom <= ids[b].top + 0.5;
    // reset, stop, run, step from left to right; registers above ports above buttons above views
    assert.ok(gauche("B_RESET", "B_STOP") && gauche("B_STOP", "B_PLAY") && gauche("B_PLAY", "B_STEP"), "run buttons' order");
    assert.ok(gauche("REG_A_HEX", "REG_PC_HEX"), "registers' order");
    assert.ok(gauche("PortA_valeur", "PortC_valeur"), "ports' order");
    assert.ok(dessus("REG_A_HEX", "PortA_valeur") && dessus("PortA_valeur", "B_STEP") && dessus("B_STEP", "DESA01"), "areas' order");
    assert.ok(gauche("DESA01", "DUMP01") && gauche("DUMP01", "DUMP_SLIDE"), "views' order");
    await contexte.close();
});

test("narrow, the whole panel is visible: it scales down to the width", async () => {
    const { contexte, page } = await ouvre(navigateur, { largeur: 390, hauteur: 844 });
    const m = await mesures(page);
    assert.ok(m.panneau.width <= 390 && m.panneau.width > 300, `panel width ${m.panneau.width}`);
    assert.ok(m.ids.DUMP_SLIDE.right <= m.panneau.right + 0.5, "the slider is cut off");
    await contexte.close();
});

test("AIDE... opens the help in the side column, Fermer closes it", async () => {
    const { contexte, page, erreurs } = await ouvre(navigateur);
    assert.ok(!(await page.locator("#aide").isVisible()), "help shown at start");
    await page.click("#B_AIDE");
    assert.ok(await page.locator("#aide").isVisible(), "help not shown");
    const [aide, panneau] = await page.evaluate(() =>
        ["aide", "panneau"].map((id) => document.getElementById(id).getBoundingClientRect().toJSON()),
    );
    assert.ok(aide.left >= panneau.right, "help not beside the panel");
    assert.ok(await page.locator("#console").isVisible(), "the console went away");
    await page.click("#fermer_aide");
    assert.ok(!(await page.locator("#aide").isVisible()), "help still shown");
    sansErreur(erreurs);
    await contexte.close();
});
