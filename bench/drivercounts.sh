# Sourced by bench/drawing.sh and bench/analysis.sh: builds brisel-bench-drawing in $BUILD
# when needed (a tree of its own by default) and counts its instructions under callgrind. Needs
# ROOT, BUILD and N; sets DRIVER and WORK (removed on exit).
#
# Valgrind counts every byte that a "rep stosb" or "rep movsb" stores as an instruction, so
# glibc's memset of a cleared raster (370 KB: 370 K "instructions", a few microseconds) would
# weigh like 180 samples. The runs keep glibc's memset and memcpy on their vector loops, whose
# instructions callgrind counts as the CPU runs them.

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

instructions() { # MODE REPS [FUNCTION] -> total instructions of the run
    local out=$WORK/cg.out
    GLIBC_TUNABLES=glibc.cpu.x86_rep_stosb_threshold=0x7fffffff:glibc.cpu.x86_rep_movsb_threshold=0x7fffffff \
        valgrind --tool=callgrind --callgrind-out-file="$out" "$DRIVER" "$@" >/dev/null 2>&1
    awk '/^(summary|totals):/ { print $2; exit }' "$out"
}

per_round() { # MODE [FUNCTION] -> instructions of one round of the mode
    local one two
    one=$(instructions "$1" "$N" "${@:2}")
    two=$(instructions "$1" $((2 * N)) "${@:2}")
    echo $(((two - one) / N))
}
