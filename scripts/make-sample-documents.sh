#!/usr/bin/env bash
# Enciphers the sample ad configuration documents from their plain sources in
# tests/data/sdk/ with the build settings' pass phrase:
#   BusSim_UserDetails.xml -> assets/streaming/  (the local document)
#   BusSim_account.xml     -> assets/server/config/
#   BusSim_full.xml        -> assets/server/config/
#   BusSim_full_roundrobin.xml -> assets/server/config/  (the full document with
#                             interstitials in round robin: busgame run --full-document)
# Run after editing a source; the sdk tests check that the two stay in step.
#   scripts/make-sample-documents.sh            uses build/bin/adcfg
#   ADCFG=/path/to/adcfg scripts/make-sample-documents.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
adcfg=${ADCFG:-$root/build/bin/adcfg}
settings=$root/assets/settings.json
src=$root/tests/data/sdk

if [[ ! -x "$adcfg" ]]; then
  echo "no adcfg at $adcfg: build it first, or set ADCFG" >&2
  exit 1
fi

encipher() {
  local from=$1 to=$2
  "$adcfg" lint --plain "$from" >/dev/null || { "$adcfg" lint --plain "$from" >&2; exit 1; }
  "$adcfg" encrypt --settings "$settings" <"$from" >"$to.tmp"
  mv "$to.tmp" "$to"
  echo "wrote ${to#"$root"/}"
}

mkdir -p "$root/assets/streaming" "$root/assets/server/config"
encipher "$src/BusSim_UserDetails.xml" "$root/assets/streaming/BusSim_UserDetails.xml"
encipher "$src/BusSim_account.xml" "$root/assets/server/config/BusSim_account.xml"
encipher "$src/BusSim_full.xml" "$root/assets/server/config/BusSim_full.xml"
encipher "$src/BusSim_full_roundrobin.xml" "$root/assets/server/config/BusSim_full_roundrobin.xml"
