#!/usr/bin/env bash
# Builds the drawing benchmark when needed and counts under callgrind the instructions of the
# search for all points of interest of one function over the default ranges (x-intercepts,
# y-intercept, maxima and minima: the scan at the precise drawing's 2000 steps, subdivided
# where a curve turns faster than it resolves, then every bracket refined) against those of the evaluations of that function's precise drawing alone
# (its 2000 "x=<literal>" texts, prepared beforehand, each followed by the function, through
# TExprCalc), as bench/drawing.sh counts them. Runs with N and 2N repetitions are subtracted,
# so the start-up cost drops out.
#
# Valgrind computes x87 extended arithmetic in double precision (see bench/drawing.sh); the
# search's refinements then take a step or two more or fewer than in a native run, and the
# evaluations alone take the texts the drawing sent in the same run.
#
#   bench/analysis.sh [BUILD_DIR]   BUILD_DIR defaults to build-bench at the repository top
#
# Environment:
#   DRAWING_N   repetitions of the shorter run (default 5)
#
# Target: the search for x * sin(x) at most 1.25 times its drawing's evaluations; the other
# rows show how the cost follows the points a function has.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build-bench}
N=${DRAWING_N:-5}
FUNCTIONS=("x * sin(x)" "x^2 - 2" "sin(x)" "tan(x)" "ln(x)" "sin(1/x)" "random(10)")

. "$ROOT/bench/drivercounts.sh"

echo "| function | points | samples drawn | search | its drawing's evaluations | search / evaluations |"
echo "|---|---:|---:|---:|---:|---:|"
verdict=
for f in "${FUNCTIONS[@]}"; do
    samples=$("$DRIVER" evaluations 0 "$f" | cut -d' ' -f1)
    points=$("$DRIVER" analysis 1 "$f" | cut -d' ' -f3)
    search=$(per_round analysis "$f")
    evaluations=$(per_round evaluations "$f")
    awk -v f="$f" -v p="$points" -v s="$samples" -v a="$search" -v e="$evaluations" 'BEGIN {
        printf "| `%s` | %d | %d | %.2f M | %.2f M | %.3fx |\n", f, p, s, a / 1e6, e / 1e6, a / e
    }'
    [ -n "$verdict" ] || verdict=$(awk -v a="$search" -v e="$evaluations" 'BEGIN {
        printf "%.3fx, %s", a / e, a / e <= 1.25 ? "met" : "MISSED"
    }')
done
echo
echo "Target: the search for ${FUNCTIONS[0]} at most 1.25x its drawing's evaluations: $verdict."
