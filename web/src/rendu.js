// Applies the panel's view object to the page. It writes only what changed since the previous
// view, so a frame of a run costs a few dozen comparisons.
//
// The view object (one per drawn frame):
// {
//   enMarche: boolean,              run mode is on
//   titre: string,                  the document's title (the window's)
//   vueSource: boolean,             the disassembly's source lines are on (#vue_source)
//   elements: {                     by element id (the window's widget names); an id that is
//     ID: {                         absent keeps what it shows
//       texte?: string,             its textContent, byte for byte (shown with white-space: pre)
//       valeur?: string,            the value of an input, a select or the slider (an input
//                                   being edited, data-modifie="1", keeps its text until done)
//       classes?: string[],         which of CLASSES_VUE it has now (the others are removed)
//       donnees?: {nom: string}     data-* attributes: data-direction ("sortie"/"entree") and
//                                   data-etat ("1"/"0") of a port's bit button or a flag's box
//       titre?: string              its title attribute (a flag's tooltip)
//     }
//   },
//   console?: string[]              lines written since the previous view, oldest first
// }

export const CLASSES_VUE = ["pc", "point", "ecrite", "change"];

export class Rendu {
    constructor(document) {
        this.document = document;
        this.elementsParId = new Map();
        this.precedent = new Map(); // id -> the last entry applied, as JSON
    }

    element(id) {
        let e = this.elementsParId.get(id);
        if (e === undefined) {
            e = this.document.getElementById(id);
            this.elementsParId.set(id, e);
        }
        return e;
    }

    applique(vue) {
        const elements = vue.elements || {};
        for (const id in elements) {
            const entree = elements[id];
            const cle = JSON.stringify(entree);
            if (this.precedent.get(id) === cle) continue;
            const e = this.element(id);
            if (!e) continue;
            // A value being typed is not taken from the typist: written once the edit is done.
            if (e.dataset.modifie === "1" && entree.valeur !== undefined) continue;
            this.precedent.set(id, cle);
            pose(e, entree);
        }
        this.document.body.classList.toggle("en-marche", !!vue.enMarche);
        if (vue.titre !== undefined && this.document.title !== vue.titre)
            this.document.title = vue.titre;
        const caseSource = this.element("vue_source");
        if (caseSource && vue.vueSource !== undefined) caseSource.checked = vue.vueSource;
    }
}

function pose(e, entree) {
    if (entree.texte !== undefined && e.textContent !== entree.texte) e.textContent = entree.texte;
    if (entree.valeur !== undefined && e.value !== entree.valeur) e.value = entree.valeur;
    if (entree.classes) {
        for (const c of CLASSES_VUE) e.classList.toggle(c, entree.classes.includes(c));
    }
    if (entree.titre !== undefined && e.title !== entree.titre) e.title = entree.titre;
    if (entree.donnees) {
        for (const nom in entree.donnees) e.dataset[nom] = entree.donnees[nom];
    }
}

// The console: the newest lines at the bottom, the last `limite` kept. Lines arrive in bursts
// (a run writes thousands per frame); only those that will be shown reach the page.
export class ConsolePage {
    constructor(element, limite = 5000) {
        this.element = element;
        this.limite = limite;
        this.attente = [];
    }

    // Cheap: no page work until the next frame.
    ajoute(ligne) {
        this.attente.push(ligne);
        if (this.attente.length > 2 * this.limite)
            this.attente = this.attente.slice(-this.limite);
    }

    // Once per frame.
    affiche() {
        if (this.attente.length === 0) return;
        const lignes =
            this.attente.length > this.limite ? this.attente.slice(-this.limite) : this.attente;
        this.attente = [];
        const e = this.element;
        const enBas = e.scrollTop + e.clientHeight >= e.scrollHeight - 4;
        if (lignes.length >= this.limite) e.textContent = "";
        const morceau = e.ownerDocument.createDocumentFragment();
        for (const ligne of lignes) {
            const div = e.ownerDocument.createElement("div");
            div.textContent = ligne;
            morceau.append(div);
        }
        e.append(morceau);
        let trop = e.childElementCount - this.limite;
        while (trop-- > 0) e.firstElementChild.remove();
        if (enBas) e.scrollTop = e.scrollHeight;
    }

    vide() {
        this.attente = [];
        this.element.textContent = "";
    }
}
