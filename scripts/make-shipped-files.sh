#!/usr/bin/env bash
# Makes the files the game ships besides the configuration documents, from
# their sources in the repository:
#   assets/source/LoadText.txt, UserContent.txt -> enciphered with the build
#       settings' pass phrase into assets/streaming/ (BusSim_LoadText.txt,
#       BusSim_UserContent.txt, and LoadText.txt without the prefix, which
#       desktop runs look up)
#   tools/shipped_art/make_shipped_art.cpp -> the consent, privacy, withdraw,
#       disclaimer and splash pictures in assets/streaming/ and the
#       cross-promotion icons in assets/server/promo/icons/
# Needs adcfg (built), g++, FreeType, libpng, libturbojpeg and the DejaVu fonts.
#   scripts/make-shipped-files.sh            uses build/bin/adcfg
#   ADCFG=/path/to/adcfg scripts/make-shipped-files.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
adcfg=${ADCFG:-$root/build/bin/adcfg}
settings=$root/assets/settings.json
src=$root/assets/source
streaming=$root/assets/streaming
icons=$root/assets/server/promo/icons

if [[ ! -x "$adcfg" ]]; then
  echo "no adcfg at $adcfg: build it first, or set ADCFG" >&2
  exit 1
fi

# Each encipherment draws a fresh random salt and IV, so a file whose source has not changed
# keeps the file it has: running this again leaves the tree as it was.
encipher() {
  local from=$1 to=$2
  if [[ -f "$to" ]] && "$adcfg" decrypt --settings "$settings" <"$to" 2>/dev/null | cmp -s - "$from"; then
    echo "kept ${to#"$root"/} (it already holds ${from#"$root"/})"
    return
  fi
  "$adcfg" encrypt --settings "$settings" <"$from" >"$to.tmp"
  mv "$to.tmp" "$to"
  echo "wrote ${to#"$root"/}"
}

mkdir -p "$streaming" "$icons"
encipher "$src/LoadText.txt" "$streaming/BusSim_LoadText.txt"
encipher "$src/LoadText.txt" "$streaming/LoadText.txt"
encipher "$src/UserContent.txt" "$streaming/BusSim_UserContent.txt"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
g++ -std=c++20 -O2 -o "$work/make_shipped_art" "$root/tools/shipped_art/make_shipped_art.cpp" \
  $(pkg-config --cflags --libs freetype2 libpng libturbojpeg)
"$work/make_shipped_art" "$streaming" "$icons" | sed "s|$root/||"
