// TEMPORARY shim of the host's hook chargeSource(texte, nom), until the page's binding over the
// front panel implements it with COMMANDE_OUVRE_SOURCE. The hook loads a source that assembles
// without errors as opening a .s in the window does (PC = 0, breakpoints, labels) and returns
// "" or a message. This shim loads the assembled program file through the temporary binding
// (no labels there); it steps aside as soon as the host has its own hook.

export function installeChargeSource(hote, noyau, editeurNoyau) {
    if (typeof hote.chargeSource === "function") return;
    hote.chargeSource = (texte, nom) => {
        const { programme } = editeurNoyau.assemble(texte, nom);
        if (!programme) return "erreurs d'assemblage: rien n'est charge";
        const raison = noyau.charge(programme);
        hote.dessine();
        return raison;
    };
}
