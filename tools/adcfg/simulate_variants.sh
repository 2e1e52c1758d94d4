#!/usr/bin/env bash
# The sample variants `adcfg simulate --compare` is shown with in the README,
# made from the plain online-game document the shipped one is enciphered from:
#   BusSim_full_round_robin.xml  the interstitials' round robin on
#   BusSim_full_without_fb.xml   Audience Network taken out of every order
# Each is linted and enciphered with adcfg into assets/simulate/. Usage:
#   tools/adcfg/simulate_variants.sh [path/to/adcfg]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
adcfg=${1:-$root/build/bin/adcfg}
source=$root/tests/data/sdk/BusSim_full.xml
out=$root/assets/simulate
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

sed 's/AD_RoundRobin="false"/AD_RoundRobin="true"/' "$source" >"$work/BusSim_full_round_robin.xml"
# In every order list: "fb," at the front or inside, ",fb" at the end.
sed -E '/AdOrder[A-Za-z]*="/{s/"fb,/"/; s/,fb,/,/; s/,fb"/"/}' "$source" >"$work/BusSim_full_without_fb.xml"

for name in BusSim_full_round_robin BusSim_full_without_fb; do
    if cmp -s "$source" "$work/$name.xml"; then
        echo "$name: the edit changed nothing" >&2
        exit 1
    fi
    "$adcfg" lint --plain --kind full "$work/$name.xml"
    # A fresh encipherment has a fresh random salt: a variant that has not changed keeps its file.
    if [[ -f "$out/$name.xml" ]] && "$adcfg" decrypt <"$out/$name.xml" 2>/dev/null | cmp -s - "$work/$name.xml"; then
        echo "kept $out/$name.xml"
        continue
    fi
    "$adcfg" encrypt <"$work/$name.xml" >"$out/$name.xml"
    echo "wrote $out/$name.xml"
done
