#!/usr/bin/env bash
# End-to-end scenarios of what a person sees without a terminal: the message line, the title,
# the flags one by one, and the zoom, in the real program under its own X server (of the size
# that each scenario needs), started with -notooltips (a tooltip is a window of its own).
#
#   scenarios_aides.sh NAME
# Environment: QUORVEL (the program).
set -euo pipefail
ICI=$(cd "$(dirname "$0")" && pwd)
source "$ICI/commun.sh"
: "${QUORVEL:?}"

WIDGET[B_RETOUR]="180 360 40 40"
# The flag boxes N, Z, V, C (16x20, 18 apart) under CCR.
X_DRAPEAUX=288
Y_DRAPEAUX=160

titre() { xdotool getwindowname "$W"; }

titre_est() { [ "$(titre)" = "$1" ]; }

# The message line inside its frame (0 695 645 20 at 100 %), at a zoom (100 unless given).
interieur_message() {
    local z=${1:-100}
    echo "$((641 * z / 100))x$((16 * z / 100))+$((2 * z / 100))+$((697 * z / 100))"
}

# The message line's pixels, as a checksum.
image_message() {
    import -window "$W" -crop "$(interieur_message)" +repage rgb:- | md5sum | cut -d' ' -f1
}

# Dark pixels on the message line: a text is written there.
message_ecrit() { # [percent]
    local moyenne
    moyenne=$(import -window "$W" -crop "$(interieur_message "${1:-100}")" +repage png:- |
        convert - -colorspace gray -threshold 40% -format '%[fx:mean]' info:)
    awk -v m="$moyenne" 'BEGIN { exit !(m < 1) }'
}

# Waits until the message line differs from the checksum $1 and holds a text; sets IMAGE.
attend_nouveau_message() {
    attend message_change "$1" || echec "the message line did not change"
    message_ecrit || echec "the message line is empty"
}

message_change() {
    IMAGE=$(image_message)
    [ "$IMAGE" != "$1" ]
}

# Opens a file through the chooser whose load fails; dismisses the alert.
ouvre_en_vain() { # name
    local avant fenetres
    avant=$(passes)
    menu_fichier 2
    attend_titre "$TITRE_CHOIX"
    fenetres=$(fenetres_visibles | grep -vx "$NOUVELLE")
    tape_nom_de_fichier "$1"
    attend_nouvelle_fenetre "$fenetres"
    xdotool key Return
    attend_disparition "$NOUVELLE"
    attend au_moins_passes $((avant + 1)) || echec "no pass after the failed load"
}

scenario_ligne_de_message() {
    demarre_avec_sources
    local vide
    vide=$(image_message)
    message_ecrit && echec "a message before anything happened"
    charge compte_tours.s
    attend_nouveau_message "$vide"
    local charge=$IMAGE
    apres_passes 1 clique "$W" 100 $((430 + 3 * 20 + 10)) # line 4: $0008, the BNE
    apres_passes 1 clique_sur B_PLAY
    attend au_moins_lignes 1 "point d'arret en \$0008" || echec "no breakpoint"
    attend_nouveau_message "$charge"
    local point=$IMAGE
    apres_passes 1 clique_sur B_RETOUR
    attend au_moins_lignes 1 "retour arriere: encore 2 pas" || echec "no step back"
    attend_nouveau_message "$point"
    local retour=$IMAGE
    ouvre_en_vain absent.bin
    attend_nouveau_message "$retour"
    [ "$IMAGE" != "$charge" ] || echec "the failed load shows the load's message"
    quitte
}

# With --trace=aucune the console is silent, the message line still speaks.
scenario_ligne_de_message_sans_trace() {
    demarre_avec_sources --trace=aucune compte_tours.s
    attend message_ecrit || echec "no message after the command line's load"
    local charge
    charge=$(image_message)
    touche_fenetre F8 # nothing to undo
    attend_nouveau_message "$charge"
    menu_fichier 3
    attend_fin 0
    [ ! -s "$TRACE" ] || echec "the console is not silent"
}

