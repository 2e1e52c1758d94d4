#!/usr/bin/env bash
# Draws the sample cross-promotion content the sample configuration names on
# the local server, from tools/promo_art/make_promo_art.cpp:
#   assets/server/promo/gif/<package>.gif    an animated GIF per promoted app
#   assets/server/promo/full/<package>.jpg   a full-screen picture per promoted app
# Needs g++, giflib and libturbojpeg.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
gifs=$root/assets/server/promo/gif
full=$root/assets/server/promo/full
mkdir -p "$gifs" "$full"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
g++ -std=c++20 -O2 -o "$work/make_promo_art" "$root/tools/promo_art/make_promo_art.cpp" \
  -lgif $(pkg-config --cflags --libs libturbojpeg)
"$work/make_promo_art" "$gifs" "$full" | sed "s|$root/||"
chmod 644 "$gifs"/*.gif "$full"/*.jpg
