#!/usr/bin/env bash
# How much a busy disk slows the headless first run: the served run with its data folder on the
# disk against the same run with it on tmpfs (/dev/shm), in pairs, while another process writes
# heavily to the same disk (a loop of 64 MiB files, each synced). The ratio disk / tmpfs of the
# median wall times is the figure; the goal is at most 1.2. CPU time is printed beside it, which
# the disk does not change. It also counts the syncs (fsync, fdatasync) one first run makes.
# Run it inside a private network namespace when other runs may hold port 8765:
#   unshare -rn bash -c 'ip link set lo up; bench/disk_load_speed.sh [path/to/busgame] [disk dir]'
set -euo pipefail
bin=$(realpath "${1:-build/bin/busgame}")
disk=${2:-${TMPDIR:-/var/tmp}}
runs=${RUNS:-7}
[ -d /dev/shm ] || { echo "no tmpfs at /dev/shm" >&2; exit 2; }
median() { sort -n | sed -n "$(((runs + 1) / 2))p"; }

load_dir=$(mktemp -d "$disk/disk-load.XXXXXX")
writer() {
    while :; do
        dd if=/dev/zero of="$load_dir/f" bs=1M count=64 conv=fdatasync status=none
        rm -f "$load_dir/f"
    done
}
writer &
writer_pid=$!
trap 'kill "$writer_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$load_dir"' EXIT

one_run() {  # $1: folder to make the data folder in; prints "wall cpu"
    local data start end user sys
    data=$(mktemp -d "$1/disk-run.XXXXXX")
    start=$(date +%s%N)
    read -r user sys < <(/usr/bin/time -f '%U %S' "$bin" run --autopilot --quiet --seed 7 \
        --serve-config --data-dir "$data" 2>&1 >/dev/null | tail -1)
    end=$(date +%s%N)
    rm -rf "$data"
    awk -v a="$start" -v b="$end" -v u="$user" -v s="$sys" \
        'BEGIN { printf "%.4f %.3f\n", (b - a) / 1e9, u + s }'
}

disk_walls=() shm_walls=() disk_cpus=() shm_cpus=()
for _ in $(seq "$runs"); do
    read -r w c < <(one_run "$disk"); disk_walls+=("$w"); disk_cpus+=("$c")
    read -r w c < <(one_run /dev/shm); shm_walls+=("$w"); shm_cpus+=("$c")
done
dw=$(printf '%s\n' "${disk_walls[@]}" | median)
sw=$(printf '%s\n' "${shm_walls[@]}" | median)
dc=$(printf '%s\n' "${disk_cpus[@]}" | median)
sc=$(printf '%s\n' "${shm_cpus[@]}" | median)
awk -v dw="$dw" -v sw="$sw" -v dc="$dc" -v sc="$sc" 'BEGIN {
    printf "served first run under disk load: disk %.4f s (cpu %.3f)  tmpfs %.4f s (cpu %.3f)  ratio %.2f (goal <= 1.2)\n",
           dw, dc, sw, sc, dw / sw }'

if command -v strace >/dev/null; then
    data=$(mktemp -d "$disk/disk-run.XXXXXX")
    syncs=$(strace -f -c -e trace=fsync,fdatasync "$bin" run --autopilot --quiet --seed 7 \
        --serve-config --data-dir "$data" 2>&1 >/dev/null | awk '/fsync|fdatasync/ { n += $4 } END { print n + 0 }')
    rm -rf "$data"
    echo "syncs in one first run: $syncs (goal <= 2)"
fi
