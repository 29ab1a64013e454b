# What the grading benches share (sourced, not run): BUILD_DIR and RUNS from their command line,
# the quorvel-run built there, and a scratch folder removed at the end.
construction=$(cd "${1:?usage: $0 BUILD_DIR [RUNS]}" && pwd)
essais=${2:-3}
runner="$construction/tools/run/quorvel-run"
[ -x "$runner" ] || { echo "no $runner: build first" >&2; exit 1; }

dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT

# The machine the times were taken on, first line of the output.
dit_la_machine() {
    echo "CPU: $(lscpu | sed -n 's/^Model name: *//p' | head -n 1), $(nproc) cores"
}
