#!/usr/bin/env bash
# End-to-end scenarios of opening programs, keys and the console's modes: the real program under
# its own X server, driven like a person, judged on its trace, its exit status and its output.
# Every program starts with -notooltips (a tooltip is a window of its own).
#
#   scenarios_chargement.sh NAME
# Environment: QUORVEL (the program), FERMETURE (demande_fermeture).
set -euo pipefail
ICI=$(cd "$(dirname "$0")" && pwd)
source "$ICI/commun.sh"
: "${QUORVEL:?}" "${FERMETURE:?}"

# Register inputs of the main window, beside commun.sh's widgets.
WIDGET[REG_X_HEX]="414 99 69 21"

connais_dessins() {
    local -a zeros7 zeros9 zeros10
    mapfile -t zeros7 < <(repete 7 "0 LOAD")
    mapfile -t zeros9 < <(repete 9 "0 LOAD")
    mapfile -t zeros10 < <(repete 10 "0 LOAD")
    dessin COMPTEUR "0 LOAD 64" "9 ADDI 1" "1 STORE 64" "21 BNE -8" "30 B -11" "${zeros7[@]}"
    dessin AVANT "0 LOADI 5" "30 B -2" "${zeros10[@]}"
    dessin APRES "0 LOADI 7" "9 ADDI 1" "30 B -4" "${zeros9[@]}"
}

