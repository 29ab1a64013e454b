// The editor's side of the page: the source and its name, "Assembler et charger" (button or
// Ctrl+Entree anywhere), sources and exercises from files, downloads, autosave, links.
// The machine is loaded through the host's hook chargeSource(texte, nom) (web/src/hote.js): only
// after an assembly without errors.

import { decompresse, fragment, LienInvalide, litFragment } from "./liens.js";
import * as sauvegarde from "./sauvegarde.js";
import { Verification } from "./verification.js";
import { creeVue, liste, marque, remplace, texteDe } from "./vue_editeur.js";

export const NOM_DEFAUT = "programme.s";
export const NOM_EXERCICE_LIEN = "exercice.toml";
const DELAI_SAUVEGARDE_MS = 500;

export const TEXTES = {
    sauvegardeImpossible:
        "Sauvegarde automatique impossible: le navigateur refuse le stockage local, ou il est " +
        "plein. Telechargez votre source pour ne pas la perdre.",
    lienCopie: "Lien copie dans le presse-papiers (il est aussi dans la barre d'adresse).",
    lienBarre: "Le lien est dans la barre d'adresse: copiez-le pour le partager.",
    lienOuvert: (nom) =>
        `Lien ouvert: ${nom}. Votre texte precedent est garde: "Revenir a mon texte" le rend.`,
    lienMauvais: (raison) => `Lien inutilisable: ${raison}. Votre texte n'a pas change.`,
    pasDeProgramme: "Pas de programme a telecharger: le texte a des erreurs.",
    charge: (nom) => `${nom} assemble et charge.`,
    erreurs: (n) => `${n} erreur(s): rien n'est charge, la machine n'a pas change.`,
    restaure: "Votre texte est revenu.",
};

function $(id) {
    return document.getElementById(id);
}

// "prog.s" -> "prog.bin"; a name without extension gains ".bin".
export function nomProgramme(nom) {
    const point = nom.lastIndexOf(".");
    return (point > 0 ? nom.slice(0, point) : nom) + ".bin";
}

function telecharge(contenu, nom) {
    const url = URL.createObjectURL(new Blob([contenu], { type: "application/octet-stream" }));
    const lien = document.createElement("a");
    lien.href = url;
    lien.download = nom;
    document.body.append(lien);
    lien.click();
    lien.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
}

export class Editeur {
    // noyau: EditeurNoyau; hote: has chargeSource(texte, nom); refuse(message): the page's
    // refusal (console line and alert); journal(ligne): a line of the page's console.
    constructor({ noyau, hote, refuse, journal, tailleMax }) {
        this.noyau = noyau;
        this.hote = hote;
        this.refuse = refuse;
        this.journal = journal;
        this.tailleMax = tailleMax;
        this.avantLien = sauvegarde.litAvantLien();
        const garde = sauvegarde.litTexte();
        $("nom").value = (garde && garde.nom) || NOM_DEFAUT;
        this.vue = creeVue($("source"), garde ? garde.texte : "", () => this.aSauver());
        this.verification = new Verification({ noyau, editeur: this });
        this.minuterie = null;
        this.installe();
        this.montreRestaurer();
    }

    installe() {
        $("assembler").addEventListener("click", () => this.assembleEtCharge());
        document.addEventListener(
            "keydown",
            (e) => {
                if (e.key !== "Enter" || !e.ctrlKey || e.altKey || e.metaKey || e.shiftKey) return;
                if ($("dialogue").open) return;
                e.preventDefault();
                e.stopPropagation();
                this.assembleEtCharge();
            },
            true,
        );
        $("nom").addEventListener("input", () => this.aSauver());
        $("nom").addEventListener("change", () => {
            if ($("nom").value.trim() === "") $("nom").value = NOM_DEFAUT;
            this.aSauver();
        });
        $("telecharger_source").addEventListener("click", () =>
            telecharge(new TextEncoder().encode(this.texte()), this.nom()),
        );
        $("telecharger_programme").addEventListener("click", () => this.telechargeProgramme());
        $("partager").addEventListener("click", () => this.partage());
        $("restaurer").addEventListener("click", () => this.restaure());
        window.addEventListener("hashchange", () => this.ouvreLien());
        // Leaving the page saves at once what waits for its delay.
        window.addEventListener("pagehide", () => {
            if (this.minuterie !== null) this.sauve();
        });
    }

    texte() {
        return texteDe(this.vue);
    }

    nom() {
        return $("nom").value.trim() || NOM_DEFAUT;
    }

    avis(message, classe = "") {
        const e = $("avis");
        e.textContent = message;
        e.className = classe;
    }

    // Assembles the text and shows its diagnostics; the program file's bytes, or null.
    assemble() {
        const texte = this.texte();
        // Past the tools' limit, as quorvel-asm refuses such a source.
        const resultat =
            new TextEncoder().encode(texte).length > this.tailleMax
                ? {
                      diagnostics: [
                          { ligne: 0, classe: "erreur", texte: `${this.nom()}: trop grand (plus de 16 Mio)` },
                      ],
                      programme: null,
                  }
                : this.noyau.assemble(texte, this.nom());
        marque(this.vue, resultat.diagnostics);
        liste($("diagnostics"), resultat.diagnostics, this.vue);
        return { texte, ...resultat };
    }

