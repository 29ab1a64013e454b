#!/usr/bin/env bash
# Peak memory of grading a large exercise with quorvel-run --cas: 500,000 cases (the most a case
# file of 16 MiB holds) x 8 submissions, 4 that pass every case and 4 that fail every one, with
# the text report, --rapport, --junit and --copies; once with [[cas]] tables and once with a
# "cas = [...]" array. Prints each peak resident size and wall time, and checks the reports.
#   bench/run/memoire.sh BUILD_DIR [RUNS]   (RUNS: 1 by default)
set -euo pipefail
source "$(dirname "$0")/commun.sh"
essais=${2:-1}

python3 - "$dossier" <<'PY'
import sys
d = sys.argv[1]
with open(d + "/tables.toml", "w") as f:
    f.write('titre = "Memoire"\npas_max = 20\n')
    for i in range(500000):
        f.write('[[cas]]\nnom="%d"\nattendu={}\n' % i)
with open(d + "/tableau.toml", "w") as f:
    f.write('titre = "Memoire"\npas_max = 20\ncas = [\n')
    for i in range(500000):
        f.write('{nom="%d",attendu={}},\n' % i)
    f.write(']\n')
PY
for n in 1 2 3 4; do
    printf 'debut:  LOADI %d\nfin:    B fin\n' "$n" >"$dossier/arrete_$n.s"
    printf 'debut:  LOADI %d\n        B debut\n' "$n" >"$dossier/boucle_$n.s"
done

# "PEAK_KIB WALL_S" of one grading of exercise $1.
mesure() {
    python3 - "$runner" "$dossier" "$1" <<'PY'
import resource, subprocess, sys, time
runner, d, ex = sys.argv[1:]
copies = [f"{d}/{g}_{n}.s" for g in ("arrete", "boucle") for n in (1, 2, 3, 4)]
debut = time.monotonic()
with open(f"{d}/rapport.txt", "wb") as sortie:
    r = subprocess.run([runner, "--cas", f"{d}/{ex}", *copies, "--rapport", f"{d}/r.csv",
                        "--junit", f"{d}/j.xml", "--copies", f"{d}/D"], stdout=sortie)
mur = time.monotonic() - debut
if r.returncode != 4:
    sys.exit(f"unexpected status {r.returncode}")
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss, f"{mur:.1f}")
PY
    grep -q "^bilan: 4 copie(s) sur 8 " "$dossier/rapport.txt" ||
        { echo "unexpected report:" >&2; tail -n 3 "$dossier/rapport.txt" >&2; exit 1; }
}

dit_la_machine
for ex in tables.toml tableau.toml; do
    for _ in $(seq 1 "$essais"); do
        resultat=$(mesure "$ex")
        read -r pic mur <<<"$resultat"
        echo "$ex: 500000 cas x 8 copies: pic $((pic / 1024)) Mio, $mur s"
    done
done
