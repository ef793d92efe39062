#!/usr/bin/env bash
# Builds the drawing benchmark when needed and counts under callgrind the instructions of one
# precise drawing of the default function (x * sin(x), 2000 samples over the default ranges,
# on an in-memory raster) against those of the evaluations it needs alone (the same 2000
# "x=<literal>" texts, prepared beforehand, each followed by the function, through TExprCalc).
# With the case "redraw" (bench/redraw.sh), the same for a gesture's redraw of five precise
# curves: the new ranges written into the fields and read back, the picture cleared and the
# five drawn again. Runs with N and 2N repetitions are subtracted, so the start-up cost drops
# out.
#
# Valgrind computes x87 extended arithmetic in double precision, so under callgrind the sums
# that place the samples pick up errors that show in the 15th digit: most literals read
# "x=-9.98999999999999" where a native run sends "x=-9.99", and cost more to write and to read.
# The evaluations alone take the texts the drawing sent in the same run, so both sides pay
# for the same texts.
#
# Valgrind also counts every byte that a "rep" string instruction stores; see
# bench/drivercounts.sh for how the runs avoid that.
#
#   bench/drawing.sh [drawing|redraw] [BUILD_DIR]
#                        BUILD_DIR defaults to build-bench at the repository top
#
# Environment:
#   DRAWING_N   repetitions of the shorter run (default 5)
#
# Target: a drawing, and a redraw, at most 1.15 times its evaluations.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
CASE=drawing
case "${1:-}" in drawing | redraw) CASE=$1; shift ;; esac
BUILD=${1:-$ROOT/build-bench}
N=${DRAWING_N:-5}

. "$ROOT/bench/drivercounts.sh"

if [ "$CASE" = redraw ]; then
    title="redraw of five precise curves"
    evaluations_mode=redraw-evaluations
else
    title="precise drawing of x * sin(x)"
    evaluations_mode=evaluations
fi
samples=$("$DRIVER" "$CASE" 0 | cut -d' ' -f1)
drawing=$(per_round "$CASE")
evaluations=$(per_round "$evaluations_mode")
awk -v d="$drawing" -v e="$evaluations" -v s="$samples" -v t="$title" -v c="$CASE" 'BEGIN {
    print "| " t " (" s " samples) | instructions |"
    print "|---|---:|"
    printf "| the %s | %.2f M |\n", c, d / 1e6
    printf "| its evaluations alone | %.2f M |\n", e / 1e6
    printf "| %s / evaluations (<= 1.15) | %.3fx |\n", c, d / e
}'
