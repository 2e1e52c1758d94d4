#!/usr/bin/env bash
# Plays the same seeded headless runs natively and as the arm64 build under qemu, and compares
# their event logs byte for byte: the game must play the same on a phone's processor.
#   scripts/compare-arm64-runs.sh [SEED...]    (seeds 7 and 42 when none are given)
# Needs build-arm64/ built; builds the native program first when build/ has none.
set -euo pipefail
cd "$(dirname "$0")/.."
native=build/bin/busgame
arm64=build-arm64/bin/busgame
if [[ ! -x $native ]]; then
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$(nproc)" --target busgame
fi
seeds=("$@")
[[ ${#seeds[@]} -eq 0 ]] && seeds=(7 42)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
for seed in "${seeds[@]}"; do
  # A fixed date: the daily reward counts days by it.
  args=(run --autopilot --offline --quiet --seed "$seed" --date 2026-03-02)
  "$native" "${args[@]}" --data-dir "$work/x86-64-$seed" --events "$work/x86-64-$seed.jsonl"
  qemu-aarch64 "$arm64" "${args[@]}" --data-dir "$work/arm64-$seed" --events "$work/arm64-$seed.jsonl"
  if cmp -s "$work/x86-64-$seed.jsonl" "$work/arm64-$seed.jsonl"; then
    echo "seed $seed: the same $(wc -l < "$work/arm64-$seed.jsonl") events on x86-64 and arm64"
  else
    echo "seed $seed: the event logs differ (x86-64 <, arm64 >):"
    diff "$work/x86-64-$seed.jsonl" "$work/arm64-$seed.jsonl" | head -20 || true
    status=1
  fi
done
exit $status
