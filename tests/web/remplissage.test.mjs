// The memory fill reads its three texts as the window reads them: decimal, or hexadecimal after
// a "$"; the addresses wrap past $ffff; a count of zero or less writes nothing.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { lance, ouvre, sansErreur, texte, trame } from "./commun.mjs";

let navigateur;
before(async () => (navigateur = await lance()));
after(() => navigateur.close());

// adresse, valeur, x, how the fill arrives, the dump's slider, dump lines expected (id, text)
const CAS = [
    ["$10", "$ab", "3", "VALID_MEM", 0, [["DUMP03", "  10 ab ab ab ff ff ff ff ff"]]],
    ["16", "171", "2", "Enter", 0, [["DUMP03", "  10 ab ab ff ff ff ff ff ff"]]],
    ["$fffe", "1", "4", "VALID_MEM", 0, [["DUMP01", "   0  1  1 ff ff ff ff ff ff"]]],
    ["$fffe", "1", "4", "VALID_MEM", 65440, [["DUMP12", "fff8 ff ff ff ff ff ff  1  1"]]],
    ["$10", "$ab", "0", "VALID_MEM", 0, [["DUMP03", "  10 ff ff ff ff ff ff ff ff"]]],
    ["$10", "$ab", "-2", "VALID_MEM", 0, [["DUMP03", "  10 ff ff ff ff ff ff ff ff"]]],
    ["$8", "$1ff", "1", "VALID_MEM", 0, [["DUMP02", "   8 ff ff ff ff ff ff ff ff"]]],
    ["$8", "$102", "1", "VALID_MEM", 0, [["DUMP02", "   8  2 ff ff ff ff ff ff ff"]]],
];

for (const [adresse, valeur, nombre, comment, curseur, lignes] of CAS)
    test(`fill "${adresse}" "${valeur}" x "${nombre}" (${comment}, dump at ${curseur})`, async () => {
        const { contexte, page, erreurs } = await ouvre(navigateur);
        await page.fill("#adresse_select", adresse);
        await page.fill("#valeur_select", valeur);
        await page.fill("#multiplicateur_select", nombre);
        if (comment === "Enter") await page.press("#multiplicateur_select", "Enter");
        else await page.click(`#${comment}`);
        if (curseur) await page.locator("#DUMP_SLIDE").fill(String(curseur));
        await trame(page);
        for (const [id, attendu] of lignes) assert.equal(await texte(page, id), attendu, id);
        sansErreur(erreurs);
        await contexte.close();
    });
