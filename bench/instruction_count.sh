#!/usr/bin/env bash
# How many instructions the headless first run executes, served and offline (seed 7, a fresh data
# folder each), counted by callgrind, beside the goals of 300 M served and 200 M offline. A count
# does not move with the machine's load the way a time does, so two builds compare exactly; the
# served run's count still moves a little with how many polls the embedded server's timing makes.
# With NETNS=1 each run goes inside a private network namespace of its own, which keeps port 8765
# free of other runs; CALLGRIND_DIR=D keeps the profiles (D/served.out, D/offline.out) for
# callgrind_annotate --inclusive=yes.
#   bench/instruction_count.sh [path/to/busgame]
#   NETNS=1 bench/instruction_count.sh
set -euo pipefail
bin=$(realpath "${1:-build/bin/busgame}")
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 2; }
keep=${CALLGRIND_DIR:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

count() {  # $1: mode (offline | serve-config); prints the instructions executed
    local out="$work/$1.out" data="$work/$1.data"
    mkdir -p "$data"
    local cmd=(valgrind --tool=callgrind --callgrind-out-file="$out" "$bin" run --autopilot
               --quiet --seed 7 --data-dir "$data" --events "$data/events.jsonl" "--$1")
    if [ "${NETNS:-0}" = 1 ]; then
        unshare -rn bash -c 'ip link set lo up; exec "$@"' _ "${cmd[@]}" >/dev/null 2>&1
    else
        "${cmd[@]}" >/dev/null 2>&1
    fi
    if [ -n "$keep" ]; then
        mkdir -p "$keep"
        cp "$out" "$keep/${1/serve-config/served}.out"
    fi
    sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$out"
}

for mode in serve-config offline; do
    ir=$(count "$mode")
    if [ "$mode" = offline ]; then name=offline goal=200; else name=served goal=300; fi
    awk -v n="$name" -v ir="$ir" -v goal="$goal" 'BEGIN {
        printf "first run, %-8s %8.1f M instructions  goal %d M  %.2f of the goal\n",
               n, ir / 1e6, goal, ir / 1e6 / goal }'
done