# The test sources are in the working folder, where the file chooser and the command line
# find them by their bare names; faux.s is one with errors.
debut() {
    prepare
    connais_dessins
    demarre_xvfb
    cp "$ICI"/programmes/*.s "$DOSSIER"/
    ecrit_source_fausse faux.s
    lance -notooltips "$@"
}

# The whole trace against the start-up drawing and the expected passes, one per argument.
verifie_trace() {
    diff -u <(repete 13 "31 NOP -1,X") <(head -n 13 "$TRACE") >&2 ||
        echec "the start-up drawing differs"
    diff -u <(printf '%s\n' "$@") <(resume) >&2 || echec "the trace differs (- expected, + actual)"
}

# Keys go to the window under the pointer (no window manager): the pointer stays where the last
# click left it, or comes over the main window.
touche() { xdotool key "$@"; }

sur_la_fenetre() { xdotool mousemove --window "$W" 320 300; }

# A window of the program other than the main window; sets NOUVELLE.
autre_fenetre() {
    NOUVELLE=$(fenetres_visibles | grep -vx "$W" | head -n 1)
    [ -n "$NOUVELLE" ]
}

# Erroneous source: twelve unknown mnemonics after one good line.
ecrit_source_fausse() {
    {
        echo "debut:  LOADI 1"
        repete 12 "        FOO"
    } >"$DOSSIER/$1"
}

CHARGE_COMPTEUR_S='assemblage de "compte_tours.s" / c'"'"'est parti .. / adresse de base 0 taille 18'
CHARGE_COMPTEUR_S+=' / depart: 0 / desa 1 COMPTEUR'

scenario_source_du_menu() {
    debut
    charge compte_tours.s
    sur_la_fenetre
    apres_passes 1 touche F7
    apres_passes 1 touche F7
    quitte
    verifie_trace "$CHARGE_COMPTEUR_S" "desa 2 COMPTEUR" "desa 3 COMPTEUR" -
}

scenario_source_en_argument() {
    debut compte_tours.s
    attend au_moins_passes 1 || echec "the first pass did not come"
    sur_la_fenetre
    apres_passes 1 touche F7
    quitte
    verifie_trace "$CHARGE_COMPTEUR_S" "desa 2 COMPTEUR" -
}

scenario_source_avec_erreurs() {
    debut compte_tours.s
    attend au_moins_passes 1 || echec "the first pass did not come"
    sur_la_fenetre
    apres_passes 1 touche F7
    local avant fenetres
    avant=$(passes)
    menu_fichier 2
    attend_titre "$TITRE_CHOIX"
    fenetres=$(fenetres_visibles | grep -vx "$NOUVELLE")
    tape_nom_de_fichier faux.s
    attend_nouvelle_fenetre "$fenetres"
    [ -z "$(xdotool getwindowname "$NOUVELLE")" ] || echec "the alert has a title"
    xdotool key Return
    attend_disparition "$NOUVELLE"
    attend au_moins_passes $((avant + 1)) || echec "no pass after the alert"
    # Memory and PC are as they were: the steps go on from the second instruction.
    sur_la_fenetre
    apres_passes 1 touche F7
    apres_passes 1 touche F7
    quitte
    local -a vues
    mapfile -t vues < <(resume)
    local echecs=${vues[2]}
    [[ $echecs == 'assemblage de "faux.s" / faux.s:2: '* ]] || echec "failed load: $echecs"
    [[ $echecs == *' / rien n'"'"'est charge: 12 erreur(s) d'"'"'assemblage' ]] ||
        echec "failed load: $echecs"
    (($(grep -c '^faux\.s:[0-9]*: ' "$TRACE") == 12)) || echec "not every error on the console"
    vues[2]=ECHEC
    diff -u <(printf '%s\n' "$CHARGE_COMPTEUR_S" "desa 2 COMPTEUR" ECHEC "desa 3 COMPTEUR" \
        "desa 4 COMPTEUR" -) <(printf '%s\n' "${vues[@]}") >&2 || echec "the trace differs"
}

# Opens a source whose assembly fails and measures the alert, then dismisses it; sets HAUTEUR.
hauteur_alerte() { # source
    local fenetres
    menu_fichier 2
    attend_titre "$TITRE_CHOIX"
    fenetres=$(fenetres_visibles | grep -vx "$NOUVELLE")
    tape_nom_de_fichier "$1"
    attend_nouvelle_fenetre "$fenetres"
    geometrie "$NOUVELLE" ALERTE
    HAUTEUR=$ALERTE_h
    xdotool key Return
    attend_disparition "$NOUVELLE"
}

# A source with a warning only loads and the console lists the warning. With errors, the alert
# lists the warnings after them: its text is not readable here, but its height counts its lines.
scenario_avertissements() {
    debut compte_tours.s
    attend au_moins_passes 1 || echec "the first pass did not come"
    printf 'debut:  LOADI 5\n        AND 1\nfin:    B fin\n' >"$DOSSIER/averti.s"
    printf '        LOADI 1\n        FOO\n        FOO\n' >"$DOSSIER/deux.s"
    printf '        AND 1\n        OR 2\n        XOR 3\n        FOO\n        FOO\n' \
        >"$DOSSIER/mixte.s"
    printf '        LOADI 1\n' >"$DOSSIER/cinq.s"
    repete 5 "        FOO" >>"$DOSSIER/cinq.s"
    charge averti.s
    diff -u - <(grep -A4 '^assemblage de ".*averti\.s"$' "$TRACE" | tail -n +2) >&2 <<'FIN' ||
averti.s:2: avertissement: AND 1 lit la case $0001; pour la valeur 1, ecrire ANDI 1
c'est parti ..
adresse de base 0 taille 12
depart: 0
FIN
        echec "the warning is not on the console before the load"
    local deux mixte cinq
    hauteur_alerte deux.s
    deux=$HAUTEUR
    hauteur_alerte mixte.s
    mixte=$HAUTEUR
    hauteur_alerte cinq.s
    cinq=$HAUTEUR
    ((mixte == cinq && mixte > deux)) ||
        echec "alert heights: 2 errors $deux, 2 errors and 3 warnings $mixte, 5 errors $cinq"
    (($(grep -c '^mixte\.s:[1-3]: avertissement: ' "$TRACE") == 3)) ||
        echec "the warnings of mixte.s are not on the console"
    quitte
}

scenario_rechargement() {
    debut
    printf 'debut:  LOADI 5\n        B debut\n' >"$DOSSIER/prog.s"
    charge prog.s
    sur_la_fenetre
    apres_passes 1 touche F7
    # The source changes on disk; Ctrl+R reads it again.
    printf 'debut:  LOADI 7\n        ADDI 1\n        B debut\n' >"$DOSSIER/prog.s"
    apres_passes 1 touche ctrl+r
    apres_passes 1 touche F7
    quitte
    local charge='assemblage de "prog.s" / c'"'"'est parti .. / adresse de base 0 taille'
    verifie_trace "$charge 9 / depart: 0 / desa 1 AVANT" "desa 2 AVANT" \
        "$charge 11 / depart: 0 / desa 1 APRES" "desa 2 APRES" -
}

# The trace as --trace=instructions writes it: step number, PC, bytes, instruction, registers.
lignes_instructions() { grep -c . "$TRACE" || true; }

au_moins_instructions() { (($(lignes_instructions) >= $1)); }

# Presses a key, then waits for n more instruction lines.
apres_instructions() {
    local n=$1 avant
    shift
    avant=$(lignes_instructions)
    "$@"
    attend au_moins_instructions $((avant + n)) || echec "no instruction after: $*"
}

scenario_trace_instructions() {
    debut --trace=instructions compte_tours.s
    sur_la_fenetre
    local i
    for i in 1 2 3 4 5 6; do apres_instructions 1 touche F7; done
    menu_fichier 3
    attend_fin 0
    diff -u - "$TRACE" >&2 <<'FIN' || echec "the instruction lines differ"
1 0000 02 00 40 LOAD 64 A=00 X=0000 CCR=00000100
2 0003 25 01    ADDI 1 A=01 X=0000 CCR=00000000
3 0005 06 00 40 STORE 64 A=01 X=0000 CCR=00000000
4 0008 56 ff f8 BNE -8 A=01 X=0000 CCR=00000000
5 0000 02 00 40 LOAD 64 A=01 X=0000 CCR=00000000
6 0003 25 01    ADDI 1 A=02 X=0000 CCR=00000000
FIN
}

scenario_touches_dans_une_saisie() {
    debut --trace=instructions compte_tours.s
    # X typed in its input, not confirmed: F7 reads it back, steps, and types nothing.
    clique_sur REG_X_HEX
    tape 12
    apres_instructions 1 touche F7
    apres_instructions 1 touche F7
    # Run, stop, reset and open with the focus still in the input. The chooser shows once the
    # stop and the reset have had their passes; while it is up, keys are its own.
    apres_instructions 20 touche F5
    touche F11 F12 ctrl+o
    attend_titre "$TITRE_CHOIX"
    local choix=$NOUVELLE m
    m=$(lignes_instructions)
    xdotool mousemove --window "$choix" 100 100
    touche F7 F5 Escape
    attend_disparition "$choix"
    # Stopped, and the keys pressed in the chooser did nothing: one step from PC 0 with the X
    # typed now.
    clique_sur REG_X_HEX
    tape 34
    apres_instructions 1 touche F7
    # Ctrl+R reloads: the count starts again.
    touche ctrl+r
    apres_instructions 1 touche F7
    menu_fichier 3
    attend_fin 0
    local n apres_reset
    n=$(lignes_instructions)
    ((n == m + 2)) || echec "$n steps, expected $((m + 2))"
    awk -v n="$n" 'NR < n && $1 != NR { print "line " NR ": " $0; bad = 1 } END { exit bad }' \
        "$TRACE" || echec "the steps are not numbered one by one"
    [[ $(sed -n 1p "$TRACE") == "1 0000 02 00 40 LOAD 64 A=00 X=0012 CCR=00000100" ]] ||
        echec "first step: $(sed -n 1p "$TRACE")"
    apres_reset=$(sed -n "$((m + 1))p" "$TRACE")
    [[ $apres_reset == "$((m + 1)) 0000 02 00 40 LOAD 64 A="??" X=0034 "* ]] ||
        echec "the step after the reset: $apres_reset"
    [[ $(tail -n 1 "$TRACE") == "1 0000 02 00 40 LOAD 64 A=00 X=0034 CCR=00000100" ]] ||
        echec "the step after the reload: $(tail -n 1 "$TRACE")"
}

scenario_trace_aucune() {
    debut --trace=aucune -automemlink 5 faux.s
    # The command line's source has errors: the alert is the only sign.
    attend autre_fenetre || echec "no alert"
    [ -z "$(xdotool getwindowname "$NOUVELLE")" ] || echec "the alert has a title"
    xdotool key Return
    attend_disparition "$NOUVELLE"
    sur_la_fenetre
    touche F7 F7
    menu_fichier 2
    attend_titre "$TITRE_CHOIX"
    local choix=$NOUVELLE
    tape_nom_de_fichier compte_tours.s
    attend_disparition "$choix"
    sur_la_fenetre
    touche F7 ctrl+r F5 F11
    clique_sur DESA_U
    menu_fichier 3
    attend_fin 0
    [ ! -s "$TRACE" ] || echec "the console is not silent: $(head -c 300 "$TRACE")"
}

scenario_trace_inconnue() {
    prepare
    demarre_xvfb
    local rc=0
    (cd "$DOSSIER" && exec "$QUORVEL" -notooltips --trace=bavarde compte_tours.s \
        >"$SORTIE" 2>"$TRACE") || rc=$?
    [ "$rc" = 2 ] || echec "exit status $rc, expected 2"
    [ ! -s "$SORTIE" ] || echec "standard output is not empty"
    diff -u - "$TRACE" >&2 <<'FIN' || echec "the usage line differs"
quorvel: mode de trace "bavarde" inconnu; usage: quorvel [--trace=complete|instructions|aucune] [--zoom=P] [PROGRAMME]
FIN
}

# The colour on screen of a port's bit button, "#RRGGBB": bright red for a lit output, dark red
# (120, 0, 0) for an unlit one.
couleur_bit() { # port bit
    import -window "$W" -depth 8 -crop "1x1+$((PORT_X[$1] + 75 - 10 * $2))+285" txt:- |
        sed -n 2p | grep -o '#[0-9A-Fa-f]\{6\}'
}

bit_de_couleur() { [ "$(couleur_bit "$1" "$2")" = "$3" ]; }

# A load starts the ports afresh: the lights that the first pass lit (the start-up $FF of the
# value registers) are dark once a program is loaded, as when it is named on the command line.
scenario_ports_eteints_au_chargement() {
    debut
    apres_passes 1 clique_sur DESA_U
    local bit
    for bit in 0 7; do
        attend bit_de_couleur C $bit '#FF0000' || echec "PortC bit $bit: $(couleur_bit C $bit)"
    done
    attend bit_de_couleur A 7 '#FF0000' || echec "PortA bit 7: $(couleur_bit A 7)"
    charge compte_tours.s
    for bit in 0 7; do
        attend bit_de_couleur C $bit '#780000' ||
            echec "PortC bit $bit after the load: $(couleur_bit C $bit)"
    done
    attend bit_de_couleur A 7 '#780000' || echec "PortA bit 7 after the load: $(couleur_bit A 7)"
    quitte
}

# The twelve lines of the disassembly view, as pixels: a digest of the region.
VUE_DESA="260x240+40+430"
image_vue() { import -window "$W" -depth 8 -crop "$VUE_DESA" +repage rgb:- | md5sum | cut -c1-32; }
vue_est() { [ "$(image_vue)" = "$1" ]; }
vue_n_est_pas() { [ "$(image_vue)" != "$1" ]; }

# The same program as a source with labels and as a program file: LOADI 5 / B -2.
ecrit_source_et_binaire() {
    printf 'debut:  LOADI 5   ; cinq\n        B debut\n' >"$DOSSIER/prog.s"
    ecrit_programme "$DOSSIER/prog.bin" 0 01 05 7a ff fe
}

# The source's lines differ from the machine's text, which Ctrl+E shows exactly as the program
# file does; a .s on the command line shows its lines.
scenario_vue_source() {
    debut
    ecrit_source_et_binaire
    apres_passes 1 clique_sur DESA_U
    local depart machine source
    depart=$(image_vue)
    charge prog.bin
    attend vue_n_est_pas "$depart" || echec "the program file is not shown"
    machine=$(image_vue)
    charge prog.s
    attend vue_n_est_pas "$machine" || echec "the source's lines are not shown"
    source=$(image_vue)
    sur_la_fenetre
    apres_passes 1 touche ctrl+e
    attend vue_est "$machine" || echec "Ctrl+E does not show the machine's text"
    apres_passes 1 touche ctrl+e
    attend vue_est "$source" || echec "Ctrl+E again does not show the source's lines"
    quitte
    local charge_s='assemblage de "prog.s" / c'"'"'est parti .. / adresse de base 0 taille 9'
    local charge_bin='c'"'"'est parti .. / lecture de "prog.bin" / adresse de base 0 taille 9'
    verifie_trace "a refaire" "$charge_bin / depart: 0 / desa 1 AVANT" \
        "$charge_s / depart: 0 / desa 1 AVANT" "desa 1 AVANT" "desa 1 AVANT" -
    # Started with the source named on the command line: its lines, as the menu showed them.
    lance -notooltips prog.s
    attend vue_est "$source" || echec "the command line's source does not show its lines"
    quitte
}

# Clicks line n (from 1) of the disassembly view.
clique_ligne() { clique "$W" 100 $((430 + 20 * ($1 - 1) + 10)); }

# A breakpoint on a label's line follows it when a line is inserted above and the file is
# reloaded; once the line no longer produces an instruction, it is dropped and the console says so.
scenario_point_suit_sa_ligne() {
    prepare
    demarre_xvfb
    printf 'debut:  LOADI 0\nboucle: ADDI 1\n        B boucle\n' >"$DOSSIER/prog.s"
    lance -notooltips prog.s
    attend au_moins_passes 1 || echec "the first pass did not come"
    apres_passes 1 clique_ligne 2
    printf 'debut:  LOADI 0\n        LOADI 1\nboucle: ADDI 1\n        B boucle\n' \
        >"$DOSSIER/prog.s"
    sur_la_fenetre
    apres_passes 1 touche ctrl+r
    apres_passes 1 touche F5
    attend au_moins_lignes 1 "point d'arret en \$0004" || echec "no stop at the line's new address"
    printf 'debut:  LOADI 0\n        LOADI 1\nboucle:\n        B boucle\n' >"$DOSSIER/prog.s"
    apres_passes 1 touche ctrl+r
    quitte
    (($(compte_lignes "point d'arret en \$0002") == 0)) || echec "stopped at the old address"
    (($(compte_lignes "point d'arret retire: ligne 3 (boucle: ADDI 1)") == 1)) ||
        echec "the dropped breakpoint is not reported"
    (($(grep -c '^depart: 0$' "$TRACE") == 3)) || echec "three loads expected"
}

declare -F "scenario_${1:-}" >/dev/null || {
    echo "usage: $0 SCENARIO (one of: $(declare -F | sed -n 's/.*scenario_//p' | tr '\n' ' '))" >&2
    exit 2
}
"scenario_$1"
