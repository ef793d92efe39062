#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for SECONDS each, starting from its seed corpus.
#
#   fuzz/run-all.sh BUILD_DIR SECONDS
#
# The seeds in fuzz/corpus/<name>/ (for the target <name>_fuzz) are copied to a scratch corpus
# under BUILD_DIR, so the repository is never written. Exits non-zero when any target reports a
# crash, a leak, undefined behaviour or a timeout; its log and the input that did it are kept
# under BUILD_DIR/fuzz-out/. Prints one summary line per target.
set -uo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR SECONDS" >&2
    exit 2
fi
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "$1" && pwd) || exit 2
SECONDS_EACH=$2
OUT=$BUILD/fuzz-out
mkdir -p "$OUT"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

targets=$(find "$BUILD/fuzz" -maxdepth 1 -type f -name '*_fuzz' -perm -u+x 2>/dev/null | sort)
if [ -z "$targets" ]; then
    echo "no fuzz targets under $BUILD/fuzz (build the fuzz_targets target first)" >&2
    exit 2
fi

failed=0
for exe in $targets; do
    name=$(basename "$exe")
    seeds=$ROOT/fuzz/corpus/${name%_fuzz}
    corpus=$OUT/corpus-$name
    log=$OUT/$name.log
    mkdir -p "$corpus"
    [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null
    # -timeout: a single input that runs for seconds is a hang; -max_total_time bounds the run,
    # and the outer timeout catches a target that stops responding altogether.
    timeout $((SECONDS_EACH + 120)) "$exe" -max_total_time="$SECONDS_EACH" -max_len=4096 \
        -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$OUT/$name-" "$corpus" >"$log" 2>&1
    rc=$?
    execs=$(awk '/stat::number_of_executed_units/ { print $NF }' "$log")
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    corp=$(find "$corpus" -type f | wc -l)
    if [ $rc -eq 0 ]; then
        verdict=ok
    else
        verdict="FAILED (exit $rc; see $log)"
        failed=1
        grep -m3 -E 'ERROR: |runtime error|SUMMARY' "$log" | sed 's/^/    /'
    fi
    echo "$name: $verdict, ${execs:-0} runs in ${SECONDS_EACH}s, coverage ${cov:-?}, corpus $corp"
done
exit $failed
