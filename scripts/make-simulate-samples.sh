#!/usr/bin/env bash
# Writes docs/simulate-samples.md: the tables `adcfg simulate --compare` prints for the two
# sample variants of the online-game document (assets/simulate/, made by
# tools/adcfg/simulate_variants.sh), each under the command that printed it. The sessions
# replay exactly, so the page changes only when the game, the documents or the tool do.
#   scripts/make-simulate-samples.sh [SESSIONS]     1000 by default; uses build/bin/adcfg
#   ADCFG=/path/to/adcfg JOBS=4 scripts/make-simulate-samples.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
adcfg=${ADCFG:-$root/build/bin/adcfg}
sessions=${1:-1000}
jobs=${JOBS:-4}
page=$root/docs/simulate-samples.md
if [[ ! -x "$adcfg" ]]; then
  echo "no adcfg at $adcfg: build it first, or set ADCFG" >&2
  exit 1
fi
[[ "$sessions" =~ ^[1-9][0-9]*$ ]] || { echo "sessions must be a whole number above 0: $sessions" >&2; exit 2; }

# One section: its heading, what the comparison shows, the command and the table it printed.
section() {
  local title=$1 text=$2 variant=$3
  local command="build/bin/adcfg simulate assets/server/config/BusSim_full.xml \\
        --compare assets/simulate/$variant --sessions $sessions"
  printf '## %s\n\n%s\n\n    %s\n\n```\n' "$title" "$text" "$command"
  (cd "$root" && "$adcfg" simulate assets/server/config/BusSim_full.xml \
    --compare "assets/simulate/$variant" --sessions "$sessions" --jobs "$jobs")
  printf '```\n\n'
}

{
  printf '# Sample comparisons of `adcfg simulate`\n\n'
  printf 'Written by `scripts/make-simulate-samples.sh` (%s sessions of 5 minutes, seed 1, the\n' "$sessions"
  printf 'default profile); run it again after a change to the game, the sample documents or the\n'
  printf 'tool, and commit the page. The variants come from the plain online-game document\n'
  printf '(`tests/data/sdk/BusSim_full.xml`) through `tools/adcfg/simulate_variants.sh`.\n\n'
  section "Round robin on" \
"The interstitials' round robin on: the same calls show as often, but the rotation spreads the
interstitials over all six networks, each show starts more loads, the exit placement falls back
to the house ads now and then, and the estimated revenue falls (the rotation gives turns to
networks with a lower eCPM)." BusSim_full_round_robin.xml
  section "Audience Network off" \
"Audience Network taken out of every order: AdMob takes over its gp interstitials, Unity Ads the
exit ones, and the estimated revenue rises (AdMob's interstitials pay more than Audience
Network's). Audience Network still loads (its pre-loads and the video refill do not go by the
orders) and its native ads still show, as the native slots ask it by their own switches, but its
interstitials, videos and banners no longer do." BusSim_full_without_fb.xml
} >"$page.tmp"
mv "$page.tmp" "$page"
echo "wrote ${page#"$root"/}"
