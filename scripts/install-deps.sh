#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with, when missing.
#   scripts/install-deps.sh          build and run packages
#   scripts/install-deps.sh --test   also the test-only packages (clang for the fuzz targets)
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libsqlite3-dev libcurl4-openssl-dev
  libssl-dev libpugixml-dev libgif-dev libspng-dev libturbojpeg0-dev
  libjpeg62-turbo-dev libbox2d-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  fonts-dejavu-core nlohmann-json3-dev libcli11-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev lld)
test_packages=(libmcrypt-dev xvfb xauth clang libclang-rt-14-dev parallel chromium openssh-server rsync)

usage() {
  sed -n '2,4p' "$0" | sed 's/^# \{0,1\}//'
}
for arg in "$@"; do
  case $arg in
    --test) packages+=("${test_packages[@]}") ;;
    -h|--help) usage; exit 0 ;;
    *) echo "install-deps.sh: unknown argument $arg" >&2; usage >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
echo "installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
