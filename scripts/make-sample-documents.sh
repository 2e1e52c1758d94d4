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

# Each encipherment draws a fresh random salt and IV, so a document whose source has not
# changed keeps the file it has: running this again leaves the tree as it was.
encipher() {
  local from=$1 to=$2
  "$adcfg" lint --plain "$from" >/dev/null || { "$adcfg" lint --plain "$from" >&2; exit 1; }
  if [[ -f "$to" ]] && "$adcfg" decrypt --settings "$settings" <"$to" 2>/dev/null | cmp -s - "$from"; then
    echo "kept ${to#"$root"/} (it already holds ${from#"$root"/})"
    return
  fi
  "$adcfg" encrypt --settings "$settings" <"$from" >"$to.tmp"
  mv "$to.tmp" "$to"
  echo "wrote ${to#"$root"/}"
}

mkdir -p "$root/assets/streaming" "$root/assets/server/config"
encipher "$src/BusSim_UserDetails.xml" "$root/assets/streaming/BusSim_UserDetails.xml"
encipher "$src/BusSim_account.xml" "$root/assets/server/config/BusSim_account.xml"
encipher "$src/BusSim_full.xml" "$root/assets/server/config/BusSim_full.xml"
encipher "$src/BusSim_full_roundrobin.xml" "$root/assets/server/config/BusSim_full_roundrobin.xml"
