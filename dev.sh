#!/usr/bin/env bash
# Build helper for a fresh Debian 12 machine.
#   ./dev.sh start   install what is missing, build, start the simulator
#   ./dev.sh test    install what is missing, build (plain and sanitized), run every test; the
#                    page is built and its tests run once, in build-web
#   ./dev.sh web     build the page build-web/quorvel.html, then serve its folder on
#                    http://127.0.0.1:8080/ until stopped
set -euo pipefail
cd "$(dirname "$0")"

PAQUETS_BUILD=(cmake make g++ pkg-config libfltk1.3-dev libx11-dev libcli11-dev libtomlplusplus-dev)
PAQUETS_TEST=(libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick x11-utils desktop-file-utils groff-base
    python3 dpkg-dev fakeroot file lintian appstream)
PAQUETS_WEB=(emscripten chromium fonts-dejavu-core python3)
JOBS=$(nproc 2>/dev/null || echo 2)

installe() {
    local manquants=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || manquants+=("$p")
    done
    ((${#manquants[@]})) || return 0
    local sudo=""
    [ "$(id -u)" = 0 ] || sudo=sudo
    echo "Installing: ${manquants[*]}" >&2
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${manquants[@]}"
}

construit() { # build-dir, cmake options...
    local dir=$1
    shift
    cmake -S . -B "$dir" "$@"
    cmake --build "$dir" -j "$JOBS"
}

# The npm packages of the page (esbuild, playwright-core, CodeMirror), as the lock file pins them;
# never a browser of playwright's own: the tests drive Debian's chromium.
paquets_npm() {
    if [ -f node_modules/.package-lock.json ] && [ node_modules/.package-lock.json -nt package-lock.json ]; then
        return 0
    fi
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
}

# The page: emscripten's build of the core, the assembler's library and the binding, then the one
# self-contained file build-web/quorvel.html.
construit_page() {
    installe "${PAQUETS_WEB[@]}"
    paquets_npm
    NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
        -DQUORVEL_VUES="$PWD/build-test/tools/vues/quorvel-vues"
    cmake --build build-web -j "$JOBS"
}

case "${1:-start}" in
start)
    installe "${PAQUETS_BUILD[@]}"
    construit build -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=OFF
    programme="$PWD/build/src/simulateur/quorvel"
    # Start in the folder of the assembled examples, so the file chooser opens on them.
    cd build/examples 2>/dev/null || true
    exec "$programme" "${@:2}"
    ;;
test)
    installe "${PAQUETS_BUILD[@]}" "${PAQUETS_TEST[@]}"
    # The page first: the package of the plain build holds it.
    construit_page
    construit build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_BENCH=ON \
        -DQUORVEL_PAGE_WEB="$PWD/build-web/quorvel.html"
    (cd build-test && ctest --output-on-failure -j "$JOBS")
    (cd build-web && ctest --output-on-failure -j "$JOBS" -L web)
    construit build-asan -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON
    (cd build-asan && ctest --output-on-failure -j "$JOBS")
    ;;
web)
    construit_page
    echo "$PWD/build-web/quorvel.html"
    echo "http://127.0.0.1:8080/quorvel.html (Ctrl+C pour arreter)"
    exec python3 -m http.server 8080 --bind 127.0.0.1 --directory build-web
    ;;
*)
    echo "usage: $0 [start|test|web]" >&2
    exit 2
    ;;
esac
