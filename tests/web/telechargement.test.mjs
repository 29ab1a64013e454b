// Downloads: the source as NOM, and the program file as NOM with .bin in place of its
// extension, byte for byte what quorvel-asm writes for the same source.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { copyFileSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { lance, ouvre, sansErreur } from "./commun.mjs";
import { EXEMPLES, QUORVEL_ASM, avis, dossierTemporaire, ecritSource, lanceOutil } from "./editeur_commun.mjs";

let navigateur;
before(async () => (navigateur = await lance()));
after(() => navigateur.close());

async function telecharge(page, bouton) {
    const [telechargement] = await Promise.all([page.waitForEvent("download"), page.click(bouton)]);
    const chemin = await telechargement.path();
    return { nom: telechargement.suggestedFilename(), octets: readFileSync(chemin) };
}

// example, name typed in #nom, name of the program file
const EXEMPLES_ASM = [
    ["compteur.s", "compteur.s", "compteur.bin"],
    ["multiplication.s", "mult.S", "mult.bin"],
    ["somme_table.s", "somme", "somme.bin"],
];

for (const [exemple, nom, nomBin] of EXEMPLES_ASM)
    test(`${exemple}: the program download equals quorvel-asm's output`, async () => {
        const dossier = dossierTemporaire();
        copyFileSync(join(EXEMPLES, exemple), join(dossier, "copie.s"));
        const r = lanceOutil(QUORVEL_ASM, ["copie.s", "-o", "copie.bin"], dossier);
        assert.equal(r.statut, 0, r.erreur);
        const attendu = readFileSync(join(dossier, "copie.bin"));
        const source = readFileSync(join(EXEMPLES, exemple), "utf8");

        const { contexte, page, erreurs } = await ouvre(navigateur, {
            avant: (c) => c.setDefaultTimeout(10000),
        });
        await ecritSource(page, source);
        await page.fill("#nom", nom);
        const programme = await telecharge(page, "#telecharger_programme");
        assert.equal(programme.nom, nomBin);
        assert.ok(programme.octets.equals(attendu), `${exemple}: bytes differ from quorvel-asm's`);
        const texte = await telecharge(page, "#telecharger_source");
        assert.equal(texte.nom, nom);
        assert.equal(texte.octets.toString("utf8"), source);
        sansErreur(erreurs);
        await contexte.close();
    });

test("a text with errors gives no program file, and says why", async () => {
    const { contexte, page } = await ouvre(navigateur);
    await ecritSource(page, "  FOO 3\n");
    let telecharge = false;
    page.on("download", () => (telecharge = true));
    await page.click("#telecharger_programme");
    assert.equal(await avis(page), "Pas de programme a telecharger: le texte a des erreurs.");
    await page.waitForTimeout(300);
    assert.equal(telecharge, false);
    await contexte.close();
});
