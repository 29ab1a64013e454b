// Program files, chosen with #ouvrir or dropped on the page: a good one is loaded; a file over
// the tools' limit, a file too short, a folder or several files at once get their message and
// leave the machine as it was.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { dialogueOuvert, fermeDialogue, lance, lignesConsole, ouvre, programme, sansErreur, texte, trame, vues } from "./commun.mjs";

let navigateur;
before(async () => (navigateur = await lance()));
after(() => navigateur.close());

const TAILLE_MAX = 16 * 1024 * 1024;
// LOADI 5
const BON = programme([0x01, 0x05]);

async function ouvreApresUnePasse() {
    const ouverte = await ouvre(navigateur);
    // A first pass settles the ports' inputs, as any event does in the window.
    await ouverte.page.click("#DESA_PC");
    await trame(ouverte.page);
    return ouverte;
}

function choisit(page, nom, octets) {
    return page.setInputFiles("#ouvrir", { name: nom, mimeType: "application/octet-stream", buffer: octets });
}

// Drops files built in the page; a name ending in "/" stands for a folder.
function depose(page, fichiers) {
    return page.evaluate((fichiers) => {
        const dossier = fichiers.find(([nom]) => nom.endsWith("/"));
        let transfert;
        if (dossier) {
            const nom = dossier[0].slice(0, -1);
            transfert = {
                items: [{ kind: "file", webkitGetAsEntry: () => ({ isDirectory: true, name: nom }), getAsFile: () => null }],
                files: [],
            };
        } else {
            transfert = new DataTransfer();
            for (const [nom, octets] of fichiers) transfert.items.add(new File([new Uint8Array(octets)], nom));
        }
        const evenement = new Event("drop", { bubbles: true, cancelable: true });
        Object.defineProperty(evenement, "dataTransfer", { value: transfert });
        document.body.dispatchEvent(evenement);
    }, fichiers.map(([nom, octets]) => [nom, [...octets]]));
}

// name, how the file arrives, the alert's text
const REFUS = [
    ["over 16 MiB", (p) => choisit(p, "gros.bin", Buffer.alloc(TAILLE_MAX + 1)),
        "impossible de lire gros.bin: trop grand (plus de 16 Mio)"],
    ["too short", (p) => choisit(p, "court.bin", Buffer.from([0, 2])),
        "Erreur: fichier corrompu\nou fichier binaire non attendu.\nfichier vide ou trop court"],
    ["too short, dropped", (p) => depose(p, [["court.bin", [0]]]),
        "Erreur: fichier corrompu\nou fichier binaire non attendu.\nfichier vide ou trop court"],
    ["a folder dropped", (p) => depose(p, [["cours/", []]]),
        "impossible de lire cours: c'est un dossier"],
    ["several files dropped", (p) => depose(p, [["a.bin", BON], ["b.bin", BON]]),
        "un seul fichier a la fois: 2 fichiers deposes"],
];

for (const [nom, arrive, message] of REFUS)
    test(`${nom}: refused with its message, the machine unchanged`, async () => {
        const { contexte, page, erreurs } = await ouvreApresUnePasse();
        const avant = await vues(page);
        await arrive(page);
        assert.equal(await dialogueOuvert(page, "alerte"), message, `${nom}: alert`);
        await fermeDialogue(page);
        await trame(page);
        assert.deepEqual(await vues(page), avant, `${nom}: the machine changed`);
        sansErreur(erreurs);
        await contexte.close();
    });

test("a program file chosen is loaded and started", async () => {
    const { contexte, page, erreurs } = await ouvreApresUnePasse();
    await page.selectOption("#mode_console", "complete");
    await choisit(page, "cinq.bin", BON);
    await page.waitForFunction(() => document.getElementById("DESA01").textContent.includes("LOADI"));
    assert.match(await texte(page, "DESA01"), /^-> 0 LOADI 5$/);
    assert.equal(await texte(page, "DUMP01"), "   0  1  5  0  0  0  0  0  0");
    assert.ok((await lignesConsole(page)).includes("depart: 0"));
    await page.click("#B_STEP");
    await trame(page);
    assert.equal(await texte(page, "REG_A_DEC"), "5");
    assert.equal(await page.locator("#REG_A_DEC").getAttribute("class"), "w-registre change");
    sansErreur(erreurs);
    await contexte.close();
});

test("a program file dropped is loaded", async () => {
    const { contexte, page } = await ouvreApresUnePasse();
    await depose(page, [["sept.bin", programme([0x01, 0x07])]]);
    await page.waitForFunction(() => document.getElementById("DESA01").textContent.includes("LOADI"));
    assert.match(await texte(page, "DESA01"), /^-> 0 LOADI 7$/);
    await contexte.close();
});
