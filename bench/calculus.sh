#!/usr/bin/env bash
# Builds the calculus benchmark when needed and counts under callgrind the instructions of one
# evaluation of a function's text and of its derivative's text (calculus::derivativeText), at
# 200 x across a range where both have values, each x assigned before and not counted. The
# functions are those of the engine's benchmark texts (bench/cases.cpp) with x in place of
# their constants, and a few more that the derivative's rules treat apart.
#
# Valgrind computes x87 extended arithmetic in double precision (see bench/drawing.sh); the
# texts take the same ways through the engine as in a native run.
#
#   bench/calculus.sh [BUILD_DIR]   BUILD_DIR defaults to build-bench at the repository top
#
# Environment:
#   CALCULUS_N   repetitions of the 200 evaluations (default 5)
#
# Target: every derivative's text at most 3 times the instructions of its function's.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build-bench}
N=${CALCULUS_N:-5}
# id, function, and the range of x: the cases of bench/cases.cpp first.
FUNCTIONS=(
    "add|1+x|-10|10"
    "sinrad|2*sin(rad(x))|-10|10"
    "xsinx|x * sin(x)|-10|10"
    "cuberoot|x^(1/3)|0.1|10"
    "sqrtround|sqrt(x)+round(x)|0.1|10"
    "long|1+2*x-4/5+6*x-8/9+sin(x)+cos(2*x)+exp(0.5*x)+ln(x)+sqrt(x)|0.1|10"
    "poly|x^3-2*x-5|-10|10"
    "arctan|arctan(x)|-10|10"
    "tan|tan(x)|-1.5|1.5"
    "log|log(x)|0.1|10"
    "gauss|exp(-(x^2))|-10|10"
    "xpowx|x^x|0.1|5"
    "quotient|x/(1+x^2)|-10|10"
)

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRISEL_WITH_GUI=OFF \
        -DBRISEL_WITH_BENCH=ON >/dev/null
else
    cmake "$BUILD" >/dev/null # an older tree may not know the target yet
fi
cmake --build "$BUILD" --target brisel-bench-calculus -j"$(nproc)" >/dev/null

DRIVER=$BUILD/bench/brisel-bench-calculus
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

per_evaluation() { # TEXT XMIN XMAX -> instructions of one evaluation of TEXT
    local out=$WORK/cg.out evaluations
    evaluations=$(valgrind --tool=callgrind --callgrind-out-file="$out" \
        --toggle-collect=evaluateText "$DRIVER" evaluate "$N" "$1" "$2" "$3" 2>/dev/null |
        cut -d' ' -f1)
    awk -v n="$evaluations" '/^(summary|totals):/ { printf "%.0f\n", $2 / n; exit }' "$out"
}

echo "| case | function | derivative's text | function | derivative | derivative / function |"
echo "|---|---|---|---:|---:|---:|"
worst=0
for row in "${FUNCTIONS[@]}"; do
    IFS='|' read -r id f xmin xmax <<<"$row"
    d=$("$DRIVER" derive "$f")
    fi=$(per_evaluation "$f" "$xmin" "$xmax")
    di=$(per_evaluation "$d" "$xmin" "$xmax")
    ratio=$(awk -v a="$di" -v b="$fi" 'BEGIN { printf "%.2f", a / b }')
    worst=$(awk -v r="$ratio" -v w="$worst" 'BEGIN { print (r > w ? r : w) }')
    echo "| $id | \`$f\` | \`$d\` | $fi | $di | ${ratio}x |"
done
echo
verdict=$(awk -v w="$worst" 'BEGIN { print (w <= 3 ? "met" : "MISSED") }')
echo "Target: every derivative's text at most 3x the instructions of its function's: largest ${worst}x, $verdict."