scenario_titre() {
    demarre_avec_sources
    [ "$(titre)" = "Machine a accumulateur" ] || echec "title before a load: $(titre)"
    printf 'debut:  LOADI 5\n        B debut\n' >"$DOSSIER/prog.s"
    charge prog.s
    attend titre_est "Machine a accumulateur - prog.s" || echec "title: $(titre)"
    # A failed reload, then a failed open: the title stays, and Ctrl+R still reloads prog.s.
    printf '        FOO\n' >"$DOSSIER/prog.s"
    local fenetres
    fenetres=$(fenetres_visibles)
    touche_fenetre ctrl+r
    attend_nouvelle_fenetre "$fenetres"
    xdotool key Return
    attend_disparition "$NOUVELLE"
    [ "$(titre)" = "Machine a accumulateur - prog.s" ] || echec "after a failed reload: $(titre)"
    ouvre_en_vain absent.s
    [ "$(titre)" = "Machine a accumulateur - prog.s" ] || echec "after a failed open: $(titre)"
    printf 'debut:  LOADI 7\n        ADDI 1\n        B debut\n' >"$DOSSIER/prog.s"
    local avant
    avant=$(compte_lignes "depart: 0")
    apres_passes 1 touche_fenetre ctrl+r
    attend au_moins_lignes $((avant + 1)) "depart: 0" || echec "Ctrl+R did not reload prog.s"
    (($(grep -c '^assemblage de ".*prog\.s"$' "$TRACE") == 3)) || echec "prog.s not reloaded"
    quitte
}

# The colour of a flag box (0 N, 1 Z, 2 V, 3 C) beside its letter, "#RRGGBB".
couleur_drapeau() {
    import -window "$W" -depth 8 -crop "1x1+$((X_DRAPEAUX + 18 * $1 + 3))+$((Y_DRAPEAUX + 16))" \
        txt:- | sed -n 2p | grep -o '#[0-9A-Fa-f]\{6\}'
}

drapeau_de_couleur() { [ "$(couleur_drapeau "$1")" = "$2" ]; }

scenario_drapeaux() {
    demarre_avec_sources
    printf '        LOADI 5\n        CMPI 5\nfin:    B fin\n' >"$DOSSIER/egal.s"
    charge egal.s
    local eteint
    eteint=$(couleur_drapeau 1)
    [ "$eteint" != '#FFFF00' ] || echec "Z lit before the compare"
    apres_passes 1 touche_fenetre F7
    apres_passes 1 touche_fenetre F7
    attend drapeau_de_couleur 1 '#FFFF00' || echec "Z is not lit: $(couleur_drapeau 1)"
    local n
    for n in 0 2 3; do
        [ "$(couleur_drapeau $n)" = "$eteint" ] || echec "flag $n lit: $(couleur_drapeau $n)"
    done
    quitte
}

# --- Zoom ---

# The colour on screen of a port's bit button at a zoom, "#RRGGBB", taken near its bottom-right
# corner: inside a 20-pixel button, outside a 10-pixel one.
couleur_bit_zoome() { # port bit percent
    local x=$(((PORT_X[$1] + 70 - 10 * $2) * $3 / 100)) y=$((280 * $3 / 100))
    local d=$((10 * $3 / 100 - 4))
    import -window "$W" -depth 8 -crop "1x1+$((x + d))+$((y + d))" txt:- |
        sed -n 2p | grep -o '#[0-9A-Fa-f]\{6\}'
}

bit_zoome_de_couleur() { [ "$(couleur_bit_zoome "$1" "$2" "$3")" = "$4" ]; }

taille_fenetre() {
    geometrie "$W" F
    echo "${F_w}x${F_h}"
}

taille_est() { [ "$(taille_fenetre)" = "$1" ]; }

attend_taille() { # WxH
    attend taille_est "$1" || echec "window $(taille_fenetre), expected $1"
}

scenario_zoom_200() {
    ECRAN=2600x1600x24 demarre_avec_sources --zoom=200
    attend_taille 1290x1430
    # A pass lights port C's outputs (their start-up $FF).
    apres_passes 1 clique "$W" 40 862 # DESA_U at 200 %
    attend bit_zoome_de_couleur C 0 200 '#FF0000' ||
        echec "no 20-pixel bit button: $(couleur_bit_zoome C 0 200)"
    grep -q '^zoom ' "$TRACE" && echec "a zoom message: $(grep '^zoom ' "$TRACE")"
    quitte_zoome 200
}

