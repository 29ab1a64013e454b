// Writes the one self-contained page: the template web/src/page.html with the styles, the
// machine (emscripten's output, its WebAssembly inline) and the page's scripts put in place.
//   node web/assemble.mjs MACHINE.js OUT.html
import { build } from "esbuild";
import { readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const [machine, sortie] = process.argv.slice(2);
if (!machine || !sortie) {
    console.error("usage: node assemble.mjs MACHINE.js SORTIE.html");
    process.exit(2);
}
const sources = join(dirname(fileURLToPath(import.meta.url)), "src");

async function paquet(entree, options = {}) {
    const resultat = await build({
        entryPoints: [join(sources, entree)],
        bundle: true,
        minify: true,
        write: false,
        target: "es2020",
        legalComments: "none",
        logLevel: "warning",
        ...options,
    });
    return resultat.outputFiles[0].text;
}

// Inline text must not close its own element early.
const sansFermeture = (texte, balise) => texte.replaceAll(`</${balise}`, `<\\/${balise}`);

const styles = await paquet("page.css");
const scripts = await paquet("main.js", { format: "iife" });
const gabarit = readFileSync(join(sources, "page.html"), "utf8");
const morceaux = {
    "<!--STYLES-->": `<style>${sansFermeture(styles, "style")}</style>`,
    "<!--MACHINE-->": `<script>${sansFermeture(readFileSync(machine, "utf8"), "script")}</script>`,
    "<!--SCRIPTS-->": `<script>${sansFermeture(scripts, "script")}</script>`,
};
let page = gabarit;
for (const [repere, contenu] of Object.entries(morceaux)) {
    if (!page.includes(repere)) throw new Error(`page.html: ${repere} manque`);
    page = page.replace(repere, () => contenu);
}
writeFileSync(sortie, page);
