#!/usr/bin/env bash
# Start-up cost of brisel against an empty Qt 6 window built in this same run.
#
#   bench/startup.sh [BUILD_DIR]     BUILD_DIR holds build/app/brisel (default: build)
#
# Each program runs in a private Xvfb display, once under callgrind and once natively. When
# its window is mapped and the program has gone idle (no CPU time used for 0.5 s: under
# callgrind a fixed delay could end it in the middle of its first paint), the script ends it
# (SIGTERM): the instruction count is callgrind's total for that run, the RSS is VmRSS read
# from /proc at that moment. Runs without a session bus, platform theme or window manager, so
# the figures repeat. Prints a table and the ratios. Needs Xvfb and xwininfo
# (apt-get install xvfb x11-utils).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
BRISEL=$BUILD/app/brisel
[ -x "$BRISEL" ] || { echo "no $BRISEL: build the project first" >&2; exit 2; }
for tool in Xvfb xwininfo valgrind pkg-config; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done

WORK=$(mktemp -d)
cleanup() {
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

# The empty window, built with the compiler and flags of a release build.
EMPTY=$WORK/emptywindow
# shellcheck disable=SC2046
g++ -std=c++20 -O2 -fPIC "$ROOT/bench/emptywindow.cpp" -o "$EMPTY" \
    $(pkg-config --cflags --libs Qt6Widgets)

# Xvfb picks a free display itself and writes its number to the pipe.
exec {DISPLAY_FD}<> <(:)
Xvfb -displayfd "$DISPLAY_FD" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
read -r -t 30 -u "$DISPLAY_FD" DISPLAY_NUMBER
unset DBUS_SESSION_BUS_ADDRESS XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME
export DISPLAY=":$DISPLAY_NUMBER" QT_QPA_PLATFORM=xcb

# Waits until a window titled $1 is viewable (up to 5 minutes).
wait_mapped() {
    for _ in $(seq 3000); do
        if xwininfo -name "$1" 2>/dev/null | grep -q "IsViewable"; then
            return 0
        fi
        sleep 0.1
    done
    echo "window '$1' never appeared" >&2
    return 1
}

# Waits until process $1 has used no CPU time for 0.5 s.
wait_idle() {
    local before after
    after=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
    while :; do
        before=$after
        sleep 0.5
        after=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
        [ "$after" = "$before" ] && return 0
    done
}

# measure TITLE PROGRAM -> "INSTRUCTIONS RSS_KIB"
measure() {
    local title=$1 program=$2 out=$WORK/callgrind.out pid rss
    valgrind --tool=callgrind --callgrind-out-file="$out" "$program" >/dev/null 2>&1 &
    pid=$!
    wait_mapped "$title"
    wait_idle "$pid"
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
    local ir
    ir=$(awk '/^(summary|totals):/ { print $2; exit }' "$out")

    "$program" >/dev/null 2>&1 &
    pid=$!
    wait_mapped "$title"
    wait_idle "$pid"
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$ir $rss"
}

read -r empty_ir empty_rss < <(measure "Empty Qt window" "$EMPTY")
read -r brisel_ir brisel_rss < <(measure "Brisel Calculator" "$BRISEL")

awk -v ei="$empty_ir" -v er="$empty_rss" -v bi="$brisel_ir" -v br="$brisel_rss" 'BEGIN {
    print "| program | instructions | RSS |"
    print "|---|---:|---:|"
    printf "| empty Qt 6 window | %.1f M | %.1f MiB |\n", ei / 1e6, er / 1024
    printf "| brisel | %.1f M | %.1f MiB |\n", bi / 1e6, br / 1024
    printf "| ratio | %.2fx | %.2fx |\n", bi / ei, br / er
}'
