#!/usr/bin/env bash
# Installs what the game needs, builds it and plays it from a fresh data folder
# over the sample configuration server: in a window when a display is
# available, otherwise (saying so in one line) headless with the autopilot,
# printing the timeline (scenes, panels, ads, stored keys, dialogs and errors;
# --verbose adds every debug-log line). Extra arguments go to busgame.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target busgame adcfg
data_dir=$(mktemp -d "${TMPDIR:-/tmp}/busgame-run-XXXXXX")
echo "data folder: $data_dir"
./build/bin/busgame play --serve-config --data-dir "$data_dir" "$@"
echo
echo "stored progress:"
./build/bin/busgame prefs --data-dir "$data_dir"
