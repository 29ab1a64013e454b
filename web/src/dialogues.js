// Questions and alerts inside the page (a <dialog>): the page keeps running behind them, unlike
// window.alert or prompt, which would block it.

export class Dialogues {
    constructor(document) {
        this.dialogue = document.getElementById("dialogue");
        this.titre = document.getElementById("dialogue_titre");
        this.texte = document.getElementById("dialogue_texte");
        this.saisie = document.getElementById("dialogue_saisie");
        this.annuler = document.getElementById("dialogue_annuler");
        this.enCours = Promise.resolve();
    }

    ouvert() {
        return this.dialogue.open;
    }

    // One dialog at a time: a second waits for the first to close.
    montre(genre, titre, texte) {
        const suite = this.enCours.then(
            () =>
                new Promise((fin) => {
                    const d = this.dialogue;
                    d.dataset.genre = genre;
                    this.titre.textContent = titre;
                    this.texte.textContent = texte;
                    const question = genre === "question";
                    this.saisie.hidden = !question;
                    this.annuler.hidden = !question;
                    this.saisie.value = "";
                    d.returnValue = "";
                    d.addEventListener(
                        "close",
                        () => fin(d.returnValue === "ok" && question ? this.saisie.value : null),
                        { once: true },
                    );
                    d.showModal();
                    (question ? this.saisie : d.querySelector("#dialogue_ok")).focus();
                }),
        );
        this.enCours = suite.then(
            () => undefined,
            () => undefined,
        );
        return suite;
    }

    // The typed text, or null when cancelled.
    question(titre, texte) {
        return this.montre("question", titre, texte);
    }

    alerte(texte, titre = "Erreur") {
        return this.montre("alerte", titre, texte);
    }
}
