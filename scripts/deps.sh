#!/usr/bin/env bash
# Installs the Debian packages the build needs, and nothing when they are all present.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config doxygen clang-format clang-tidy libfreetype-dev libfontconfig-dev fonts-dejavu-core
          fonts-liberation fonts-liberation2 libpng-dev libjpeg62-turbo-dev libcairo2-dev libcli11-dev
          libtbb-dev libzip-dev libgtest-dev libbenchmark-dev qt6-base-dev qt6-tools-dev xvfb xauth
          # the tests turn SVG and PDF pictures into pixels and check the SVG's XML
          librsvg2-bin poppler-utils libxml2-utils "$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q "${missing[@]}"
