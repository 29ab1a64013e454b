// The assembler's language for the editor's colours: a line is [label[:]] [mnemonic or
// directive [operands]] [; comment]. Colours only: the assembler alone says what is right.

import { StreamLanguage } from "@codemirror/language";

const DIRECTIVES = new Set(["ORG", "DB", "DW", "EQU"]);
const NOMBRE = /^(?:\$[0-9a-fA-F]+|0[xX][0-9a-fA-F]+|%[01]+|[0-9]+)/;
const MOT = /^[A-Za-z_.][A-Za-z0-9_.]*/;

export const langageQuorvel = StreamLanguage.define({
    name: "quorvel",
    startState: () => ({ commande: true }),
    token(flux, etat) {
        if (flux.sol()) etat.commande = true;
        if (flux.eatSpace()) return null;
        if (flux.peek() === ";") {
            flux.skipToEnd();
            return "comment";
        }
        if (flux.match(NOMBRE)) return "number";
        const mot = flux.match(MOT);
        if (mot) {
            const texte = mot[0];
            if (DIRECTIVES.has(texte.toUpperCase())) {
                etat.commande = false;
                return "keyword";
            }
            // A word at the line's start, or followed by ":", names a label or a constant.
            if (flux.column() === 0 || flux.peek() === ":") {
                flux.eat(":");
                return "labelName";
            }
            if (etat.commande) {
                etat.commande = false;
                return "operatorKeyword";
            }
            return "variableName";
        }
        flux.next();
        return null;
    },
    languageData: { commentTokens: { line: ";" } },
});
