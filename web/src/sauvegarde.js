// The editor's text and name in the browser's local storage: the student's slot, and a second
// slot where a link puts the student's text before replacing it. Storage may be refused (a
// browser setting) or full: each call says so by returning false, and never throws.

const CLES = {
    texte: "quorvel.editeur.texte",
    nom: "quorvel.editeur.nom",
    texte2: "quorvel.editeur.texte_avant_lien",
    nom2: "quorvel.editeur.nom_avant_lien",
};

function stockage() {
    try {
        return globalThis.localStorage || null;
    } catch {
        return null;
    }
}

function lit(cle) {
    try {
        const s = stockage();
        return s ? s.getItem(cle) : null;
    } catch {
        return null;
    }
}

function ecrit(paires) {
    try {
        const s = stockage();
        if (!s) return false;
        for (const [cle, valeur] of paires) s.setItem(cle, valeur);
        return true;
    } catch {
        return false;
    }
}

// {texte, nom} of the student's slot, or null.
export function litTexte() {
    const texte = lit(CLES.texte);
    return texte === null ? null : { texte, nom: lit(CLES.nom) };
}

export function litAvantLien() {
    const texte = lit(CLES.texte2);
    return texte === null ? null : { texte, nom: lit(CLES.nom2) };
}

export function ecritTexte(texte, nom) {
    return ecrit([[CLES.texte, texte], [CLES.nom, nom]]);
}

export function ecritAvantLien(texte, nom) {
    return ecrit([[CLES.texte2, texte], [CLES.nom2, nom]]);
}
