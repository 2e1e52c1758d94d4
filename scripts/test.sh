#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test.
#   scripts/test.sh           the normal build (build/)
#   scripts/test.sh --asan    the same tests under AddressSanitizer and UBSan (build-asan/)
#   scripts/test.sh --arm64   the arm64 build (build-arm64/), every test run under qemu, then a
#                             seeded run compared with the native one
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
preset=default
[[ "${1:-}" == "--asan" ]] && preset=asan
if [[ "${1:-}" == "--arm64" ]]; then
  preset=arm64
  scripts/install-arm64-deps.sh
fi
jobs=$(nproc)
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --preset "$preset" -j "$jobs" --timeout 600
if [[ $preset == arm64 ]]; then
  scripts/compare-arm64-runs.sh
fi
