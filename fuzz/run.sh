#!/usr/bin/env bash
# Runs one fuzz target of build-fuzz/ from its seeds, at the input length that fits it, growing
# its corpus in a scratch folder so the seeds stay as they are. A target run without seeds
# starts from nothing and barely gets past the first bytes of its format.
#   fuzz/run.sh NAME [SECONDS] [LIBFUZZER OPTIONS...]   e.g. fuzz/run.sh gif_decode 600
# The scratch corpus is /tmp/fuzz-NAME (kept between runs); crashes land in the current folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ $# -lt 1 || "$1" == "--help" || "$1" == "-h" ]]; then
  sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'
  echo "targets: $(cd "$root/fuzz" && ls ./*.cpp | sed 's|^\./||; s|\.cpp$||' | tr '\n' ' ')"
  [[ $# -lt 1 ]] && exit 2 || exit 0
fi
name=$1
seconds=${2:-600}
shift $(( $# >= 2 ? 2 : 1 ))
target=$root/build-fuzz/bin/fuzz_$name
if [[ ! -f "$root/fuzz/$name.cpp" ]]; then
  echo "no fuzz target $name (fuzz/$name.cpp)" >&2
  exit 2
fi
if [[ ! -x "$target" ]]; then
  echo "no $target: build the fuzz preset first (see fuzz/README.md)" >&2
  exit 1
fi
case $name in
  cipher_decrypt|config_dump) seeds=$root/tests/data/sdk/fuzz_seeds ;;
  image_decode) seeds=$root/tests/data/media/fuzz_seeds ;;
  *) seeds=$root/fuzz/corpus/$name ;;
esac
case $name in
  file_url_decode) max_len=1024 ;;
  script_parse|build_settings_parse) max_len=4096 ;;
  *) max_len=16384 ;;
esac
work=/tmp/fuzz-$name
mkdir -p "$work"
exec "$target" "$work" "$seeds" -max_total_time="$seconds" -rss_limit_mb=2048 \
  -max_len="$max_len" "$@"
