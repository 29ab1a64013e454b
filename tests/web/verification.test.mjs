// "Verifier": #resultats shows the student's report that quorvel-run --cas EXERCICE NOM
// --copies D writes for the editor's text; hidden cases are not named; a case drawn against a
// reference is said to be checked at hand-in; a faulty exercise is reported as quorvel-run
// reports it; "Arreter" stops a long check. The editor and the machine stay as they were.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { lance, ouvre, sansErreur, trame, vues } from "./commun.mjs";
import { EXEMPLES, QUORVEL_RUN, choisit, dossierTemporaire, ecritSource, lanceOutil, texteSource } from "./editeur_commun.mjs";

let navigateur;
before(async () => (navigateur = await lance()));
after(() => navigateur.close());

const exemple = (nom) => readFileSync(join(EXEMPLES, nom), "utf8");
const ATTENTE = exemple("attente.toml");
const ECHOUE = "; les LED toujours eteintes\ndebut:  LOADI 0\n        STORE $1004\nfin:    B fin\n";
const CACHE = `titre = "Avec un cas cache"
pas_max = 100

[[cas]]
nom = "visible"
attendu = { registres = { A = 0x05 } }

[[cas]]
nom = "secret du prof"
visible = false
attendu = { registres = { A = 0x06 } }
`;
const CINQ = "debut:  LOADI 5\nfin:    B fin\n";

// quorvel-run's student report for source named nom against the exercise.
function rapportNatif(exercice, nom, source) {
    const dossier = dossierTemporaire();
    writeFileSync(join(dossier, "exercice.toml"), exercice);
    writeFileSync(join(dossier, nom), source);
    const r = lanceOutil(QUORVEL_RUN, ["--cas", "exercice.toml", nom, "--copies", "D"], dossier);
    assert.ok(r.statut === 0 || r.statut === 4, r.erreur);
    return readFileSync(join(dossier, "D", `${nom}.txt`), "utf8");
}

async function verifie(page) {
    await page.click("#verifier");
    await page.waitForFunction(() => {
        const r = document.getElementById("resultats");
        return r.className !== "en_cours" && r.textContent !== "";
    }, null, { timeout: 60000 });
    return page.locator("#resultats").textContent();
}

// CINQ as cinq.s against CACHE, loaded: quorvel-run's student report.
async function verifieCinq(page) {
    await ecritSource(page, CINQ);
    await page.fill("#nom", "cinq.s");
    assert.equal(await verifie(page), rapportNatif(CACHE, "cinq.s", CINQ));
}

async function avecExercice(texte, nom = "exercice.toml") {
    const ouverte = await ouvre(navigateur);
    await choisit(ouverte.page, nom, Buffer.from(texte));
    await ouverte.page.waitForFunction(() => !document.getElementById("verifier").disabled);
    return ouverte;
}

// name, exercise, source name, source
const COPIES = [
    ["a passing program", ATTENTE, "attente.s", exemple("attente.s")],
    ["a failing program", ATTENTE, "eteint.s", ECHOUE],
    ["a program with errors", ATTENTE, "faux.s", "  FOO 3\n"],
    ["labels the program lacks", exemple("interrupteurs.toml"), "sans_boucle.s", CINQ],
    ["a hidden case", CACHE, "cinq.s", CINQ],
];

for (const [nom, exercice, nomSource, source] of COPIES)
    test(`${nom}: the report is quorvel-run's`, async () => {
        const { contexte, page, erreurs } = await avecExercice(exercice);
        await page.click("#DESA_PC");
        await trame(page);
        const avant = await vues(page);
        await ecritSource(page, source);
        await page.fill("#nom", nomSource);
        const rapport = await verifie(page);
        assert.equal(rapport, rapportNatif(exercice, nomSource, source), nom);
        assert.doesNotMatch(rapport, /secret/, `${nom}: a hidden case named`);
        assert.equal(await texteSource(page), source, `${nom}: text changed`);
        await trame(page);
        assert.deepEqual(await vues(page), avant, `${nom}: the machine changed`);
        sansErreur(erreurs);
        await contexte.close();
    });

test("a case drawn against a reference is checked at hand-in, not in the page", async () => {
    const avecTirages = CACHE.replace('nom = "visible"\n', 'nom = "visible"\n') +
        '\n[reference]\nsource = "solution.s"\n' +
        '\n[[cas]]\nnom = "au hasard"\ntirages = 10\ncompare = { registres = ["A"] }\n';
    const { contexte, page, erreurs } = await avecExercice(avecTirages);
    await ecritSource(page, CINQ);
    await page.fill("#nom", "cinq.s");
    const rapport = await verifie(page);
    assert.equal(rapport, rapportNatif(CACHE, "cinq.s", CINQ) + "  cas au hasard: verifie a la remise\n");
    sansErreur(erreurs);
    await contexte.close();
});

