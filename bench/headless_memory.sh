#!/usr/bin/env bash
# Peak resident memory of the headless first run, offline and over the served
# documents, beside `busgame --help` (the process with nothing loaded but the
# program) and the 20 MiB the first run may take. Usage:
#   bench/headless_memory.sh [path/to/busgame]
set -euo pipefail
bin=${1:-build/bin/busgame}
limit_kib=$((20 * 1024))
peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
# The served run listens on the sample documents' fixed port; in a network namespace of its own
# it cannot meet another run's server there.
isolated() {
    if unshare -rn true 2>/dev/null; then
        unshare -rn sh -c 'ip link set lo up 2>/dev/null; exec "$@"' sh "$@"
    else
        "$@"
    fi
}
help_kib=$(peak "$bin" --help)
printf '%-28s %8s KiB\n' "busgame --help" "$help_kib"
for mode in offline serve-config; do
    data=$(mktemp -d)
    args=(run --autopilot --quiet --data-dir "$data")
    [ "$mode" = serve-config ] && args+=(--serve-config)
    kib=$(isolated /usr/bin/time -f %M "$bin" "${args[@]}" 2>&1 >/dev/null | tail -1)
    rm -rf "$data"
    ratio=$(awk -v a="$kib" -v b="$limit_kib" 'BEGIN { printf "%.2f", a / b }')
    printf '%-28s %8s KiB  %s of the 20 MiB limit\n' "first run, $mode" "$kib" "$ratio"
done
