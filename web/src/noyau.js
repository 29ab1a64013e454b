// TEMPORARY: the page's access to the machine, over web/liaison_provisoire.cpp. When the front
// panel lands, this file and that binding are replaced by the panel's; the rest of the page only
// uses the methods below.
//   commande(nom, argument)  a widget's command by its id (plus POINT_PC, POINT_ADRESSE,
//                            EFFACE_POINTS, ALLER); "" or the message of a refusal
//   passe()                  one pass of run mode; true while running
//   vue()                    the view object (rendu.js)
//   charge(octets)           a program file's bytes; "" or the loader's reason
//   modeConsole(nom)         "instructions", "complete" or "aucune"
//   tailleMax                the tools' input limit in bytes
//   pasDus(ms, vitesse)      steps due now at a limited speed (the panel's clock)

import { Rythme } from "./rythme.js";

export class Noyau {
    static async cree(fabrique, surLigne) {
        // The WebAssembly is inline (base64 in the machine's script). Emscripten's loader would
        // still ask fetch() for that data: address, which the page's policy refuses; without
        // fetch it decodes the text itself. It looks for fetch only while the factory starts.
        const fetchDeLaPage = globalThis.fetch;
        globalThis.fetch = undefined;
        let creation;
        try {
            creation = fabrique({ print: surLigne, printErr: surLigne });
        } finally {
            globalThis.fetch = fetchDeLaPage;
        }
        return new Noyau(await creation);
    }

    constructor(module) {
        this.module = module;
        const f = (nom, retour, args) => module.cwrap(nom, retour, args);
        this._commande = f("quorvel_commande", "string", ["string", "string"]);
        this._passe = f("quorvel_passe", "number", []);
        this._vue = f("quorvel_vue", "string", []);
        this._mode = f("quorvel_mode_console", null, ["number"]);
        this.tailleMax = module._quorvel_taille_max();
        this.rythme = new Rythme();
        module._quorvel_demarre();
    }

    commande(nom, argument = "") {
        return this._commande(nom, argument);
    }

    passe() {
        return this._passe() !== 0;
    }

    vue() {
        return JSON.parse(this._vue());
    }

    charge(octets) {
        const m = this.module;
        const adresse = m._malloc(Math.max(1, octets.length));
        m.HEAPU8.set(octets, adresse);
        const raison = m.UTF8ToString(m._quorvel_charge(adresse, octets.length));
        m._free(adresse);
        return raison;
    }

    modeConsole(nom) {
        this._mode({ instructions: 0, complete: 1, aucune: 2 }[nom] ?? 0);
    }

    pasDus(maintenant, vitesse) {
        return this.rythme.pasDus(maintenant, vitesse);
    }

    notePas() {
        this.rythme.notePas();
    }

    finRythme() {
        this.rythme.fin();
    }
}
