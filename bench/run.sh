#!/usr/bin/env bash
# Builds the benchmarks when needed, times every text with every runner, counts instructions
# per evaluation under callgrind, and prints Markdown tables with the ratios.
#
#   bench/run.sh [BUILD_DIR]          BUILD_DIR defaults to build-bench at the repository top
#   bench/run.sh --profile CASE [BUILD_DIR]
#                                     where our engine spends its instructions on one text
#                                     (CASE is an id from brisel-bench-driver --list)
#
# Environment:
#   BENCH_REPS      repetitions per benchmark; the median is reported (default 5; 0 skips
#                   timing)
#   BENCH_MIN_TIME  seconds per repetition (default 0.2)
#   CALLGRIND_N     evaluations per callgrind run; runs with N and 2N are subtracted so the
#                   start-up cost drops out (default 2000; 0 skips callgrind)
#
# Targets: ours at least 20 times faster than muparser's SetExpr+Eval on every text, and at
# most 3 times the hand-written floor on the function-heavy texts.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
PROFILE=
if [ "${1:-}" = "--profile" ]; then
    PROFILE=${2:?--profile needs a case id}
    shift 2
fi
BUILD=${1:-$ROOT/build-bench}
REPS=${BENCH_REPS:-5}
MIN_TIME=${BENCH_MIN_TIME:-0.2}
CG_N=${CALLGRIND_N:-2000}

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRISEL_WITH_GUI=OFF \
        -DBRISEL_WITH_BENCH=ON >/dev/null
fi
cmake --build "$BUILD" --target brisel-bench brisel-bench-driver -j"$(nproc)" >/dev/null

BENCH=$BUILD/bench/brisel-bench
DRIVER=$BUILD/bench/brisel-bench-driver
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

if [ -n "$PROFILE" ]; then
    # Self cost per function over 10000 evaluations, start-up included (a few 100k at most).
    valgrind --tool=callgrind --callgrind-out-file="$WORK/profile.out" \
        "$DRIVER" ours "$PROFILE" 10000 >/dev/null 2>&1
    callgrind_annotate --inclusive=no "$WORK/profile.out" | sed -n '/file:function/,$p' \
        | head -30
    exit 0
fi

# Data lines for the table: "case ID HEAVY TEXT", "time RUNNER ID NS", "ir RUNNER ID COUNT".
DATA=$WORK/data
"$DRIVER" --list | awk -F'\t' '{ print "case", $1, $2, $3 }' >"$DATA"
RUNNERS=$("$BENCH" --benchmark_list_tests=true | cut -d/ -f1 | uniq)

if [ "$REPS" -gt 0 ]; then
    echo "Timing ($REPS repetitions of ${MIN_TIME}s, median CPU time)..." >&2
    "$BENCH" --benchmark_repetitions="$REPS" --benchmark_report_aggregates_only=true \
        --benchmark_min_time="$MIN_TIME" --benchmark_format=csv 2>/dev/null \
        | awk -F, '
            $1 ~ /_median"$/ {
                name = $1; gsub(/"/, "", name); sub(/_median$/, "", name)
                split(name, part, "/")
                ns = $4
                if ($5 == "us") ns *= 1e3; else if ($5 == "ms") ns *= 1e6
                else if ($5 == "s") ns *= 1e9
                print "time", part[1], part[2], ns
            }' >>"$DATA"
fi

instructions() { # RUNNER CASE N -> total instructions of the run
    local out=$WORK/cg.out
    valgrind --tool=callgrind --callgrind-out-file="$out" "$DRIVER" "$1" "$2" "$3" \
        >/dev/null 2>&1
    awk '/^(summary|totals):/ { print $2; exit }' "$out"
}

if [ "$CG_N" -gt 0 ] && command -v valgrind >/dev/null; then
    echo "Counting instructions under callgrind (N=$CG_N and 2N)..." >&2
    for runner in $RUNNERS; do
        for id in $(awk '$1 == "case" { print $2 }' "$DATA"); do
            one=$(instructions "$runner" "$id" "$CG_N")
            two=$(instructions "$runner" "$id" $((2 * CG_N)))
            awk -v r="$runner" -v c="$id" -v a="$one" -v b="$two" -v n="$CG_N" \
                'BEGIN { printf "ir %s %s %.1f\n", r, c, (b - a) / n }' >>"$DATA"
        done
    done
else
    echo "callgrind skipped" >&2
fi

awk -f "$ROOT/bench/table.awk" "$DATA"
