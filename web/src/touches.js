// The page's keys, taken before the browser's own use of them (preventDefault) wherever the
// focus is, except in a text input, where keys are typing, and in an open dialog.

// One row per key: key, Shift, Ctrl, what it does.
export const TOUCHES = [
    ["F5", false, false, "B_PLAY"],
    ["F7", false, false, "B_STEP"],
    ["F8", false, false, "B_RETOUR"],
    ["F9", false, false, "POINT_PC"],
    ["F9", true, false, "EFFACE_POINTS"],
    ["Escape", false, false, "B_STOP"],
    ["g", false, true, "ALLER"],
    ["b", false, true, "POINT_ADRESSE"],
];

function saisieDeTexte(e) {
    if (!e) return false;
    if (e.isContentEditable || e.tagName === "TEXTAREA") return true;
    return e.tagName === "INPUT" && !["button", "range", "file", "checkbox"].includes(e.type);
}

export function action(evenement) {
    const touche = evenement.key.length === 1 ? evenement.key.toLowerCase() : evenement.key;
    for (const [nom, maj, ctrl, quoi] of TOUCHES)
        if (
            nom === touche &&
            maj === evenement.shiftKey &&
            ctrl === evenement.ctrlKey &&
            !evenement.altKey &&
            !evenement.metaKey
        )
            return quoi;
    return null;
}

export function installeTouches(document, dialogues, agit) {
    document.addEventListener("keydown", (evenement) => {
        if (dialogues.ouvert() || saisieDeTexte(evenement.target)) return;
        const quoi = action(evenement);
        if (!quoi) return;
        evenement.preventDefault();
        agit(quoi);
    });
}
