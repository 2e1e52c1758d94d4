#!/usr/bin/env bash
# How many times faster than real time the headless first run goes as a whole process (start-up,
# SQLite, the embedded server, the event log file and exit included), offline and over the
# served documents, beside the 1000 x it should reach. Each mode runs RUNS times (default five);
# the median wall time counts, with the median CPU time beside it. The wall time is read from the
# clock in nanoseconds: at a tenth of a second a run, time(1)'s hundredths hide most changes. Run it inside a private network
# namespace when other runs may hold port 8765:
#   unshare -rn bash -c 'ip link set lo up; bench/headless_speed.sh [path/to/busgame]'
set -euo pipefail
bin=${1:-build/bin/busgame}
goal=1000
runs=${RUNS:-5}
median() { sort -n | sed -n "$(((runs + 1) / 2))p"; }
for mode in offline serve-config; do
    walls=() cpus=() game=0
    for _ in $(seq "$runs"); do
        data=$(mktemp -d)
        args=(run --autopilot --quiet --seed 7 --data-dir "$data" --events "$data/events.jsonl")
        if [ "$mode" = offline ]; then args+=(--offline); else args+=(--serve-config); fi
        # %U + %S CPU seconds
        start=$(date +%s%N)
        read -r user sys < <(/usr/bin/time -f '%U %S' "$bin" "${args[@]}" 2>&1 >/dev/null | tail -1)
        end=$(date +%s%N)
        walls+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", (b - a) / 1e9 }')")
        cpus+=("$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')")
        game=$(tail -1 "$data/events.jsonl" | sed -n 's/.*"t":\([0-9.]*\).*/\1/p')
        rm -rf "$data"
    done
    wall=$(printf '%s\n' "${walls[@]}" | median)
    cpu=$(printf '%s\n' "${cpus[@]}" | median)
    awk -v m="$mode" -v g="$game" -v w="$wall" -v c="$cpu" -v goal="$goal" 'BEGIN {
        x = w > 0 ? g / w : 0
        printf "first run, %-13s %6.1f game s  wall %.4f s  cpu %.3f s  %5.0f x real time  %.2f of %d x\n",
               m, g, w, c, x, x / goal, goal }'
done
