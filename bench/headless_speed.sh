#!/usr/bin/env bash
# How many times faster than real time the headless first run goes as a whole process (start-up,
# SQLite, the embedded server, the event log file and exit included), offline and over the
# served documents, beside the 1000 x it should reach. Each mode runs five times; the median
# wall time counts, with the median CPU time beside it. Run it inside a private network
# namespace when other runs may hold port 8765:
#   unshare -rn bash -c 'ip link set lo up; bench/headless_speed.sh [path/to/busgame]'
set -euo pipefail
bin=${1:-build/bin/busgame}
goal=1000
median() { sort -n | sed -n 3p; }
for mode in offline serve-config; do
    walls=() cpus=() game=0
    for _ in 1 2 3 4 5; do
        data=$(mktemp -d)
        args=(run --autopilot --quiet --seed 7 --data-dir "$data" --events "$data/events.jsonl")
        if [ "$mode" = offline ]; then args+=(--offline); else args+=(--serve-config); fi
        # %e wall seconds, %U + %S CPU seconds
        read -r wall user sys < <(/usr/bin/time -f '%e %U %S' "$bin" "${args[@]}" 2>&1 >/dev/null | tail -1)
        walls+=("$wall")
        cpus+=("$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')")
        game=$(tail -1 "$data/events.jsonl" | sed -n 's/.*"t":\([0-9.]*\).*/\1/p')
        rm -rf "$data"
    done
    wall=$(printf '%s\n' "${walls[@]}" | median)
    cpu=$(printf '%s\n' "${cpus[@]}" | median)
    awk -v m="$mode" -v g="$game" -v w="$wall" -v c="$cpu" -v goal="$goal" 'BEGIN {
        x = w > 0 ? g / w : 0
        printf "first run, %-13s %6.1f game s  wall %.3f s  cpu %.3f s  %5.0f x real time  %.2f of %d x\n",
               m, g, w, c, x, x / goal, goal }'
done
