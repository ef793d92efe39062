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
# Valgrind also counts every byte that a "rep stosb" or "rep movsb" stores as an instruction,
# so glibc's memset of a cleared raster (370 KB: 370 K "instructions", a few microseconds)
# would weigh like 180 samples. The runs keep glibc's memset and memcpy on their vector loops,
# whose instructions callgrind counts as the CPU runs them.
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

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRISEL_WITH_GUI=OFF \
        -DBRISEL_WITH_BENCH=ON >/dev/null
else
    cmake "$BUILD" >/dev/null # an older tree may not know the target yet
fi
cmake --build "$BUILD" --target brisel-bench-drawing -j"$(nproc)" >/dev/null

DRIVER=$BUILD/bench/brisel-bench-drawing
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

instructions() { # MODE REPS -> total instructions of the run
    local out=$WORK/cg.out
    GLIBC_TUNABLES=glibc.cpu.x86_rep_stosb_threshold=0x7fffffff:glibc.cpu.x86_rep_movsb_threshold=0x7fffffff \
        valgrind --tool=callgrind --callgrind-out-file="$out" "$DRIVER" "$1" "$2" >/dev/null 2>&1
    awk '/^(summary|totals):/ { print $2; exit }' "$out"
}

per_round() { # MODE -> instructions of one drawing or one round of evaluations
    local one two
    one=$(instructions "$1" "$N")
    two=$(instructions "$1" $((2 * N)))
    echo $(((two - one) / N))
}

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
