#!/usr/bin/env bash
# The build's figures, taken the same way each time: a clean build at each job count, the
# rebuild after touching each of the headers every part of the tree leans on, the test phase,
# and how many objects each of those headers reaches. Builds go to a folder of their own with
# ccache off, so the figures are the compiler's. Usage:
#   scripts/build-figures.sh [-j "2 8"] [-i 8] [-b BUILD_DIR] [--no-clean] [--no-tests] [SOURCE_DIR]
# -j: the job counts of the clean builds; -i: the one of the rebuilds (default: the last of -j).
# The load average is printed beside each timing: figures taken on a busy machine say so.
set -euo pipefail

jobs="2 8"
touch_jobs=""
build=""
clean=1
tests=1
src=""
while [ $# -gt 0 ]; do
    case "$1" in
        -j) jobs=$2; shift 2 ;;
        -i) touch_jobs=$2; shift 2 ;;
        -b) build=$2; shift 2 ;;
        --no-clean) clean=0; shift ;;
        --no-tests) tests=0; shift ;;
        -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
        *) src=$1; shift ;;
    esac
done
src=$(cd "${src:-$(dirname "$0")/..}" && pwd)
build=${build:-$(mktemp -d /tmp/busgame-figures.XXXXXX)}
headers=(platform/engine/engine.h platform/engine/component.h platform/engine/game_object.h)
export CCACHE_DISABLE=1

load() { cut -d' ' -f1-3 /proc/loadavg; }
# Runs a command and prints the compiler's CPU seconds (user + system of every child), which a
# busy machine inflates far less than the wall time.
cpu_of() {
    local out
    out=$(mktemp)
    /usr/bin/time -f '%U %S' -o "$out" "$@" >/dev/null
    awk '{ printf "%.0f", $1 + $2 }' "$out"
    rm -f "$out"
}
now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'; }
configure() {
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER= >/dev/null
}
# Objects in the build, and how many of them read a header (from ninja's dependency log).
reach() {
    ninja -C "$build" -t deps | awk -v src="$src/" -v want="$1" '
        /^[^ ].*: #deps/ { obj = $1; n++; next }
        /^    / { f = $1; sub(/^\.\.\//, "", f); if (index(f, src) == 1) f = substr(f, length(src) + 1)
                  if (f == want && !(obj in hit)) { hit[obj] = 1; k++ } }
        END { printf "%d %d", k, n }'
}

echo "source $src, build $build, $(nproc) cores"
configure
touch_jobs=${touch_jobs:-${jobs##* }}
if [ "$clean" = 1 ]; then
    for j in $jobs; do
        ninja -C "$build" -t clean >/dev/null
        before=$(load)
        t0=$(now)
        cpu=$(cpu_of ninja -C "$build" -j "$j")
        printf 'clean build  -j%-2s %8s s wall %6s s CPU   load %s -> %s\n' "$j" "$(since "$t0")" \
            "$cpu" "$before" "$(load)"
    done
else
    ninja -C "$build" -j "$touch_jobs" >/dev/null
fi

for h in "${headers[@]}"; do
    read -r hit total <<<"$(reach "$h")"
    touch "$src/$h"
    times=$(mktemp)
    t0=$(now)
    rebuilt=$(/usr/bin/time -f '%U %S' -o "$times" ninja -C "$build" -j "$touch_jobs" |
        grep -c 'Building C' || true)
    printf 'touch %-30s %4d of %d objects rebuilt (%d read it) %6s s wall %5s s CPU at -j%s\n' \
        "$h" "$rebuilt" "$total" "$hit" "$(since "$t0")" "$(awk '{ printf "%.0f", $1 + $2 }' "$times")" \
        "$touch_jobs"
    rm -f "$times"
done

if [ "$tests" = 1 ]; then
    run_tests=(ctest --test-dir "$build" -j 3 --timeout 600)
    t0=$(now)
    if unshare -rn true 2>/dev/null; then
        unshare -rn sh -c 'ip link set lo up; exec "$@"' sh "${run_tests[@]}" >/dev/null
    else
        "${run_tests[@]}" >/dev/null
    fi
    printf 'test phase (ctest -j3)      %8s s   load %s\n' "$(since "$t0")" "$(load)"
fi
