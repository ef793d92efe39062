#!/usr/bin/env bash
# The cost of opening the graph window: from the click of the main window's graph button to the
# new window's plot painted, counted by callgrind (the stretch between the benchmark's two
# toggles), with the time and the resident memory it added measured natively beside it.
#
#   bench/graphopen.sh [BUILD_DIR]     (default: build; the target is built when needed)
#
# Runs offscreen (QT_QPA_PLATFORM=offscreen) with Qt's own style, so the count repeats from run
# to run and machine to machine. Needs valgrind.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
command -v valgrind >/dev/null || { echo "valgrind is missing" >&2; exit 2; }
cmake --build "$BUILD" --target brisel-bench-graphopen -j2 >/dev/null || {
    echo "brisel-bench-graphopen was not built: configure $BUILD again now that valgrind is here" >&2
    exit 2
}
BENCH=$BUILD/bench/brisel-bench-graphopen

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM=offscreen QT_STYLE_OVERRIDE=Fusion XDG_RUNTIME_DIR=$WORK

valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$WORK/cg.out" "$BENCH" \
    >/dev/null 2>&1
instructions=$(awk '/^(summary|totals):/ { print $2; exit }' "$WORK/cg.out")
native=$("$BENCH" 2>/dev/null)
printf 'graph window opening: %s instructions; natively %s\n' "$instructions" "${native#opening: }"
