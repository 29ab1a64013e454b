// Links: #partager puts the source (raw DEFLATE, base64url without padding), its name and the
// exercise in the address bar; opening a link loads it, keeps the student's text for
// #restaurer, and removes the fragment; a bad link gets a notice and a console line, and the
// editor keeps the student's text.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { deflateRawSync, inflateRawSync } from "node:zlib";
import { URL_PAGE, lance, lignesConsole, ouvre, sansErreur, texte } from "./commun.mjs";
import { EXEMPLES, avis, choisit, ecritSource, texteSource } from "./editeur_commun.mjs";

let navigateur;
before(async () => (navigateur = await lance()));
after(() => navigateur.close());

const MIEN = "; mon texte a moi\ndebut: LOADI 1\n B debut\n";
const PARTAGE = "; partage\ndebut: LOADI 42\n B debut\n";
const b64 = (octets) => Buffer.from(octets).toString("base64url");
const lien = (source, suite = "") => `${URL_PAGE}#source=${b64(deflateRawSync(Buffer.from(source)))}${suite}`;

function fragment(url) {
    const parties = Object.fromEntries(new URL(url).hash.slice(1).split("&").map((p) => p.split("=")));
    const texteDe = (d) => inflateRawSync(Buffer.from(d, "base64url")).toString("utf8");
    return { parties, texteDe };
}

// A context whose autosaved text is MIEN; then a page of it on url.
async function visiteAvecTexte(url) {
    const ouverte = await ouvre(navigateur);
    await ecritSource(ouverte.page, MIEN);
    // Autosaved: the slot holds it (a loaded machine may take longer than the save's delay).
    await ouverte.page.waitForFunction(
        (mien) => localStorage.getItem("quorvel.editeur.texte") === mien,
        MIEN,
        { timeout: 20000 },
    );
    const page = await ouverte.contexte.newPage();
    const messages = [];
    const erreurs = [];
    page.on("console", (m) => messages.push(`${m.type()}: ${m.text()}`));
    page.on("pageerror", (e) => erreurs.push(String(e)));
    await page.goto(url);
    await page.waitForSelector("html[data-lien='1']", { timeout: 20000 });
    return { contexte: ouverte.contexte, page, messages, erreurs };
}

test("#partager: the fragment holds the source, its name and the exercise", async () => {
    // A browser that refuses the clipboard.
    const { contexte, page, erreurs } = await ouvre(navigateur, {
        avant: (c) =>
            c.addInitScript(() => {
                navigator.clipboard.writeText = () => Promise.reject(new DOMException("non", "NotAllowedError"));
            }),
    });
    const exercice = readFileSync(join(EXEMPLES, "attente.toml"));
    await choisit(page, "attente.toml", exercice);
    await page.waitForFunction(() => document.getElementById("exercice").textContent.includes("attente.toml"));
    await ecritSource(page, PARTAGE + "; é\n");
    await page.fill("#nom", "mon programme.s");
    await page.click("#partager");
    await page.waitForFunction(() => location.hash.startsWith("#source="));
    const { parties, texteDe } = fragment(page.url());
    assert.deepEqual(Object.keys(parties), ["source", "nom", "exercice"]);
    assert.doesNotMatch(parties.source, /[=+/]/, "base64url without padding");
    assert.equal(texteDe(parties.source), PARTAGE + "; é\n");
    assert.equal(decodeURIComponent(parties.nom), "mon programme.s");
    assert.equal(texteDe(parties.exercice), exercice.toString("utf8"));
    // The notice says where the link is.
    assert.equal(await avis(page), "Le lien est dans la barre d'adresse: copiez-le pour le partager.");
    sansErreur(erreurs);
    await contexte.close();
});

test("#partager copies the link to the clipboard when the browser allows", async () => {
    const { contexte, page } = await ouvre(navigateur, {
        avant: (c) => c.grantPermissions(["clipboard-read", "clipboard-write"]),
    });
    await ecritSource(page, PARTAGE);
    await page.click("#partager");
    await page.waitForFunction(() => document.getElementById("avis").textContent !== "");
    assert.equal(await avis(page), "Lien copie dans le presse-papiers (il est aussi dans la barre d'adresse).");
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), page.url());
    await contexte.close();
});

test("a link is loaded, the fragment removed, and #restaurer brings the student's text back", async () => {
    const exercice = readFileSync(join(EXEMPLES, "attente.toml"));
    const { contexte, page, erreurs } = await visiteAvecTexte(
        lien(PARTAGE, `&nom=${encodeURIComponent("partage du prof.s")}&exercice=${b64(deflateRawSync(exercice))}`),
    );
    assert.equal(await texteSource(page), PARTAGE);
    assert.equal(await page.inputValue("#nom"), "partage du prof.s");
    await page.waitForFunction(() => document.getElementById("DESA01").textContent.includes("LOADI"));
    assert.match(await texte(page, "DESA01"), /^-> 0 debut: LOADI 42$/);
    assert.equal(new URL(page.url()).hash, "", "the fragment stays");
    assert.match(await page.locator("#exercice").textContent(), /Attendre l'interrupteur 0 du port B \(exercice.toml\)/);
    assert.equal(await page.isDisabled("#restaurer"), false);
    // A reload does not apply the link again, and the student's text is still kept.
    await page.reload();
    await page.waitForSelector("html[data-lien='1']");
    assert.equal(await texteSource(page), PARTAGE);
    await page.click("#restaurer");
    assert.equal(await texteSource(page), MIEN);
    assert.equal(await page.inputValue("#nom"), "programme.s");
    assert.deepEqual(erreurs, []);
    await contexte.close();
});

const GROS = deflateRawSync(Buffer.alloc(16 * 1024 * 1024 + 1, 0x20));

// name, fragment after #source=, the reason in the notice
const MAUVAIS = [
    ["not base64url", "@@@!", "le lien est abime: son texte n'est pas du base64url"],
    ["not DEFLATE data", b64([0xff, 0xff, 0xff, 0xff]), "le lien est abime: ses donnees ne se decompressent pas"],
    ["past 16 MiB inflated", b64(GROS), "le texte du lien depasse 16 Mio une fois decompresse"],
    ["not UTF-8", b64(deflateRawSync(Buffer.from([0x3b, 0xff, 0xfe, 0x0a]))), "le texte du lien n'est pas de l'UTF-8"],
    ["a bad exercise", `${b64(deflateRawSync(Buffer.from(PARTAGE)))}&exercice=%%%`, "le lien est abime: son texte n'est pas du base64url"],
];

for (const [nom, donnees, raison] of MAUVAIS)
    test(`a bad link, ${nom}: a notice, a console line, the student's text kept`, async () => {
        const { contexte, page, messages, erreurs } = await visiteAvecTexte(`${URL_PAGE}#source=${donnees}`);
        assert.equal(await avis(page), `Lien inutilisable: ${raison}. Votre texte n'a pas change.`, nom);
        assert.ok(messages.includes(`warning: quorvel: lien inutilisable: ${raison}`), `${nom}: ${messages}`);
        assert.ok((await lignesConsole(page)).includes(`lien inutilisable: ${raison}`), nom);
        assert.equal(await texteSource(page), MIEN, `${nom}: text lost`);
        assert.equal(new URL(page.url()).hash, "", `${nom}: the fragment stays`);
        assert.match(await texte(page, "DESA01"), /NOP/, `${nom}: the machine changed`);
        assert.deepEqual(erreurs, []);
        await contexte.close();
    });
