// What every page test shares: Debian's Chromium driven by playwright-core, headless, with a
// fresh profile and nothing of its own going to the network; one context per test; the page
// opened from disk.
import { chromium } from "playwright-core";
import { pathToFileURL } from "node:url";
import assert from "node:assert/strict";

export const PAGE = process.env.QUORVEL_PAGE || "build-web/quorvel.html";
export const URL_PAGE = pathToFileURL(PAGE).href;

export const ARGUMENTS_CHROMIUM = [
    "--headless=new",
    "--no-sandbox",
    "--disable-gpu",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
    "--disable-default-apps",
    "--disable-extensions",
];

// A fresh temporary profile (playwright-core makes one per launch and removes it at close).
export function lance(arguments_en_plus = []) {
    return chromium.launch({
        executablePath: process.env.QUORVEL_CHROMIUM || "/usr/bin/chromium",
        headless: true,
        args: [...ARGUMENTS_CHROMIUM, ...arguments_en_plus],
    });
}

// A new context and page on the file, ready (views drawn, controls live). erreurs collects the
// page's uncaught errors and console errors; requetes every request the page makes.
export async function ouvre(navigateur, { largeur = 1280, hauteur = 720, avant } = {}) {
    const contexte = await navigateur.newContext({ viewport: { width: largeur, height: hauteur } });
    const page = await contexte.newPage();
    const erreurs = [];
    const requetes = [];
    page.on("pageerror", (e) => erreurs.push(String(e)));
    page.on("console", (m) => {
        if (m.type() === "error") erreurs.push(m.text());
    });
    page.on("request", (r) => requetes.push(r.url()));
    if (avant) await avant(contexte, page);
    await page.goto(URL_PAGE);
    await page.waitForSelector("html[data-pret='1']", { timeout: 20000 });
    return { contexte, page, erreurs, requetes };
}

export const IDS_TEXTES = [
    "REG_A_BIN", "REG_A_DEC", "REG_TMPA_BIN", "REG_TMPA_DEC", "REG_CCR_BIN", "REG_X_DEC",
    "REG_PC_DEC",
    ...numerotes("DESA"),
    ...numerotes("DUMP"),
    "PortA_valeur", "PortB_valeur", "PortC_valeur",
];
export const IDS_SAISIES = ["REG_A_HEX", "REG_TMPA_HEX", "REG_X_HEX", "REG_PC_HEX"];

export function numerotes(prefixe) {
    return Array.from({ length: 12 }, (_, n) => `${prefixe}${String(n + 1).padStart(2, "0")}`);
}

// Everything the views show, to compare the machine before and after an action.
export function vues(page) {
    return page.evaluate(
        ({ textes, saisies }) => {
            const r = {};
            for (const id of textes) {
                const e = document.getElementById(id);
                r[id] = e.textContent + "|" + e.className;
            }
            for (const id of saisies) r[id] = document.getElementById(id).value;
            r.DUMP_SLIDE = document.getElementById("DUMP_SLIDE").value;
            for (const b of document.querySelectorAll(".w-bit"))
                r[b.id] = b.dataset.direction + b.dataset.etat;
            return r;
        },
        { textes: IDS_TEXTES, saisies: IDS_SAISIES },
    );
}

// The next frame has been drawn.
export function trame(page) {
    return page.evaluate(
        () => new Promise((fin) => requestAnimationFrame(() => requestAnimationFrame(fin))),
    );
}

export function texte(page, id) {
    return page.locator(`#${id}`).textContent();
}

// The in-page dialog's text once it is open; genre: "question" or "alerte", or either.
export async function dialogueOuvert(page, genre) {
    const choix = genre ? `#dialogue[open][data-genre="${genre}"]` : "#dialogue[open]";
    await page.waitForSelector(choix, { timeout: 20000 });
    return page.locator("#dialogue_texte").textContent();
}

export async function fermeDialogue(page, bouton = "#dialogue_ok") {
    await page.click(bouton);
    await page.waitForSelector("#dialogue:not([open])", { state: "attached" });
}

export function sansErreur(erreurs) {
    assert.deepEqual(erreurs, [], "the page reported errors");
}

// A program file: the 4-byte header (size with the header, base address), then the bytes.
export function programme(octets, base = 0) {
    const taille = octets.length + 4;
    return Buffer.from([taille >> 8, taille & 255, base >> 8, base & 255, ...octets]);
}

// Lines of #console.
export function lignesConsole(page) {
    return page.evaluate(() =>
        [...document.getElementById("console").children].map((e) => e.textContent),
    );
}
