#!/usr/bin/env bash
# Installs the Debian packages that building the game, its assets and its tests use; skips what
# is already present. Without root it prints the apt-get line to run instead of guessing.
#
#   scripts/install-deps.sh            install what is missing
#   scripts/install-deps.sh --list     print the package list and stop
#   BOLIMO_NO_TESTS=1 ...              only what building and running the game needs
set -euo pipefail

BUILD_PKGS=(
  build-essential cmake pkg-config python3
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  nlohmann-json3-dev libcli11-dev
  # The asset generator: pictures, sounds, music and the fonts it draws with.
  libcairo2-dev libpango1.0-dev libjpeg-dev libpng-dev
  fluid-soundfont-gm libfluidsynth-dev libmp3lame-dev
  fonts-wqy-microhei fonts-dejavu-core
  fonts-kaushanscript fonts-league-spartan fonts-cherrybomb fonts-bebas-neue fonts-comic-neue
  fonts-aoyagi-kouzan-t
  libcpp-httplib-dev libsqlite3-dev libpqxx-dev libssl-dev libcurl4-openssl-dev
)
# Tests: the test framework, a display server for window screenshots, and the desktop-file and
# metainfo checkers the install test runs.
TEST_PKGS=(
  libgtest-dev
  xvfb xauth
  desktop-file-utils appstream
  # The fuzz targets (clang's libFuzzer) and the score server's PostgreSQL tests.
  clang-14 libclang-rt-14-dev clang-format
  postgresql
  # The level schema's test, and the Tiled editor that opens and saves the exported maps.
  python3-jsonschema tiled
)

PKGS=("${BUILD_PKGS[@]}")
[ "${BOLIMO_NO_TESTS:-0}" = "1" ] || PKGS+=("${TEST_PKGS[@]}")

if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${PKGS[@]}"
  exit 0
fi

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  echo "This system has no apt. Install these packages (Debian names) with your package manager:" >&2
  printf '  %s\n' "${PKGS[@]}" >&2
  exit 1
fi

missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=(sudo)
  else
    echo "Missing packages, and installing them needs root. Run this as root, then build again:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# A desktop's updater often holds the package lock for minutes: wait for it rather than fail.
APT_WAIT=(-o DPkg::Lock::Timeout=600)
"${SUDO[@]}" apt-get "${APT_WAIT[@]}" update -q
"${SUDO[@]}" apt-get "${APT_WAIT[@]}" install -y -q --no-install-recommends "${missing[@]}"
