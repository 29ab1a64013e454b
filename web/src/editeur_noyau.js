// The editor's access to its binding (web/liaison_editeur.cpp): assembling a text, reading an
// exercise and grading a submission a few steps at a time. Texts go through the heap as UTF-8 bytes,
// never through the stack, so that a source of the tools' full size passes.

export class EditeurNoyau {
    constructor(module) {
        this.module = module;
        this.encodeur = new TextEncoder();
    }

    // f(adresse, taille) with the text's UTF-8 bytes on the heap; its result.
    avecTexte(texte, f) {
        const m = this.module;
        const octets = typeof texte === "string" ? this.encodeur.encode(texte) : texte;
        const adresse = m._malloc(Math.max(1, octets.length));
        m.HEAPU8.set(octets, adresse);
        try {
            return f(adresse, octets.length);
        } finally {
            m._free(adresse);
        }
    }

    avecNom(nom, f) {
        return this.avecTexte(this.encodeur.encode(nom + "\0"), (adresse) => f(adresse));
    }

    // {diagnostics: [{ligne, classe, texte}], programme: Uint8Array or null on errors}.
    assemble(texte, nom) {
        const m = this.module;
        const json = this.avecNom(nom, (n) =>
            this.avecTexte(texte, (a, t) => m.UTF8ToString(m._editeur_assemble(a, t, n))),
        );
        const resultat = JSON.parse(json);
        const debut = m._editeur_programme();
        resultat.programme =
            resultat.octets > 0 ? m.HEAPU8.slice(debut, debut + resultat.octets) : null;
        return resultat;
    }

    // {erreurs: [...]} and, without any, {titre, cas}: the exercise is then the binding's.
    exercice(texte, nom) {
        const m = this.module;
        const json = this.avecNom(nom, (n) =>
            this.avecTexte(texte, (a, t) => m.UTF8ToString(m._editeur_exercice(a, t, n))),
        );
        return JSON.parse(json);
    }

    // Starts a check of the text named nom; the number of cases to run.
    copie(texte, nom) {
        const m = this.module;
        return this.avecNom(nom, (n) => this.avecTexte(texte, (a, t) => m._editeur_copie(a, t, n)));
    }

    // Runs at most pas more steps of the check; the number of cases not finished (0: over).
    avance(pas) {
        return this.module._editeur_avance(pas);
    }

    // Whether the shared file rule calls the file a source (by its name, else by its content).
    estSource(nom, octets) {
        const m = this.module;
        return this.avecNom(nom, (n) => this.avecTexte(octets, (a, t) => m._editeur_est_source(n, a, t))) !== 0;
    }

    rapport() {
        return this.module.UTF8ToString(this.module._editeur_rapport());
    }
}
