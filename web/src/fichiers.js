// Program files chosen with #ouvrir or dropped on the page. One regular file at a time, at most
// the tools' limit: anything else is refused with a French message and the machine is left as
// it was.

// As the tools say it: "impossible de lire NOM: raison".
const ILLISIBLE = "impossible de lire ";
export const TROP_GRAND = "trop grand (plus de 16 Mio)";
export const DOSSIER = "c'est un dossier";
export const PLUSIEURS = "un seul fichier a la fois";

// What a drop holds: {fichier} or {refus} (the message). items may lack webkitGetAsEntry.
export function fichierDepose(transfert) {
    const items = [...(transfert.items || [])].filter((i) => i.kind === "file");
    const nombre = Math.max(items.length, transfert.files ? transfert.files.length : 0);
    if (nombre === 0) return { refus: null };
    if (nombre > 1) return { refus: `${PLUSIEURS}: ${nombre} fichiers deposes` };
    const entree = items[0] && items[0].webkitGetAsEntry ? items[0].webkitGetAsEntry() : null;
    const fichier = transfert.files[0] || (items[0] && items[0].getAsFile());
    if (entree && entree.isDirectory) return { refus: `${ILLISIBLE}${entree.name}: ${DOSSIER}` };
    return { fichier };
}

// The file's bytes, or {refus}.
export async function lit(fichier, tailleMax) {
    if (fichier.size > tailleMax) return { refus: `${ILLISIBLE}${fichier.name}: ${TROP_GRAND}` };
    try {
        return { octets: new Uint8Array(await fichier.arrayBuffer()) };
    } catch {
        return { refus: `${ILLISIBLE}${fichier.name}: erreur de lecture` };
    }
}
