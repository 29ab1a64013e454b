#!/usr/bin/env bash
# Gradescope runs this once, when it builds the autograder's image: the static runner needs no
# package.
set -euo pipefail
SOURCE="${QUORVEL_RACINE:-}/autograder/source"
install -m 0755 "$SOURCE/quorvel-run" "${QUORVEL_RACINE:-}/usr/local/bin/quorvel-run"
