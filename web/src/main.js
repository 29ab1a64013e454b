// The page: builds the panel, starts the machine, and wires every control to the host.
import { Dialogues } from "./dialogues.js";
import { Editeur } from "./editeur.js";
import { EditeurNoyau } from "./editeur_noyau.js";
import { construitPanneau } from "./disposition.js";
import { fichierDepose, lit } from "./fichiers.js";
import { Hote } from "./hote.js";
import { Noyau } from "./noyau.js";
import { ConsolePage, Rendu } from "./rendu.js";
import { installeTouches } from "./touches.js";

const $ = (id) => document.getElementById(id);

const BOUTONS = ["B_STEP", "B_PLAY", "B_STOP", "B_RESET", "B_RETOUR", "DESA_U", "DESA_PC",
    "DESA_D", "DUMP_U", "DUMP_D"];
const REGISTRES = ["REG_A_HEX", "REG_TMPA_HEX", "REG_X_HEX", "REG_PC_HEX"];
const REMPLISSAGE = ["adresse_select", "valeur_select", "multiplicateur_select"];

async function demarre() {
    construitPanneau($("panneau"));
    const consolePage = new ConsolePage($("console"));
    const noyau = await Noyau.cree(globalThis.creeQuorvel, (ligne) => consolePage.ajoute(ligne));
    $("texte_aide_fenetre").textContent = noyau.aide();
    const hote = new Hote(noyau, new Rendu(document), consolePage);
    const dialogues = new Dialogues(document);

    // The panel's requests as in-page dialogs; an alert's answer only closes it.
    hote.repondeur = (demande) => {
        if (demande.type === "saisie") return dialogues.question(demande.titre, demande.texte);
        if (demande.type === "alerte")
            return dialogues.alerte(demande.texte, demande.titre || undefined).then(() => "");
        return Promise.resolve(null); // the page asks for no file through the panel
    };
    // A file that never reaches the panel (too big, a folder, several): the tools' message.
    const refuse = (message) => {
        consolePage.ajoute(message);
        hote.dessine();
        return dialogues.alerte(message);
    };
    const editeurNoyau = new EditeurNoyau(noyau.module);
    const editeur = new Editeur({
        noyau: editeurNoyau,
        hote,
        refuse,
        journal: (ligne) => {
            consolePage.ajoute(ligne);
            hote.dessine();
        },
        tailleMax: noyau.tailleMax,
    });
    const chargeFichier = async (fichier) => {
        const lu = await lit(fichier, noyau.tailleMax);
        if (lu.refus) return refuse(lu.refus);
        if (editeur.recoit(fichier.name, lu.octets)) return;
        return hote.ouvre(lu.octets, fichier.name);
    };
    // The keys' commands; Ctrl+G and Ctrl+B ask the panel for its question.
    const agit = (quoi) => {
        if (quoi === "ALLER") return hote.commande("DEMANDE_ALLER");
        if (quoi === "POINT_ADRESSE") return hote.commande("DEMANDE_POINT");
        return hote.commande(quoi);
    };

    for (const id of BOUTONS) $(id).addEventListener("click", () => hote.commande(id));
    for (let n = 1; n <= 12; n++) {
        const id = `DESA${String(n).padStart(2, "0")}`;
        $(id).addEventListener("click", () => hote.commande(id));
    }
    for (const bouton of document.querySelectorAll("#panneau .w-bit"))
        bouton.addEventListener("click", () => hote.commande(bouton.id));
    for (const id of REGISTRES) {
        const saisie = $(id);
        // From the focus to Enter (or leaving), the text is the student's: the views wait.
        const tenue = () => (saisie.dataset.modifie = "1");
        saisie.addEventListener("focus", tenue);
        saisie.addEventListener("input", tenue);
        saisie.addEventListener("change", () => {
            delete saisie.dataset.modifie;
            hote.saisies(...["REG_A_HEX", "REG_X_HEX", "REG_PC_HEX"].map((r) => $(r).value));
        });
        saisie.addEventListener("blur", () => {
            delete saisie.dataset.modifie;
            hote.dessine();
        });
    }
    const remplit = () =>
        hote.commande("VALID_MEM", REMPLISSAGE.map((id) => $(id).value).join("\n"));
    $("VALID_MEM").addEventListener("click", remplit);
    for (const id of REMPLISSAGE)
        $(id).addEventListener("keydown", (e) => {
            if (e.key === "Enter") remplit();
        });
    $("DUMP_SLIDE").addEventListener("input", () => hote.commande("DUMP_SLIDE", $("DUMP_SLIDE").value));
    $("VITESSE").addEventListener("change", () => hote.choisitVitesse(Number($("VITESSE").value)));
    $("vue_source").addEventListener("change", () =>
        hote.commande("VUE_SOURCE", $("vue_source").checked ? "1" : "-1"));
    $("mode_console").addEventListener("change", () => noyau.modeConsole($("mode_console").value));
    $("B_AIDE").addEventListener("click", () => ($("aide").hidden = !$("aide").hidden));
    $("fermer_aide").addEventListener("click", () => ($("aide").hidden = true));
    $("ouvrir").addEventListener("change", async () => {
        const fichiers = [...$("ouvrir").files];
        $("ouvrir").value = "";
        if (fichiers.length > 1) return refuse(`un seul fichier a la fois: ${fichiers.length} fichiers choisis`);
        if (fichiers.length === 1) await chargeFichier(fichiers[0]);
    });
    installeDepot(async (transfert) => {
        const depot = fichierDepose(transfert);
        if (depot.refus) return refuse(depot.refus);
        if (depot.fichier) await chargeFichier(depot.fichier);
    });
    installeTouches(document, dialogues, agit);
    window.addEventListener("resize", () => ajusteEchelle());
    ajusteEchelle();

    // Ready: views drawn, controls live.
    hote.trame();
    document.documentElement.dataset.pret = "1";
    performance.mark("quorvel-pret");
    await editeur.ouvreLien();
    document.documentElement.dataset.lien = "1";
}

function installeDepot(recoit) {
    const voile = $("depot");
    document.addEventListener("dragover", (e) => {
        e.preventDefault();
        voile.hidden = false;
    });
    document.addEventListener("dragleave", (e) => {
        if (!e.relatedTarget) voile.hidden = true;
    });
    document.addEventListener("drop", (e) => {
        e.preventDefault();
        voile.hidden = true;
        recoit(e.dataTransfer);
    });
}

// Narrower than the panel, the panel scales down to the width (the side column is then below).
function ajusteEchelle() {
    const largeur = $("cadre_panneau").clientWidth;
    const echelle = Math.min(1, largeur / 645);
    document.documentElement.style.setProperty("--echelle", String(echelle));
}

demarre().catch((erreur) => {
    document.documentElement.dataset.pret = "erreur";
    const e = $("console");
    e.textContent = `la page n'a pas pu demarrer: ${erreur}`;
});
