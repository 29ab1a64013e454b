// Links that carry a source (and an exercise): #source=DATA&nom=NAME&exercice=DATA, DATA the
// base64url (no padding) of the raw DEFLATE of the UTF-8 text. The browser compresses; a link
// is inflated only up to the tools' limit, and must be UTF-8.

export const LIMITE_LIEN = 16 * 1024 * 1024;

export class LienInvalide extends Error {}

export function base64url(octets) {
    let binaire = "";
    for (let i = 0; i < octets.length; i += 0x8000)
        binaire += String.fromCharCode(...octets.subarray(i, i + 0x8000));
    return btoa(binaire).replaceAll("+", "-").replaceAll("/", "_").replace(/=+$/, "");
}

export function deBase64url(texte) {
    if (!/^[A-Za-z0-9_-]*$/.test(texte) || texte.length % 4 === 1)
        throw new LienInvalide("le lien est abime: son texte n'est pas du base64url");
    const normal = texte.replaceAll("-", "+").replaceAll("_", "/");
    const binaire = atob(normal + "=".repeat((4 - (normal.length % 4)) % 4));
    return Uint8Array.from(binaire, (c) => c.charCodeAt(0));
}

async function toutLire(flux, limite) {
    const lecteur = flux.getReader();
    const morceaux = [];
    let total = 0;
    for (;;) {
        const { done, value } = await lecteur.read();
        if (done) break;
        total += value.length;
        if (total > limite) {
            // Stop inflating at the limit: a small link may stand for gigabytes.
            lecteur.cancel().catch(() => {});
            throw new LienInvalide("le texte du lien depasse 16 Mio une fois decompresse");
        }
        morceaux.push(value);
    }
    const octets = new Uint8Array(total);
    let position = 0;
    for (const m of morceaux) {
        octets.set(m, position);
        position += m.length;
    }
    return octets;
}

export async function compresse(texte) {
    const flux = new Blob([new TextEncoder().encode(texte)])
        .stream()
        .pipeThrough(new CompressionStream("deflate-raw"));
    return base64url(await toutLire(flux, Infinity));
}

export async function decompresse(donnees, limite = LIMITE_LIEN) {
    const compresse = deBase64url(donnees);
    let octets;
    try {
        const flux = new Blob([compresse]).stream().pipeThrough(new DecompressionStream("deflate-raw"));
        octets = await toutLire(flux, limite);
    } catch (e) {
        if (e instanceof LienInvalide) throw e;
        throw new LienInvalide("le lien est abime: ses donnees ne se decompressent pas");
    }
    try {
        return new TextDecoder("utf-8", { fatal: true }).decode(octets);
    } catch {
        throw new LienInvalide("le texte du lien n'est pas de l'UTF-8");
    }
}

// The fragment's parts, or null when it is not a link of the page.
export function litFragment(fragment) {
    if (!fragment.startsWith("#source=")) return null;
    const parties = {};
    for (const morceau of fragment.slice(1).split("&")) {
        const egal = morceau.indexOf("=");
        if (egal > 0) parties[morceau.slice(0, egal)] = morceau.slice(egal + 1);
    }
    let nom = null;
    if (parties.nom !== undefined) {
        try {
            nom = decodeURIComponent(parties.nom);
        } catch {
            throw new LienInvalide("le lien est abime: son nom de fichier ne se decode pas");
        }
    }
    return { source: parties.source, nom, exercice: parties.exercice };
}

export async function fragment(source, nom, exercice) {
    let texte = `#source=${await compresse(source)}&nom=${encodeURIComponent(nom)}`;
    if (exercice !== null && exercice !== undefined) texte += `&exercice=${await compresse(exercice)}`;
    return texte;
}
