#!/usr/bin/env bash
# Installs the Debian packages the build needs; silent and quick when all are present.
# --fuzz adds Debian's clang and its libFuzzer runtime (scripts/fuzz.sh only;
# the normal build uses g++).
set -euo pipefail

packages=(
  cmake g++ pkg-config ccache
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev librsvg2-common
  libbox2d-dev nlohmann-json3-dev libcli11-dev libfontconfig-dev fonts-wqy-microhei
  libgtest-dev libgmock-dev libbenchmark-dev
)
if [ "${1:-}" = "--fuzz" ]; then packages+=(clang libclang-rt-dev); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
