#!/usr/bin/env bash
# Start-up cost of brisel-cli: `brisel-cli eval 1+2` against /bin/true, by callgrind's
# instruction counts (the whole run: the dynamic loader, start-up, the evaluation and exit).
#
#   bench/clistart.sh [BUILD_DIR]     BUILD_DIR holds cli/brisel-cli (default: build)
#
# Prints both counts, their ratio and the size of brisel-cli as built and stripped.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
CLI=$BUILD/cli/brisel-cli
[ -x "$CLI" ] || { echo "no $CLI: build the target brisel-cli first" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is missing" >&2; exit 2; }
TRUE=$(command -v true)
[ "$TRUE" != true ] || TRUE=/bin/true

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

answer=$("$CLI" eval 1+2)
[ "$answer" = 3 ] || { echo "brisel-cli eval 1+2 printed '$answer', not 3" >&2; exit 1; }

# instructions PROGRAM ARGS... -> callgrind's total for one run
instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$WORK/callgrind.out" "$@" \
        >/dev/null 2>"$WORK/valgrind.err"
    awk '/^(summary|totals):/ { print $2; exit }' "$WORK/callgrind.out"
}

cli_ir=$(instructions "$CLI" eval 1+2)
true_ir=$(instructions "$TRUE")
strip -o "$WORK/stripped" "$CLI"

awk -v ci="$cli_ir" -v ti="$true_ir" -v size="$(stat -c %s "$CLI")" \
    -v stripped="$(stat -c %s "$WORK/stripped")" 'BEGIN {
    print "| program | instructions |"
    print "|---|---:|"
    printf "| brisel-cli eval 1+2 | %.3f M |\n", ci / 1e6
    printf "| /bin/true | %.3f M |\n", ti / 1e6
    printf "| ratio | %.2fx |\n", ci / ti
    printf "\nbrisel-cli: %.0f KiB as built, %.0f KiB stripped\n", size / 1024, stripped / 1024
}'
ldd "$CLI" | awk '{ print "  needs " $1 }'