    assembleEtCharge() {
        const { texte, diagnostics, programme } = this.assemble();
        if (!programme) {
            const n = diagnostics.filter((d) => d.classe === "erreur").length;
            this.avis(TEXTES.erreurs(n), "erreur");
            return false;
        }
        const raison = this.hote.chargeSource(texte, this.nom());
        if (raison) {
            this.avis(raison, "erreur");
            return false;
        }
        this.avis(TEXTES.charge(this.nom()));
        return true;
    }

    telechargeProgramme() {
        const { programme } = this.assemble();
        if (!programme) return this.avis(TEXTES.pasDeProgramme, "erreur");
        telecharge(programme, nomProgramme(this.nom()));
    }

    // A file from #ouvrir or a drop: true when the editor took it (a source or an exercise).
    recoit(nom, octets) {
        if (/\.toml$/i.test(nom)) {
            const texte = this.enTexte(nom, octets);
            if (texte !== null) this.verification.chargeExercice(texte, nom);
            return true;
        }
        if (!this.noyau.estSource(nom, octets)) return false;
        const texte = this.enTexte(nom, octets);
        if (texte === null) return true;
        this.metTexte(texte, nom);
        this.assembleEtCharge();
        return true;
    }

    // The file's text, or null after a refusal (nothing changed).
    enTexte(nom, octets) {
        const nul = octets.indexOf(0);
        if (nul >= 0) {
            this.refuse(
                `impossible de lire ${nom}: octet nul a la position ${nul}: ce n'est pas un texte`,
            );
            return null;
        }
        try {
            return new TextDecoder("utf-8", { fatal: true }).decode(octets);
        } catch {
            this.refuse(`impossible de lire ${nom}: ce n'est pas un texte UTF-8`);
            return null;
        }
    }

    // A text from a file, a link or the second slot replaces the editor's: saved at once.
    metTexte(texte, nom) {
        remplace(this.vue, texte);
        $("nom").value = nom;
        clearTimeout(this.minuterie);
        this.sauve();
    }

    // Autosave at most DELAI_SAUVEGARDE_MS after the last change.
    aSauver() {
        clearTimeout(this.minuterie);
        this.minuterie = setTimeout(() => this.sauve(), DELAI_SAUVEGARDE_MS);
    }

    sauve() {
        this.minuterie = null;
        const reussi = sauvegarde.ecritTexte(this.texte(), this.nom());
        const e = $("avertissement_sauvegarde");
        e.hidden = reussi;
        e.textContent = reussi ? "" : TEXTES.sauvegardeImpossible;
    }

    async partage() {
        const exercice = this.verification.exercice;
        const url =
            location.href.split("#")[0] +
            (await fragment(this.texte(), this.nom(), exercice ? exercice.texte : null));
        history.replaceState(null, "", url);
        try {
            await navigator.clipboard.writeText(url);
            this.avis(TEXTES.lienCopie);
        } catch {
            this.avis(TEXTES.lienBarre);
        }
    }

    // A link in the address bar: its source replaces the editor's text (kept in the second
    // slot), is assembled and loaded, and its exercise loaded. The fragment is then removed.
    async ouvreLien() {
        let parties, source, exercice;
        try {
            parties = litFragment(location.hash);
            if (!parties) return;
            if (parties.source === undefined)
                throw new LienInvalide("le lien est abime: son texte manque");
            source = await decompresse(parties.source, this.tailleMax);
            exercice =
                parties.exercice !== undefined ? await decompresse(parties.exercice, this.tailleMax) : null;
        } catch (e) {
            const raison = e instanceof LienInvalide ? e.message : String(e);
            this.avis(TEXTES.lienMauvais(raison), "erreur");
            this.journal(`lien inutilisable: ${raison}`);
            console.warn(`quorvel: lien inutilisable: ${raison}`);
            history.replaceState(null, "", location.href.split("#")[0]);
            return;
        }
        history.replaceState(null, "", location.href.split("#")[0]);
        this.avantLien = { texte: this.texte(), nom: this.nom() };
        sauvegarde.ecritAvantLien(this.avantLien.texte, this.avantLien.nom);
        this.montreRestaurer();
        const nom = parties.nom || NOM_DEFAUT;
        this.metTexte(source, nom);
        if (exercice !== null) this.verification.chargeExercice(exercice, NOM_EXERCICE_LIEN);
        if (this.assembleEtCharge()) this.avis(TEXTES.lienOuvert(nom));
    }

    montreRestaurer() {
        $("restaurer").disabled = !this.avantLien;
    }

    restaure() {
        if (!this.avantLien) return;
        this.metTexte(this.avantLien.texte, this.avantLien.nom || NOM_DEFAUT);
        this.avis(TEXTES.restaure);
    }
}
