#!/usr/bin/env bash
# Installs what an arm64 build and its test run under qemu need, when missing:
# the Debian cross compiler, the arm64 builds of every library the project links
# (multiarch) and qemu's user-mode emulator. The native build tools come from
# install-deps.sh.
set -euo pipefail

sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"

# Headers only, or data: the native package serves both architectures.
native=(crossbuild-essential-arm64 qemu-user pkg-config nlohmann-json3-dev libcli11-dev
  libtweeny-dev fonts-dejavu-core)
foreign=(libsqlite3-dev libcurl4-openssl-dev libssl-dev libpugixml-dev libgif-dev
  libspng-dev libturbojpeg0-dev libjpeg62-turbo-dev libbox2d-dev libsdl2-dev
  libsdl2-ttf-dev libsdl2-image-dev libcpp-httplib-dev libgtest-dev libgmock-dev
  libbenchmark-dev zlib1g-dev)
# Not libmcrypt-dev: its arm64 and native packages cannot be installed side by side, and the
# native one is the reference of the native cipher tests. The arm64 cipher tests check the
# known answers and the instructions against the table code without it.

missing=()
for p in "${native[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
for p in "${foreign[@]}"; do
  dpkg-query -W -f='${Status}' "$p:arm64" 2>/dev/null | grep -q "install ok installed" \
    || missing+=("$p:arm64")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $sudo dpkg --add-architecture arm64
fi
echo "installing: ${missing[*]}"
$sudo apt-get update -qq
# --no-remove: an arm64 package that cannot stand beside its native twin stops the install
# instead of taking away what the native build needs.
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends --no-remove \
  "${missing[@]}"
