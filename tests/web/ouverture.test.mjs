// The page opens from disk with no network at all, asks for nothing beyond its own file, and
// starts without an error.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createServer } from "node:http";
import { lance, ouvre, sansErreur, URL_PAGE, PAGE } from "./commun.mjs";

let navigateur;
// No route anywhere: every connection goes to a closed port of this machine.
before(async () => (navigateur = await lance(["--proxy-server=127.0.0.1:9", "--proxy-bypass-list=<-loopback>"])));
after(() => navigateur.close());

test("opens offline and requests nothing but its own file", async () => {
    const { contexte, page, erreurs, requetes } = await ouvre(navigateur, {
        avant: (c) => c.setOffline(true),
    });
    await page.click("#B_STEP");
    await page.waitForFunction(() => document.getElementById("REG_PC_DEC").textContent.trim() !== "0");
    assert.deepEqual(requetes, [URL_PAGE], "the page made requests of its own");
    sansErreur(erreurs);
    await contexte.close();
});

test("the file holds everything: no link, source or import to another file", () => {
    const html = readFileSync(PAGE, "utf8");
    for (const motif of [/<script[^>]+src=/i, /<link[^>]+href=/i, /<img[^>]+src="(?!data:)/i, /@import/i])
        assert.doesNotMatch(html, motif, `the page refers to another file (${motif})`);
    assert.match(html, /Content-Security-Policy/, "the page forbids fetching");
});

test("the machine starts: registers, views and ports drawn", async () => {
    const { contexte, page, erreurs } = await ouvre(navigateur);
    assert.equal(await page.locator("#REG_PC_HEX").inputValue(), "      0");
    assert.match(await page.locator("#DESA01").textContent(), /^-> 0 /);
    assert.equal(await page.locator("#DUMP01").textContent(), "   0 ff ff ff ff ff ff ff ff");
    assert.equal(await page.locator("#DESA01").getAttribute("class"), "w-ligne pc");
    sansErreur(erreurs);
    await contexte.close();
});

test("served by a static server, the page works the same", async () => {
    const html = readFileSync(PAGE);
    const serveur = createServer((requete, reponse) => {
        reponse.writeHead(requete.url === "/quorvel.html" ? 200 : 404, { "Content-Type": "text/html; charset=utf-8" });
        reponse.end(requete.url === "/quorvel.html" ? html : "");
    });
    await new Promise((pret) => serveur.listen(0, "127.0.0.1", pret));
    const adresse = `http://127.0.0.1:${serveur.address().port}/quorvel.html`;
    // A browser of its own: the other one has no route, not even to this machine.
    const reseau = await lance();
    const contexte = await reseau.newContext();
    try {
        const page = await contexte.newPage();
        const requetes = [];
        page.on("request", (r) => requetes.push(r.url()));
        await page.goto(adresse);
        await page.waitForSelector("html[data-pret='1']", { timeout: 20000 });
        await page.click("#B_STEP");
        await page.waitForFunction(() => document.getElementById("REG_PC_DEC").textContent.trim() !== "0");
        // The browser may ask for an icon by itself; the page asks for nothing.
        assert.deepEqual(requetes.filter((u) => !u.endsWith("/favicon.ico")), [adresse]);
    } finally {
        await reseau.close();
        serveur.close();
    }
});