scenario_zoom_clavier() {
    ECRAN=2600x1600x24 demarre_avec_sources --zoom=200
    attend_taille 1290x1430
    # The focus in an input: the keys still zoom.
    clique "$W" 720 760 # adresse_select at 200 %
    apres_passes 1 touche_fenetre ctrl+0
    attend_taille 645x715
    apres_passes 1 clique_sur DESA_U
    attend bit_de_couleur C 0 '#FF0000' || echec "the bit buttons did not come back"
    apres_passes 1 touche_fenetre ctrl+plus
    attend_taille 806x894
    apres_passes 1 touche_fenetre ctrl+KP_Subtract
    attend_taille 645x715
    apres_passes 1 touche_fenetre ctrl+KP_Add
    attend_taille 806x894
    apres_passes 1 touche_fenetre ctrl+KP_0
    attend_taille 645x715
    quitte
}

bit_de_couleur() { [ "$(couleur_bit_zoome "$1" "$2" 100)" = "$3" ]; }

scenario_zoom_ecran_trop_petit() {
    demarre_avec_sources --zoom=200
    attend_taille 806x894
    attend au_moins_lignes 1 "zoom 200 % refuse: ecran 1280x1024" || echec "no message"
    message_ecrit 125 || echec "the message line is empty"
    # Further up does not fit either: refused with the message, nothing moves.
    apres_passes 1 touche_fenetre ctrl+plus
    attend au_moins_lignes 1 "zoom 150 % refuse: ecran 1280x1024" || echec "no refusal"
    [ "$(taille_fenetre)" = 806x894 ] || echec "the window changed: $(taille_fenetre)"
    quitte_zoome 125
}

scenario_zoom_sous_100() {
    demarre_avec_sources
    apres_passes 1 touche_fenetre ctrl+minus
    apres_passes 1 touche_fenetre ctrl+KP_Subtract
    [ "$(taille_fenetre)" = 645x715 ] || echec "the window changed: $(taille_fenetre)"
    message_ecrit && echec "a message below 100 %"
    quitte
    grep -q '^zoom ' "$TRACE" && echec "a zoom line: $(grep '^zoom ' "$TRACE")"
    true
}

# "Quitter" from the File menu at a zoom.
quitte_zoome() { # percent
    clique "$W" $((55 * $1 / 100)) $((20 * $1 / 100))
    apres_passes 1 xdotool key Down Down Down Return
    attend_fin 0
}

scenario_zoom_sur_300() {
    ECRAN=2200x2300x24 demarre_avec_sources --zoom=300
    attend_taille 1935x2145
    apres_passes 1 touche_fenetre ctrl+plus
    apres_passes 1 touche_fenetre ctrl+KP_Add
    [ "$(taille_fenetre)" = 1935x2145 ] || echec "the window changed: $(taille_fenetre)"
    message_ecrit 300 && echec "a message above 300 %"
    quitte_zoome 300
    grep -q '^zoom ' "$TRACE" && echec "a zoom line: $(grep '^zoom ' "$TRACE")"
    true
}

scenario_zoom_refuse() {
    prepare
    demarre_xvfb
    local arguments rc
    for arguments in --zoom --zoom=110 --zoom= "--zoom 200"; do
        rc=0
        # shellcheck disable=SC2086 # "--zoom 200" is two arguments
        (cd "$DOSSIER" && exec "$QUORVEL" -notooltips $arguments >"$SORTIE" 2>"$TRACE") || rc=$?
        [ "$rc" = 2 ] || echec "$arguments: exit status $rc, expected 2"
        [ ! -s "$SORTIE" ] || echec "$arguments: standard output is not empty"
        (($(wc -l <"$TRACE") == 1)) || echec "$arguments: $(cat "$TRACE")"
        grep -q '; usage: quorvel \[--trace=complete|instructions|aucune\] \[--zoom=P\] \[PROGRAMME\]$' \
            "$TRACE" || echec "$arguments: $(cat "$TRACE")"
    done
}

declare -F "scenario_${1:-}" >/dev/null || {
    echo "usage: $0 SCENARIO (one of: $(declare -F | sed -n 's/.*scenario_//p' | tr '\n' ' '))" >&2
    exit 2
}
"scenario_$1"
