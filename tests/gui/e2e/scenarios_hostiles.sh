#!/usr/bin/env bash
# End-to-end scenarios of hostile files: sources with one word of 300,000 characters and of
# 5 MB, opened from the menu and reloaded with Ctrl+R. The window must neither abort (the X
# server refuses a line that long) nor freeze (measuring such a text): each alert shows, goes
# away on Return, and F7 still steps the program loaded before.
#
#   scenarios_hostiles.sh NAME
# Environment: QUORVEL (the program).
set -euo pipefail
ICI=$(cd "$(dirname "$0")" && pwd)
source "$ICI/commun.sh"
: "${QUORVEL:?}"

touche() { xdotool key "$@"; }

sur_la_fenetre() { xdotool mousemove --window "$W" 320 300; }

# "ORG 0", then one word of n letters.
ecrit_mot_immense() { # file n
    {
        echo "ORG 0"
        head -c "$2" /dev/zero | tr '\0' a
        echo
    } >"$DOSSIER/$1"
}

# After an action that shows the alert: the program still runs, Return closes the alert, the
# pass ends, and F7 steps.
ferme_l_alerte_puis_pas() { # windows before the action, passes before the action
    attend_nouvelle_fenetre "$1"
    tourne || echec "the program ended on the alert"
    [ -z "$(xdotool getwindowname "$NOUVELLE")" ] || echec "the alert has a title"
    xdotool key Return
    attend_disparition "$NOUVELLE"
    attend au_moins_passes $(($2 + 1)) || echec "no pass after the alert"
    sur_la_fenetre
    apres_passes 1 touche F7
}

ouvre_par_le_menu() { # file
    local avant fenetres choix
    avant=$(passes)
    menu_fichier 2
    attend_titre "$TITRE_CHOIX"
    choix=$NOUVELLE
    fenetres=$(fenetres_visibles | grep -vx "$choix")
    tape_nom_de_fichier "$1"
    # The chooser is made once and shown again: it must be gone before the alert is looked for.
    attend_disparition "$choix"
    ferme_l_alerte_puis_pas "$fenetres" "$avant"
}

recharge() {
    local avant fenetres
    sur_la_fenetre
    avant=$(passes)
    fenetres=$(fenetres_visibles)
    touche ctrl+r
    ferme_l_alerte_puis_pas "$fenetres" "$avant"
}

scenario_mots_immenses() {
    prepare
    local -a zeros7
    mapfile -t zeros7 < <(repete 7 "0 LOAD")
    dessin COMPTEUR "0 LOAD 64" "9 ADDI 1" "1 STORE 64" "21 BNE -8" "30 B -11" "${zeros7[@]}"
    demarre_xvfb
    cp "$ICI"/programmes/compte_tours.s "$DOSSIER"/
    ecrit_mot_immense le.s 300000
    ecrit_mot_immense gros.s $((5 * 1024 * 1024))
    lance -notooltips compte_tours.s
    attend au_moins_passes 1 || echec "the first pass did not come"
    sur_la_fenetre
    apres_passes 1 touche F7
    # A failed open leaves the program that Ctrl+R reloads: that program's file turns hostile.
    ouvre_par_le_menu le.s
    ecrit_mot_immense compte_tours.s 300000
    recharge
    ouvre_par_le_menu gros.s
    ecrit_mot_immense compte_tours.s $((5 * 1024 * 1024))
    recharge
    quitte
    # Every console line is bounded, and the steps went on from the program loaded first (its
    # BNE goes back to 0 after one turn).
    awk 'length($0) > 300 { print "line " NR ": " length($0) " characters"; bad = 1 }
         END { exit bad }' "$TRACE" || echec "a console line is not bounded"
    local mot=$(printf 'a%.0s' {1..180})...
    local avert="avertissement: rien n'est place a l'adresse 0, ou le programme demarre"
    local echec_le="assemblage de \"le.s\" / le.s:2: mnemonique inconnu: $mot / le.s: $avert"
    echec_le+=" / rien n'est charge: 1 erreur(s) d'assemblage"
    local echec_gros=${echec_le//le.s/gros.s} echec_compteur=${echec_le//le.s/compte_tours.s}
    diff -u <(printf '%s\n' "assemblage de \"compte_tours.s\" / c'est parti .. / adresse de base 0 taille 18 / depart: 0 / desa 1 COMPTEUR" \
        "desa 2 COMPTEUR" "$echec_le" "desa 3 COMPTEUR" "$echec_compteur" "desa 4 COMPTEUR" \
        "$echec_gros" "non egalite! / desa 1 COMPTEUR" "$echec_compteur" "desa 2 COMPTEUR" -) \
        <(resume) >&2 ||
        echec "the trace differs (- expected, + actual)"
}

declare -F "scenario_${1:-}" >/dev/null || {
    echo "usage: $0 SCENARIO (one of: $(declare -F | sed -n 's/.*scenario_//p' | tr '\n' ' '))" >&2
    exit 2
}
"scenario_$1"