test("a faulty exercise is reported with line and key as quorvel-run does; the one loaded stays", async () => {
    const faux = 'titre = "Faux"\n\n[[cas]]\nnom = 3\nattendu = { registres = { A = 0x05 }, couleur = 1 }\n';
    const dossier = dossierTemporaire();
    writeFileSync(join(dossier, "faux.toml"), faux);
    writeFileSync(join(dossier, "cinq.s"), CINQ);
    const natif = lanceOutil(QUORVEL_RUN, ["--cas", "faux.toml", "cinq.s"], dossier);
    assert.equal(natif.statut, 2);

    const { contexte, page, erreurs } = await avecExercice(CACHE, "cache.toml");
    await ecritSource(page, CINQ);
    await choisit(page, "faux.toml", Buffer.from(faux));
    await page.waitForFunction(() => document.getElementById("resultats").textContent !== "");
    assert.equal(await page.locator("#resultats").textContent(), natif.erreur);
    assert.match(natif.erreur, /^faux\.toml:4: cas\[1\]\.nom: /);
    assert.match(await page.locator("#exercice").textContent(), /\(cache\.toml\)$/);
    assert.equal(await texteSource(page), CINQ);
    await page.fill("#nom", "cinq.s");
    assert.equal(await verifie(page), rapportNatif(CACHE, "cinq.s", CINQ));
    sansErreur(erreurs);
    await contexte.close();
});

test("a long check runs in slices, the page answers, and Arreter stops it", async () => {
    let long = 'titre = "Long"\npas_max = 1000000\n';
    for (let i = 1; i <= 300; i++) long += `\n[[cas]]\nnom = "cas ${i}"\nattendu = { arret = "budget" }\n`;
    const { contexte, page, erreurs } = await avecExercice(long);
    await ecritSource(page, "debut:  ADDI 1\n        B debut\n");
    await page.click("#verifier");
    await page.waitForFunction(() => /^verification: [1-9]\d*\/300 cas$/.test(document.getElementById("resultats").textContent));
    // The page answers during the check.
    await page.click("#B_STEP");
    await trame(page);
    await page.click("#arreter_verification");
    await page.waitForFunction(() => document.getElementById("resultats").className !== "en_cours");
    assert.match(await page.locator("#resultats").textContent(), /^verification arretee apres \d+ cas sur 300\n$/);
    assert.equal(await page.isDisabled("#verifier"), false);
    assert.equal(await page.locator("#arreter_verification").isVisible(), false);
    sansErreur(erreurs);
    await contexte.close();
});

test("one case of 10^12 steps runs in slices: the page answers, and Arreter stops it mid-case", async () => {
    const enorme = 'titre = "Sans fin"\npas_max = 1000000000000\n\n[[cas]]\nnom = "un seul"\nattendu = { arret = "budget" }\n';
    const source = "debut:  ADDI 1\n        B debut\n";
    const { contexte, page, erreurs } = await avecExercice(enorme);
    await ecritSource(page, source);
    await page.click("#assembler");
    await trame(page);
    await page.click("#verifier");
    await page.waitForFunction(() => document.getElementById("resultats").textContent === "verification: 0/1 cas");
    // Slices run between frames; the page still draws and answers a click on the panel.
    await trame(page);
    const avantPas = await vues(page);
    await page.click("#B_STEP");
    await trame(page);
    const apresPas = await vues(page);
    assert.notDeepEqual(apresPas, avantPas, "the step was not made during the check");
    assert.equal(await page.evaluate(() => document.getElementById("resultats").textContent), "verification: 0/1 cas");
    assert.equal(await page.locator("#arreter_verification").isVisible(), true);
    await page.click("#arreter_verification");
    await page.waitForFunction(() => document.getElementById("resultats").className !== "en_cours");
    assert.equal(await page.locator("#resultats").textContent(), "verification arretee apres 0 cas sur 1\n");
    assert.equal(await page.isDisabled("#verifier"), false);
    await trame(page);
    assert.deepEqual(await vues(page), apresPas, "the check changed the machine");
    assert.equal(await texteSource(page), source);
    // The stopped check leaves nothing behind: the next one gives quorvel-run's report.
    await choisit(page, "cache.toml", Buffer.from(CACHE));
    await page.waitForFunction(() => /\(cache\.toml\)$/.test(document.getElementById("exercice").textContent));
    await verifieCinq(page);
    sansErreur(erreurs);
    await contexte.close();
});

test("an exercise loaded during a check ends that check; the new one is checked as quorvel-run does", async () => {
    const enorme = 'titre = "Sans fin"\npas_max = 1000000000000\n\n[[cas]]\nnom = "un seul"\nattendu = { arret = "budget" }\n';
    const { contexte, page, erreurs } = await avecExercice(enorme);
    await ecritSource(page, "debut:  ADDI 1\n        B debut\n");
    await page.click("#verifier");
    await page.waitForFunction(() => document.getElementById("resultats").textContent === "verification: 0/1 cas");
    await trame(page);
    await choisit(page, "cache.toml", Buffer.from(CACHE));
    await page.waitForFunction(() => !document.getElementById("verifier").disabled);
    await trame(page);
    assert.equal(await page.locator("#resultats").textContent(), "");
    assert.equal(await page.locator("#arreter_verification").isVisible(), false);
    await verifieCinq(page);
    sansErreur(erreurs);
    await contexte.close();
});
