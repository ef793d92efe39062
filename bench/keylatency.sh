#!/usr/bin/env bash
# How soon the graph window answers ], [ and H right after a drawing of five curves, the last a
# function of 32,767 characters: the median and the worst of twenty presses of each, from the
# key's press to the plot's next paint (bench/keylatency.cpp).
#
#   bench/keylatency.sh [BUILD_DIR]     (default: build; the target is built when needed)
#
# Runs offscreen with Qt's own style. Times, not instruction counts: what is measured is how
# long the window keeps the user waiting, seconds against milliseconds.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
cmake --build "$BUILD" --target brisel-bench-keylatency -j2 >/dev/null
BENCH=$BUILD/bench/brisel-bench-keylatency

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM=offscreen QT_STYLE_OVERRIDE=Fusion XDG_RUNTIME_DIR=$WORK
for key in ']' '[' 'H'; do
    "$BENCH" "$key" 2>/dev/null
done
