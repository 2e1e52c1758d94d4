#!/usr/bin/env bash
# Draws the sample cross-promotion content the sample configuration names on
# the local server, from tools/promo_art/make_promo_art.cpp, out of the game's
# own drawings in assets/art:
#   assets/server/promo/gif/<package>.gif    an animated GIF per promoted app
#   assets/server/promo/full/<package>.jpg   a full-screen picture per promoted app
# Needs g++, giflib, libturbojpeg, SDL2, SDL2_image and SDL2_ttf.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
gifs=$root/assets/server/promo/gif
full=$root/assets/server/promo/full
mkdir -p "$gifs" "$full"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
g++ -std=c++20 -O2 -o "$work/make_promo_art" "$root/tools/promo_art/make_promo_art.cpp" \
  -lgif $(pkg-config --cflags --libs libturbojpeg sdl2 SDL2_image SDL2_ttf)
"$work/make_promo_art" "$root/assets/art" "$gifs" "$full" | sed "s|$root/||"
chmod 644 "$gifs"/*.gif "$full"/*.jpg
