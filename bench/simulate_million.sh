#!/usr/bin/env bash
# Memory of a long `adcfg simulate` run: the parent folds each session as it
# comes and keeps none, so its peak should not grow with the sessions; each
# worker prints its own every EVERY sessions. Prints the wall time, the
# parent's peak resident size and the workers' last lines. Usage:
#   bench/simulate_million.sh [SESSIONS [JOBS [MINUTES [path/to/adcfg]]]]
# (default 1,000,000 sessions of 1 minute over 12 jobs).
set -euo pipefail
sessions=${1:-1000000}
jobs=${2:-12}
minutes=${3:-1}
bin=${4:-build/bin/adcfg}
assets=$(cd "$(dirname "$0")/../assets" && pwd)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
start=$(date +%s)
"$bin" simulate "$assets/server/config/BusSim_full.xml" --sessions "$sessions" \
    --minutes "$minutes" --jobs "$jobs" --memory-every $((sessions / jobs / 4 + 1)) --json \
    >/dev/null 2>"$log" &
pid=$!
peak=0
while kill -0 "$pid" 2>/dev/null; do
    now=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
    [ -n "$now" ] && [ "$now" -gt "$peak" ] && peak=$now
    sleep 1
done
wait "$pid"
echo "sessions $sessions, jobs $jobs, $(($(date +%s) - start)) s"
echo "parent peak resident $peak KiB"
grep '^worker' "$log" | sort -t: -k1,1 -s | awk -F: '{last[$1]=$0} END {for (w in last) print last[w]}'
