// What the editor's page tests share: the editor's text in and out, its diagnostics, files
// dropped or chosen, and the native tools the page is compared with.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export const QUORVEL_ASM = process.env.QUORVEL_ASM || "build-test/tools/asm/quorvel-asm";
export const QUORVEL_RUN = process.env.QUORVEL_RUN || "build-test/tools/run/quorvel-run";
export const EXEMPLES = new URL("../../examples/", import.meta.url).pathname;

export function outil(chemin) {
    if (!existsSync(chemin)) throw new Error(`${chemin} manque: construire build-test d'abord`);
    return chemin;
}

export function dossierTemporaire() {
    return mkdtempSync(join(tmpdir(), "quorvel-editeur-"));
}

// Runs a native tool; {statut, sortie, erreur}.
export function lanceOutil(chemin, args, cwd) {
    try {
        const sortie = execFileSync(outil(chemin), args, { cwd, encoding: "utf8", stdio: "pipe" });
        return { statut: 0, sortie, erreur: "" };
    } catch (e) {
        return { statut: e.status, sortie: e.stdout, erreur: e.stderr };
    }
}

export function ecritSource(page, texte) {
    return page.locator("#source .cm-content").fill(texte);
}

// The editor's text (short texts: every line is drawn).
export function texteSource(page) {
    return page.evaluate(() =>
        [...document.querySelectorAll("#source .cm-line")].map((e) => e.textContent).join("\n"),
    );
}

// #diagnostics as [data-ligne or null, class, text].
export function diagnostics(page) {
    return page.evaluate(() =>
        [...document.querySelectorAll("#diagnostics li")].map((li) => [
            li.dataset.ligne ?? null,
            li.className,
            li.textContent,
        ]),
    );
}

export function choisit(page, nom, octets) {
    return page.setInputFiles("#ouvrir", { name: nom, mimeType: "application/octet-stream", buffer: Buffer.from(octets) });
}

// Drops one file built in the page.
export function depose(page, nom, octets) {
    return page.evaluate(
        ([nom, octets]) => {
            const transfert = new DataTransfer();
            transfert.items.add(new File([new Uint8Array(octets)], nom));
            const evenement = new Event("drop", { bubbles: true, cancelable: true });
            Object.defineProperty(evenement, "dataTransfer", { value: transfert });
            document.body.dispatchEvent(evenement);
        },
        [nom, [...Buffer.from(octets)]],
    );
}

export function avis(page) {
    return page.locator("#avis").textContent();
}
