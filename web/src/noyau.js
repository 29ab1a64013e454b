// The page's access to the front panel, over web/liaison.cpp: the rest of the page only uses the
// methods below. Every text it returns is the panel's.
//   commande(nom, texte)   one pass with a widget's command by its id (web/hote/commandes_page.h);
//                          the request the pass stopped on ({type, titre, texte}), or null
//   saisies(a, x, pc)      the register inputs' texts, read by the next pass
//   ouvre(octets, nom)     a chosen or dropped file, loaded as the window loads it; as commande
//   repond(texte)          the answer to the pending request (null: cancelled); as commande
//   avance(ms, passes)     run mode's steps due at the page's clock (ms); at "max", up to passes
//                          passes. The ms until the next step is due; negative when not running
//   vue()                  the view object (rendu.js)
//   console()              the console lines written since the previous call
//   modeConsole(nom)       "instructions", "complete" or "aucune"
//   tailleMax              the tools' input limit in bytes
//   aide()                 the window's Help text
export class Noyau {
    static async cree(fabrique, surSortie) {
        // The WebAssembly is inline (base64 in the machine's script). Emscripten's loader would
        // still ask fetch() for that data: address, which the page's policy refuses; without
        // fetch it decodes the text itself. It looks for fetch only while the factory starts.
        const fetchDeLaPage = globalThis.fetch;
        globalThis.fetch = undefined;
        let creation;
        try {
            creation = fabrique({ print: surSortie, printErr: surSortie });
        } finally {
            globalThis.fetch = fetchDeLaPage;
        }
        return new Noyau(await creation);
    }

    constructor(module) {
        this.module = module;
        const f = (nom, retour, args) => module.cwrap(nom, retour, args);
        this._commande = f("quorvel_commande", "number", ["string", "string"]);
        this._saisies = f("quorvel_saisies", null, ["string", "string", "string"]);
        this._repond = f("quorvel_repond", "number", ["string", "number"]);
        this._demande = f("quorvel_demande", "string", []);
        this._vue = f("quorvel_vue", "string", []);
        this._console = f("quorvel_console", "string", []);
        this._aide = f("quorvel_aide", "string", []);
        this.tailleMax = module._quorvel_taille_max();
        module._quorvel_demarre();
    }

    demande(resultat) {
        if (resultat < 0) throw new Error("commande inconnue du pupitre");
        return resultat === 1 ? JSON.parse(this._demande()) : null;
    }

    commande(nom, texte = "") {
        return this.demande(this._commande(nom, texte));
    }

    saisies(a, x, pc) {
        this._saisies(a, x, pc);
    }

    ouvre(octets, nom) {
        const m = this.module;
        const adresse = m._malloc(Math.max(1, octets.length));
        m.HEAPU8.set(octets, adresse);
        const tailleNom = m.lengthBytesUTF8(nom) + 1;
        const adresseNom = m._malloc(tailleNom);
        m.stringToUTF8(nom, adresseNom, tailleNom);
        const resultat = m._quorvel_ouvre(adresse, octets.length, adresseNom);
        m._free(adresseNom);
        m._free(adresse);
        return this.demande(resultat);
    }

    repond(texte) {
        return this.demande(this._repond(texte ?? "", texte === null ? 1 : 0));
    }

    avance(maintenant, passes) {
        const reste = this.module._quorvel_avance(maintenant / 1000, passes);
        return reste < 0 ? -1 : reste * 1000;
    }

    vue() {
        return JSON.parse(this._vue());
    }

    console() {
        const texte = this._console();
        if (texte === "") return [];
        const lignes = texte.split("\n");
        lignes.pop(); // each line ends with "\n"
        return lignes;
    }

    modeConsole(nom) {
        this.module._quorvel_mode_console({ instructions: 0, complete: 1, aucune: 2 }[nom] ?? 0);
    }

    aide() {
        return this._aide();
    }
}
