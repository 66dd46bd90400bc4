#!/usr/bin/env bash
# Installs the Debian packages Tesvora needs to build, run and test, skipping those already present.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libzip-dev libexpat1-dev libxml2-dev libfreexl-dev libgsf-1-dev libicu-dev libexpected-dev libpugixml-dev
  nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev python3-docx poppler-utils
  qt6-translations-l10n
  clang libclang-rt-14-dev clang-format
  g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
  fontconfig fonts-wqy-microhei fonts-arphic-uming fonts-hanazono
  locales-all
)
if [ "${1:-}" = "--with-display" ]; then
  packages+=(xvfb xauth)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
