#!/usr/bin/env bash
# Instructions per second of the window at "illimitee", history on (as always), against
# quorvel-run on the same source: longue_course.s, 336,860,186 instructions that end on a branch
# to itself. The window's run is timed from the click on run mode to its stop line, and by the
# CPU time that the program spent in between; quorvel-run by its wall and CPU time.
#   illimitee.sh BUILD_DIR
set -euo pipefail
ICI=$(cd "$(dirname "$0")" && pwd)
source "$ICI/../../tests/gui/e2e/commun.sh"
BUILD=$(cd "${1:?usage: illimitee.sh BUILD_DIR}" && pwd)
QUORVEL=$BUILD/src/simulateur/quorvel
RUN=$BUILD/tools/run/quorvel-run
SOURCE=$ICI/../../tests/gui/e2e/programmes/longue_course.s
N=336860186
ARRET="arret: boucle en \$002e apres $N instructions"
HZ=$(getconf CLK_TCK)

temps_cpu() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# quorvel-run: wall and CPU seconds.
TIMEFORMAT='%R %U %S'
mesure_run=$({ time "$RUN" "$SOURCE" -n 1000000000 >/dev/null; } 2>&1 | tail -n 1)
read -r run_mur run_u run_s <<<"$mesure_run"

prepare
demarre_xvfb
cp "$SOURCE" "$DOSSIER"/
lance -notooltips
charge longue_course.s
clique "$W" 535 270 # VITESSE
apres_passes 1 xdotool key Down Return # "illimitee"
xdotool mousemove 0 0
c0=$(temps_cpu "$QPID")
t0=$(maintenant_ms)
clique_sur B_PLAY
DELAI_MS=600000 attend au_moins_lignes 1 "$ARRET" || echec "no stop line"
t1=$(maintenant_ms)
c1=$(temps_cpu "$QPID")
quitte

awk -v n=$N -v ms=$((t1 - t0)) -v q=$((c1 - c0)) -v hz="$HZ" -v rm="$run_mur" -v ru="$run_u" \
    -v rs="$run_s" -v charge="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
    fm = ms / 1000; fc = q / hz; rc = ru + rs
    printf "Window at illimitee: %d instructions in %.2f s = %.1f M/s (CPU %.2f s = %.1f M/s)\n",
        n, fm, n / fm / 1e6, fc, n / fc / 1e6
    printf "quorvel-run:         %d instructions in %.2f s = %.1f M/s (CPU %.2f s = %.1f M/s)\n",
        n, rm, n / rm / 1e6, rc, n / rc / 1e6
    printf "Ratio window / quorvel-run: %.2f by wall time, %.2f by CPU time; load average %s\n",
        rm / fm, rc / fc, charge }'
