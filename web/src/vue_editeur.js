// The editor itself (CodeMirror 6): line numbers, the assembler's colours, and after each
// assembly a marker on each reported line with its message on hover, mirrored by #diagnostics.

import { defaultKeymap, history, historyKeymap, indentWithTab } from "@codemirror/commands";
import { HighlightStyle, syntaxHighlighting } from "@codemirror/language";
import { lintGutter, setDiagnostics } from "@codemirror/lint";
import { EditorState } from "@codemirror/state";
import {
    EditorView,
    drawSelection,
    highlightActiveLine,
    highlightActiveLineGutter,
    keymap,
    lineNumbers,
} from "@codemirror/view";
import { tags } from "@lezer/highlight";
import { langageQuorvel } from "./langage.js";

const COULEURS = HighlightStyle.define([
    { tag: tags.operatorKeyword, color: "#1d4fb8", fontWeight: "bold" }, // mnemonics
    { tag: tags.keyword, color: "#8a2be2" }, // directives
    { tag: tags.labelName, color: "#a0522d" },
    { tag: tags.number, color: "#1a7f37" },
    { tag: tags.comment, color: "#6a6a6a", fontStyle: "italic" },
]);

// surChangement(): after each change of the text.
export function creeVue(parent, texte, surChangement) {
    return new EditorView({
        parent,
        state: EditorState.create({
            doc: texte,
            extensions: [
                lineNumbers(),
                highlightActiveLineGutter(),
                history(),
                drawSelection(),
                highlightActiveLine(),
                lintGutter(),
                langageQuorvel,
                syntaxHighlighting(COULEURS),
                keymap.of([...defaultKeymap, ...historyKeymap, indentWithTab]),
                EditorView.contentAttributes.of({ "aria-label": "Source du programme" }),
                EditorView.updateListener.of((maj) => {
                    if (maj.docChanged) surChangement();
                }),
            ],
        }),
    });
}

export function texteDe(vue) {
    return vue.state.doc.toString();
}

export function remplace(vue, texte) {
    vue.dispatch({ changes: { from: 0, to: vue.state.doc.length, insert: texte } });
}

// The markers of an assembly; a message without a line has none.
export function marque(vue, diagnostics) {
    const doc = vue.state.doc;
    const marques = [];
    for (const d of diagnostics) {
        if (d.ligne < 1 || d.ligne > doc.lines) continue;
        const ligne = doc.line(d.ligne);
        marques.push({
            from: ligne.from,
            to: ligne.to,
            severity: d.classe === "erreur" ? "error" : "warning",
            message: d.texte,
        });
    }
    vue.dispatch(setDiagnostics(vue.state, marques));
}

// #diagnostics: <li data-ligne="N" class="erreur">NOM:N: message</li>; a click goes to the line.
export function liste(element, diagnostics, vue) {
    element.replaceChildren();
    for (const d of diagnostics) {
        const li = element.ownerDocument.createElement("li");
        li.className = d.classe;
        li.textContent = d.texte;
        if (d.ligne > 0) {
            li.dataset.ligne = String(d.ligne);
            li.addEventListener("click", () => va(vue, d.ligne));
        }
        element.append(li);
    }
}

function va(vue, numero) {
    if (numero > vue.state.doc.lines) return;
    const ligne = vue.state.doc.line(numero);
    vue.dispatch({ selection: { anchor: ligne.from }, scrollIntoView: true });
    vue.focus();
}
