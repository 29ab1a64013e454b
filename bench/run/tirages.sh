#!/usr/bin/env bash
# Wall time of grading drawn cases with quorvel-run --cas -j2: 120 generated submissions
# (distinct sources, all right) x one case of 1,000 draws checked against a reference, from both
# start states (240,000 runs of the reference kept once, 240,000 runs of the submissions).
# Prints the best of a few runs.
#   bench/run/tirages.sh BUILD_DIR [RUNS]   (RUNS: 3 by default)
set -euo pipefail
source "$(dirname "$0")/commun.sh"

# The exercise: the number of bits set in port B, on port C and in $40; a loop of eight shifts.
cat >"$dossier/solution.s" <<'FIN'
        ORG 0
        LOADI 0
        STORE $40
        LOAD $1002
        STORE $41
        LOADI 8
        STORE $42
tour:   LOAD $41
        LSR
        STORE $41
        BNC zero
        LOAD $40
        ADDI 1
        STORE $40
zero:   LOAD $42
        ADDI $FF
        STORE $42
        BNE tour
        LOAD $40
        STORE $1004
fin:    B fin
FIN

# Submission n: the same count with n % 4 NOPs in the loop.
mkdir "$dossier/copies"
for n in $(seq 1 120); do
    {
        echo "; copie $n"
        sed -n '1,8p' "$dossier/solution.s"
        for _ in $(seq 1 $((n % 4))); do echo "        NOP"; done
        sed -n '9,$p' "$dossier/solution.s"
    } >"$dossier/copies/copie_$(printf %03d "$n").s"
done

cat >"$dossier/exercice.toml" <<'FIN'
titre = "Banc d essai des tirages"
[reference]
source = "solution.s"
[[cas]]
nom = "bits a un"
tirages = 1000
aleatoire = { ports = ["B"], registres = ["A", "X"] }
compare = { ports = ["C"], memoire = [{ adresse = 0x40, longueur = 1 }], arret = true }
FIN

dit_la_machine
TIMEFORMAT='%R %U'
for _ in $(seq 1 "$essais"); do
    { time "$runner" --cas "$dossier/exercice.toml" -j 2 "$dossier"/copies/*.s \
        >"$dossier/rapport.txt"; } 2>&1
    grep -q "^bilan: 120 copie(s) sur 120 " "$dossier/rapport.txt" ||
        { echo "unexpected report:" >&2; tail -n 5 "$dossier/rapport.txt" >&2; exit 1; }
done | awk '
    NR == 1 || $1 < mur { mur = $1; cpu = $2 }
    END { printf "120 copies x 1000 tirages x 2 departs, -j2: %.2f s (CPU %.2f s)\n", mur, cpu }'
