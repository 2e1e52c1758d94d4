#!/usr/bin/env bash
# Resident memory of one simulate worker over many sessions in a row: the
# class-wide state is reset between sessions and each has a fresh data folder,
# so the resident size should stay flat after the first few. Prints the
# worker's resident and peak size every EVERY sessions. Usage:
#   bench/simulate_memory.sh [SESSIONS [MINUTES [EVERY [path/to/adcfg]]]]
# (default 10000 sessions of 1 minute, every 500).
set -euo pipefail
sessions=${1:-10000}
minutes=${2:-1}
every=${3:-500}
bin=${4:-build/bin/adcfg}
assets=$(cd "$(dirname "$0")/../assets" && pwd)
"$bin" simulate "$assets/server/config/BusSim_full.xml" --sessions "$sessions" \
    --minutes "$minutes" --jobs 1 --memory-every "$every" --json 2>&1 >/dev/null |
    grep --line-buffered '^worker'
