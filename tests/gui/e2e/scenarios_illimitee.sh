#!/usr/bin/env bash
# End-to-end scenarios of run mode at "illimitee": the two stops that end it by themselves, F11,
# step back after a long run and a switch clicked during one, in the real program under its own
# X server, judged on its trace, its CPU time and its exit status.
#
#   scenarios_illimitee.sh NAME
# Environment: QUORVEL (the program), QUORVEL_RUN (the headless runner, for its stop line).
set -euo pipefail
ICI=$(cd "$(dirname "$0")" && pwd)
source "$ICI/commun.sh"
: "${QUORVEL:?}" "${QUORVEL_RUN:?}"

WIDGET[VITESSE]="480 258 110 24"

clique_ligne() { clique "$W" 100 $((430 + 20 * ($1 - 1) + 10)); }

# "illimitee", the item right after "max".
choisit_illimitee() {
    clique_sur VITESSE
    apres_passes 1 xdotool key Down Return
}

lignes() { wc -l <"$TRACE"; }

# Run mode from here: nothing is written until the stop, whose line comes first.
lance_la_course() {
    LIGNES_AVANT=$(lignes)
    clique_sur B_PLAY
}

verifie_arret() { # the stop line expected
    attend au_moins_lignes 1 "$1" || echec "no '$1'"
    local premiere
    premiere=$(sed -n "$((LIGNES_AVANT + 1))p" "$TRACE")
    [ "$premiere" = "$1" ] || echec "the run wrote '$premiere' before its stop line"
}

# CPU time of the program so far, in clock ticks.
temps_cpu() { awk '{print $14 + $15}' "/proc/$QPID/stat"; }

cpu_au_moins() { (($(temps_cpu) >= $1)); }

# The run works: its CPU time grows by n ticks.
attend_calcul() { # n
    local t0
    t0=$(temps_cpu)
    attend cpu_au_moins $((t0 + $1)) || echec "the run does not use the CPU"
}

# A fresh program at "illimitee" runs the source, from its load.
course_illimitee() { # source
    demarre_avec_sources
    charge "$1"
    choisit_illimitee
    lance_la_course
}

# The stop line is quorvel-run's first line on the same source.
scenario_boucle() {
    course_illimitee boucle_finale.s
    local attendue
    attendue=$(cd "$DOSSIER" && "$QUORVEL_RUN" boucle_finale.s | head -n 1)
    [ "$attendue" = "arret: boucle en \$000b apres 1025 instructions" ] ||
        echec "quorvel-run says '$attendue'"
    verifie_arret "$attendue"
    quitte
    (($(grep -c '^arret: ' "$TRACE") == 1)) || echec "more than one stop line"
}

# A breakpoint on the branch to itself stops the run on arrival: no loop line.
scenario_point_d_arret() {
    demarre_avec_sources
    charge boucle_finale.s
    apres_passes 1 clique_ligne 5 # $000b, B fin
    choisit_illimitee
    lance_la_course
    verifie_arret "point d'arret en \$000b"
    quitte
    ! grep -q '^arret: boucle' "$TRACE" || echec "a loop line after the breakpoint"
}

# A run that never ends: it works (CPU time grows, nothing is written) until F11, then the
# program waits for events without spending CPU.
scenario_f11() {
    course_illimitee compte_tours.s
    local t0
    attend_calcul 50
    (($(lignes) == LIGNES_AVANT)) || echec "the run wrote lines before its stop"
    apres_passes 1 touche_fenetre F11
    sleep 0.2
    t0=$(temps_cpu)
    sleep 2
    local repos=$(($(temps_cpu) - t0))
    echo "CPU after F11: $repos ticks in 2 s" >&2
    ((repos <= 10)) || echec "$repos ticks of CPU in 2 s after F11: the program does not rest"
    quitte
}

# 336,860,186 instructions, then F8 undoes the last one.
scenario_retour_apres_longue_course() {
    course_illimitee longue_course.s
    DELAI_MS=200000 verifie_arret "arret: boucle en \$002e apres 336860186 instructions"
    apres_passes 1 touche_fenetre F8
    attend au_moins_lignes 1 "retour arriere: encore 336860185 pas" || echec "F8 did not step back"
    quitte
}

# A switch clicked during the run ends its wait; stepping back over the steps after the click
# and the one before it opens the switch again: the steps made again never find it closed.
scenario_interrupteur() {
    course_illimitee interrupteur_final.s
    attend_calcul 20
    clique_bit B 0
    local ligne
    attend grep -q '^arret: boucle en \$0008 apres ' "$TRACE" || echec "the switch did not end the wait"
    ligne=$(grep '^arret: boucle' "$TRACE")
    local n=${ligne##* apres }
    n=${n%% *}
    # At most six steps after the click (CMPI, BNE, LOAD, CMPI, BNE, B), and the one before it.
    local i
    for ((i = 1; i <= 8; i++)); do
        apres_passes 1 touche_fenetre F8
        attend au_moins_lignes 1 "retour arriere: encore $((n - i)) pas" || echec "step back $i"
    done
    local avant
    avant=$(lignes)
    for ((i = 0; i < 6; i++)); do apres_passes 1 clique_sur B_STEP; done
    quitte
    local apres
    apres=$(tail -n +$((avant + 1)) "$TRACE")
    grep -qx 'non egalite!' <<<"$apres" || echec "no BNE in the steps made again"
    ! grep -qx 'egalite!' <<<"$apres" || echec "the switch is still closed after stepping back"
}

declare -F "scenario_${1:-}" >/dev/null || {
    echo "usage: $0 SCENARIO (one of: $(declare -F | sed -n 's/.*scenario_//p' | tr '\n' ' '))" >&2
    exit 2
}
"scenario_$1"
