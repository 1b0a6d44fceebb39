#!/usr/bin/env bash
# Installs the Debian packages the build needs; skips what is already present.
set -euo pipefail
PKGS=(
  build-essential cmake pkg-config python3
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  nlohmann-json3-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev libpango1.0-dev libjpeg-dev libpng-dev
  fluid-soundfont-gm
  libfluidsynth-dev libmp3lame-dev fonts-wqy-microhei
  fonts-dejavu-core
  fonts-kaushanscript fonts-league-spartan fonts-cherrybomb fonts-bebas-neue fonts-comic-neue
  fonts-aoyagi-kouzan-t
  xvfb xauth
  clang-14 libclang-rt-14-dev
  libcpp-httplib-dev libsqlite3-dev libpqxx-dev libssl-dev libcurl4-openssl-dev
  postgresql
)
missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
