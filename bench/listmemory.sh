#!/usr/bin/env bash
# Peak memory of list loads through the graph window, offscreen.
#
#   bench/listmemory.sh [BUILD_DIR [MB]]   BUILD_DIR holds bench/brisel-bench-listload (default:
#                                          build-bench; configure it with
#                                          -DBRISEL_WITH_BENCH=ON); MB the size of the list of
#                                          entries in millions of bytes (default 200)
#
# Makes three files in a temporary folder, 20 MB of line feeds, MB of entries like
# "  x * sin(x)<TAB> <TAB>16777215" with CR LF and one line of 100 MB, loads each in a fresh
# process and prints a table of the rows, the seconds and the peak resident memory (VmHWM) over
# the window's own peak before the load, also per byte of the file and per row. The load's
# budget (graph/list/listload.h) must cover each of them: its figures per entry and per byte of
# the file over the first two, its figure per byte over the third.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build-bench}
MEGABYTES=${2:-200}
DRIVER=$BUILD/bench/brisel-bench-listload
[ -x "$DRIVER" ] || { echo "no $DRIVER: build the target brisel-bench-listload first" >&2; exit 2; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

python3 - "$WORK" "$MEGABYTES" <<'MAKE'
import sys
folder = sys.argv[1]
size = int(sys.argv[2]) * 1_000_000
with open(folder + "/linefeeds.cal", "wb") as f:
    f.write(b"\n" * 20_000_000)
line = b"  x * sin(x)\t \t16777215\r\n"
with open(folder + "/entries.cal", "wb") as f:
    f.write(line * (size // len(line)))
with open(folder + "/line.cal", "wb") as f:
    f.write(b"x" * 100_000_000)
MAKE

echo "| file | bytes | rows | seconds | peak over the window's (MiB) | per file byte | per row |"
echo "|---|---:|---:|---:|---:|---:|---:|"
for name in linefeeds entries line; do
    file=$WORK/$name.cal
    bytes=$(stat -c %s "$file")
    out=$(QT_QPA_PLATFORM=offscreen "$DRIVER" "$file" 2>/dev/null) || true
    awk -v name="$name.cal" -v bytes="$bytes" '
        /^rows / { rows = $2 } /^seconds / { s = $2 }
        /^peak_before_kib / { before = $2 } /^peak_kib / { peak = $2 }
        /^(error|message):/ { print > "/dev/stderr" }
        END { printf "| %s | %d | %d | %.2f | %.0f | %.1f | %.0f |\n", name, bytes, rows, s,
              (peak - before) / 1024, (peak - before) * 1024 / bytes,
              rows ? (peak - before) * 1024 / rows : 0 }' <<<"$out"
done
