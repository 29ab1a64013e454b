// The page shows what the panel gives natively for the same command sequence: quorvel-vues (a
// native tool over the same panel) prints the view, the dialogs' texts and the console lines
// after a sequence; the page plays the sequence with clicks, keys and files. So the page can
// never drift from the window.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { lance, lignesConsole, ouvre, programme, sansErreur, trame } from "./commun.mjs";
import { CLASSES_VUE } from "../../web/src/rendu.js";

const OUTIL = process.env.QUORVEL_VUES || "build/tools/vues/quorvel-vues";
const dossier = mkdtempSync(join(tmpdir(), "quorvel-vues-"));
const fichier = (nom, octets) => {
    const chemin = join(dossier, nom);
    writeFileSync(chemin, octets);
    return chemin;
};
// LOADI $2a, STORE $0040, then LOADI 5 for a second run of the same program.
const STOCKE = fichier("stocke.bin", programme([0x01, 0x2a, 0x06, 0x00, 0x40, 0x01, 0x05]));
const COURT = fichier("court.bin", Buffer.from([0, 2]));
const SOURCE = fichier("boucle.s", "debut: LOADI 7\n  STORE 4096\n  B debut\n");
// A compare that sets Z, then N and C.
const DRAPEAUX = fichier("drapeaux.s", "  LOADI 5\n  CMPI 5\n  CMPI 6\nfin: B fin\n");
const FAUSSE = fichier("faux.s", "  LAOD 5\n");

let navigateur;
before(async () => (navigateur = await lance()));
after(() => navigateur.close());

// One step of a sequence in the page: [name, text] as quorvel-vues names it.
async function joue(page, nom, texte, dialogues) {
    const question = async (touche) => {
        await page.keyboard.press(touche);
        await page.waitForSelector("#dialogue[open]");
        dialogues.push(await page.locator("#dialogue_texte").textContent());
        await page.locator("#dialogue_saisie").fill(texte);
        await page.keyboard.press("Enter");
    };
    if (nom === "ALLER") await question("Control+g");
    else if (nom === "POINT_ADRESSE") await question("Control+b");
    else if (nom === "POINT_PC") await page.keyboard.press("F9");
    else if (nom === "EFFACE_POINTS") await page.keyboard.press("Shift+F9");
    else if (nom.startsWith("REG_")) {
        await page.fill(`#${nom}`, texte);
        await page.press(`#${nom}`, "Enter");
    } else if (nom === "DUMP_SLIDE") await page.locator("#DUMP_SLIDE").fill(texte);
    else if (nom === "VITESSE") await page.selectOption("#VITESSE", texte);
    else if (nom === "VUE_SOURCE") await page.setChecked("#vue_source", texte === "1");
    else if (nom === "CONSOLE") await page.selectOption("#mode_console", texte);
    else if (nom === "VALID_MEM") {
        const [a, v, x] = texte.split("\n");
        await page.fill("#adresse_select", a);
        await page.fill("#valeur_select", v);
        await page.fill("#multiplicateur_select", x);
        await page.click("#VALID_MEM");
    } else if (nom === "OUVRE") await page.setInputFiles("#ouvrir", texte);
    else await page.click(`#${nom}`);
    await trame(page);
    // An alert that the step raised: its text, then closed, as quorvel-vues closes it.
    while (await page.locator('#dialogue[open][data-genre="alerte"]').count()) {
        dialogues.push(await page.locator("#dialogue_texte").textContent());
        await page.click("#dialogue_ok");
        await trame(page);
    }
}

// The tool's arguments for the same sequence: a question is asked, then answered.
function arguments_outil(sequence) {
    const a = [];
    for (const [nom, texte = ""] of sequence) {
        if (nom === "ALLER") a.push("DEMANDE_ALLER", `REPONSE=${texte}`);
        else if (nom === "POINT_ADRESSE") a.push("DEMANDE_POINT", `REPONSE=${texte}`);
        else a.push(texte === "" ? nom : `${nom}=${texte}`);
    }
    return a;
}

// What the page shows of each element that the panel's view names, in the view's own terms.
function lit(page, ids) {
    return page.evaluate(
        ({ ids, classes }) => {
            const r = {};
            for (const id of ids) {
                const e = document.getElementById(id);
                const marques = classes.filter((c) => e.classList.contains(c));
                if (e.classList.contains("w-drapeau")) r[id] = { donnees: { etat: e.dataset.etat }, titre: e.title };
                else if (e.classList.contains("w-bit")) r[id] = { donnees: { direction: e.dataset.direction, etat: e.dataset.etat } };
                else if (e.tagName === "INPUT") r[id] = { valeur: e.value, classes: marques };
                else r[id] = { texte: e.textContent, classes: marques };
            }
            return r;
        },
        { ids, classes: CLASSES_VUE },
    );
}

