// The panel as the window lays it out: one row per widget, at the window's place (x, y, w, h in
// the window's pixels), with the window's widget name as element id. Rows without an id are
// frames and titles. The page then only fills texts and values (rendu.js).

// Keys are named in the titles; F11 and F12 belong to the browser, so stop is on Echap and reset
// has no key.
export const TITRES = {
    B_PLAY: "Execution (F5)",
    B_STEP: "Pas a pas (F7)",
    B_RETOUR: "Retour arriere (F8)",
    B_STOP: "Arret (Echap)",
    B_RESET: "Reinitialisation",
    B_AIDE: "Aide",
    DESA_U: "Desassemblage: vers le haut",
    DESA_PC: "Desassemblage: revenir a PC",
    DESA_D: "Desassemblage: instruction suivante",
    DUMP_U: "Dump: 8 octets plus haut",
    DUMP_D: "Dump: 8 octets plus bas",
    VALID_MEM: "Remplir la memoire",
    VITESSE: "Vitesse du mode continu",
};

// The window's speed choices, in its order: steps per second, 0 for "max" (one step per pass),
// -1 for "illimitee" (time slices of silent steps).
export const VITESSES = [
    ["max", 0],
    ["illimitee", -1],
    ["1000 pas/s", 1000],
    ["100 pas/s", 100],
    ["20 pas/s", 20],
    ["5 pas/s", 5],
    ["1 pas/s", 1],
];

export const PORTS = ["A", "B", "C"];

// genre: cadre, titre (area title), entete (register heading), registre (register display),
// saisie (register input), ligne (listing line), bouton, champ (labelled input), glisse, choix.
function lignes() {
    const l = [
        ["barre", null, 0, 0, 645, 40],
        ["cadre", null, 20, 60, 610, 130],
        ["titre", null, 40, 40, 170, 20, "Registres generaux"],
        ["entete", null, 30, 70, 70, 20, "A"],
        ["entete", null, 157, 70, 70, 20, "tmpA"],
        ["entete", null, 287, 70, 70, 20, "CCR"],
        ["entete", null, 413, 70, 70, 20, "X"],
        ["entete", null, 532, 70, 70, 20, "PC"],
        ["saisie", "REG_A_HEX", 30, 99, 69, 21],
        ["saisie", "REG_TMPA_HEX", 159, 99, 69, 21],
        ["registre", null, 288, 100, 70, 20, "____NZVC"],
        ["saisie", "REG_X_HEX", 414, 99, 69, 21],
        ["saisie", "REG_PC_HEX", 533, 99, 69, 21],
        ["registre", "REG_A_DEC", 30, 130, 70, 20],
        ["registre", "REG_TMPA_DEC", 159, 130, 70, 20],
        ["registre", "REG_CCR_BIN", 288, 130, 70, 20],
        ["registre", "REG_X_DEC", 413, 130, 70, 20],
        ["registre", "REG_PC_DEC", 532, 130, 70, 20],
        ["registre", "REG_A_BIN", 30, 160, 70, 20],
        ["registre", "REG_TMPA_BIN", 158, 160, 70, 20],
        ["cadre", null, 20, 230, 610, 115],
        ["titre", null, 40, 205, 210, 20, "Registres d'entree sortie"],
        ["choix", "VITESSE", 480, 258, 110, 24, "Vitesse"],
        ["bouton", "B_RESET", 20, 360, 40, 40, "\u25cf"],
        ["bouton", "B_STOP", 60, 360, 40, 40, "\u25a0"],
        ["bouton", "B_PLAY", 100, 360, 40, 40, "\u25b6"],
        ["bouton", "B_STEP", 140, 360, 40, 40, "\u21e5"],
        ["bouton", "B_RETOUR", 180, 360, 40, 40, "\u21e4"],
        ["champ", "adresse_select", 325, 370, 70, 20, "adresse"],
        ["champ", "valeur_select", 440, 370, 75, 20, "valeur"],
        ["champ", "multiplicateur_select", 530, 370, 50, 20, "x"],
        ["bouton", "VALID_MEM", 595, 370, 35, 20, "\u21b5"],
        ["vue", null, 30, 400, 280, 20, "DESASSEMBLAGE"],
        ["vue", null, 340, 400, 280, 20, "DUMP MEMOIRE"],
        ["creux", null, 30, 420, 280, 260],
        ["creux", null, 345, 420, 265, 260],
        ["petit", "DESA_U", 10, 420, 20, 20, "\u25b2"],
        ["petit", "DESA_PC", 9, 443, 20, 19, "\u25b6"],
        ["petit", "DESA_D", 10, 465, 20, 19, "\u25bc"],
        ["petit", "DUMP_U", 610, 420, 20, 20, "\u25b2"],
        ["glisse", "DUMP_SLIDE", 610, 440, 20, 220],
        ["petit", "DUMP_D", 610, 660, 20, 20, "\u25bc"],
    ];
    // The flags of CCR one box each, in the free slot under its field; the message line under
    // the panel, across its width.
    ["N", "Z", "V", "C"].forEach((lettre, n) =>
        l.push(["drapeau", `FLAG_${lettre}`, 288 + 18 * n, 160, 16, 20, lettre]));
    l.push(["message", "message", 0, 695, 645, 20]);
    for (let n = 1; n <= 12; n++) {
        const nn = String(n).padStart(2, "0");
        l.push(["ligne", `DESA${nn}`, 40, 410 + 20 * n, 260, 20]);
        l.push(["ligne", `DUMP${nn}`, 350, 410 + 20 * n, 260, 20]);
    }
    PORTS.forEach((lettre, p) => {
        const x = 40 + 130 * p;
        l.push(["port", null, x, 240, 80, 20, `Port${lettre}`]);
        l.push(["affichage", `Port${lettre}_valeur`, x, 260, 80, 20]);
        for (let n = 0; n < 8; n++)
            l.push(["bit", `Port${lettre}_ES${n}`, x + 70 - 10 * n, 280, 10, 10]);
    });
    return l;
}

