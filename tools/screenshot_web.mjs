#!/usr/bin/env node
// Writes docs/web.png: the page at 1280x720 in headless Chromium, after the example counter's
// source, opened into the editor (assembled and loaded), has run with two of port B's switches
// on, then run again to a breakpoint set by a click on the disassembly line of the store to
// port C.
//   node tools/screenshot_web.mjs [BUILD_DIR] [PAGE]   (defaults: build, build-web/quorvel.html)
// BUILD_DIR is no longer read (the source comes from examples/); it is kept for old callers.
import { readFileSync } from "node:fs";
import { join } from "node:path";

const construction = process.argv[2] || "build";
process.env.QUORVEL_PAGE = process.argv[3] || process.env.QUORVEL_PAGE || "build-web/quorvel.html";
const { lance, ouvre, trame } = await import("../tests/web/commun.mjs");

void construction;
const compteur = readFileSync(join("examples", "compteur.s"));
const navigateur = await lance();
try {
    const { page } = await ouvre(navigateur);
    await page.setInputFiles("#ouvrir", { name: "compteur.s", mimeType: "application/octet-stream", buffer: compteur });
    await page.waitForFunction(() => !document.getElementById("DESA01").textContent.includes("NOP"));
    for (const id of ["PortB_ES0", "PortB_ES2", "B_PLAY"]) {
        await page.click(`#${id}`);
        await trame(page);
    }
    await page.waitForTimeout(500);
    await page.click("#B_STOP");
    await trame(page);
    // The view back at the program's start, where a line is the store to port C.
    await page.fill("#REG_PC_HEX", "0");
    await page.press("#REG_PC_HEX", "Enter");
    await trame(page);
    // As in the window, the typed PC is drawn by the next drawing: the disassembly back to PC.
    await page.click("#DESA_PC");
    await trame(page);
    const ligne = await page.evaluate(() =>
        [...document.querySelectorAll("[id^=DESA]")].find((e) => / STORE 4100$/.test(e.textContent))?.id,
    );
    if (!ligne) throw new Error("no line \"STORE 4100\" in the disassembly");
    await page.click(`#${ligne}`);
    await page.click("#B_PLAY");
    await page.waitForFunction(() => !document.body.classList.contains("en-marche"));
    await trame(page);
    await page.screenshot({ path: "docs/web.png" });
} finally {
    await navigateur.close();
}