// name, sequence of [command, text]
const SEQUENCES = [
    ["steps and a step back", [["B_STEP"], ["B_STEP"], ["B_STEP"], ["B_RETOUR"]]],
    ["registers typed", [["REG_A_HEX", "2a"], ["REG_X_HEX", "1234"], ["REG_PC_HEX", "zz"], ["B_STEP"]]],
    ["memory fill and the dump", [["VALID_MEM", "$fffe\n$7\n4"], ["DUMP_D"], ["DUMP_SLIDE", "65440"], ["DUMP_U"]]],
    ["disassembly and breakpoints", [["DESA_D"], ["DESA03"], ["POINT_PC"], ["B_STEP"], ["DESA_PC"], ["EFFACE_POINTS"], ["DESA05"]]],
    ["questions and their refusals", [["ALLER", "$104"], ["POINT_ADRESSE", "fin"], ["ALLER", "70000"], ["POINT_ADRESSE", "$2"]]],
    ["an input bit", [["DESA_PC"], ["PortB_ES3"], ["PortC_ES0"], ["PortB_ES3"], ["PortB_ES5"]]],
    ["a program file, run and reset", [["OUVRE", STOCKE], ["B_STEP"], ["B_STEP"], ["B_RESET"], ["B_STEP"]]],
    ["a short file refused", [["B_STEP"], ["OUVRE", COURT]]],
    ["a source, its labels and a breakpoint", [["OUVRE", SOURCE], ["POINT_ADRESSE", "debut"], ["B_STEP"], ["B_STEP"]]],
    // A source goes into the page's editor, which lists its errors instead of an alert: the machine
    // is left as the panel leaves it without the file.
    ["a source with errors, in the editor", [["B_STEP"], ["OUVRE", FAUSSE]], { editeur: true }],
    ["the flags after compares", [["OUVRE", DRAPEAUX], ["B_STEP"], ["B_STEP"], ["B_STEP"]]],
    ["a source without its lines, then with them", [["OUVRE", SOURCE], ["VUE_SOURCE", "-1"], ["B_STEP"], ["VUE_SOURCE", "1"]]],
    ["a speed and a step", [["VITESSE", "5"], ["B_STEP"], ["B_STEP"]]],
    ["the window's full trace", [["CONSOLE", "complete"], ["B_STEP"], ["DESA_D"], ["EFFACE_POINTS"], ["OUVRE", STOCKE], ["B_RETOUR"]]],
    ["no trace, then instructions again", [["CONSOLE", "aucune"], ["B_STEP"], ["DESA03"], ["CONSOLE", "instructions"], ["B_STEP"]]],
];

for (const [nom, sequence, { editeur = false } = {}] of SEQUENCES)
    test(`the page shows what the panel gives: ${nom}`, async () => {
        const panneau = editeur ? sequence.filter(([commande]) => commande !== "OUVRE") : sequence;
        const attendu = JSON.parse(execFileSync(OUTIL, arguments_outil(panneau), { encoding: "utf8" }));
        const { contexte, page, erreurs } = await ouvre(navigateur);
        const dialogues = [];
        for (const [commande, texte = ""] of sequence) await joue(page, commande, texte, dialogues);
        const ids = Object.keys(attendu.vue.elements);
        const montre = await lit(page, ids);
        for (const id of ids) {
            const { version, ...vue } = attendu.vue.elements[id];
            assert.deepEqual(montre[id], vue, `${nom}: ${id}`);
        }
        assert.equal(await page.title(), attendu.vue.titre, `${nom}: title`);
        assert.deepEqual(dialogues, attendu.demandes.map((d) => d.texte), `${nom}: dialogs`);
        assert.deepEqual(await lignesConsole(page), attendu.console, `${nom}: console`);
        if (editeur)
            assert.match(await page.locator("#diagnostics").textContent(), /faux\.s:1: mnemonique inconnu: LAOD/);
        sansErreur(erreurs);
        await contexte.close();
    });

test("B_AIDE shows the window's Help text", async () => {
    const attendu = execFileSync(OUTIL, ["--aide"], { encoding: "utf8" });
    const { contexte, page, erreurs } = await ouvre(navigateur);
    await page.click("#B_AIDE");
    assert.ok(await page.locator("#texte_aide_fenetre").isVisible(), "the Help text is not shown");
    assert.equal(await page.locator("#texte_aide_fenetre").textContent(), attendu);
    assert.match(attendu, /^Machine a accumulateur : aide\n/);
    sansErreur(erreurs);
    await contexte.close();
});