function place(e, x, y, w, h) {
    e.style.left = `${x}px`;
    e.style.top = `${y}px`;
    e.style.width = `${w}px`;
    e.style.height = `${h}px`;
}

function cree(genre, id, texte) {
    let e;
    if (genre === "saisie" || genre === "champ") {
        e = document.createElement("input");
        e.type = "text";
        e.autocomplete = "off";
        e.spellcheck = false;
    } else if (genre === "bouton" || genre === "petit" || genre === "bit") {
        e = document.createElement("button");
        e.type = "button";
        if (texte) e.textContent = texte;
    } else if (genre === "glisse") {
        e = document.createElement("input");
        e.type = "range";
        e.min = "0";
        e.max = "65440";
        e.step = "8";
        e.value = "0";
    } else if (genre === "choix") {
        e = document.createElement("select");
        for (const [nom, vitesse] of VITESSES) e.add(new Option(nom, String(vitesse)));
    } else {
        e = document.createElement("div");
        if (texte) e.textContent = texte;
    }
    if (id) e.id = id;
    e.classList.add(`w-${genre}`);
    if (id && TITRES[id]) e.title = TITRES[id];
    return e;
}

// An input's label stands left of it, as the toolkit draws it.
function etiquette(id, texte, x, y, h) {
    const l = document.createElement("label");
    l.htmlFor = id;
    l.textContent = texte;
    l.className = "w-etiquette";
    l.style.right = `${645 - x + 4}px`;
    l.style.top = `${y}px`;
    l.style.height = `${h}px`;
    return l;
}

// Fills #panneau with the window's widgets; the top bar's "Fichier" and "AIDE..." are the page's
// file picker and help button.
export function construitPanneau(panneau) {
    for (const [genre, id, x, y, w, h, texte] of lignes()) {
        const labelAGauche = genre === "champ" || genre === "choix";
        const e = cree(genre, id, labelAGauche ? null : texte);
        place(e, x, y, w, h);
        panneau.append(e);
        if (labelAGauche) panneau.append(etiquette(id, texte, x, y, h));
    }
    const fichier = document.createElement("label");
    fichier.className = "w-fichier";
    fichier.title = "Ouvrir un programme (.bin)";
    fichier.textContent = "Fichier";
    const ouvrir = document.createElement("input");
    ouvrir.type = "file";
    ouvrir.id = "ouvrir";
    ouvrir.accept = ".bin,.s,.S,.asm"; // as the window's chooser: programs and sources
    fichier.append(ouvrir);
    place(fichier, 20, 10, 70, 20);
    const aide = cree("bouton", "B_AIDE", "AIDE...");
    aide.classList.add("w-aide");
    place(aide, 570, 11, 70, 12);
    // The disassembly's source lines (the window's Ctrl+E), on from the start.
    const source = document.createElement("label");
    source.className = "w-case";
    source.title = "Desassemblage: les lignes de la source";
    const caseSource = document.createElement("input");
    caseSource.type = "checkbox";
    caseSource.id = "vue_source";
    caseSource.checked = true;
    source.append(caseSource, "Source");
    place(source, 100, 10, 80, 20);
    panneau.append(fichier, aide, source);
}
