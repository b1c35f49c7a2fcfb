#!/usr/bin/env bash
# Installs the Debian packages the editor and its tests need, only those missing.
# Usage: tools/install-deps.sh [build|test|package]
set -euo pipefail

packages=(g++ cmake make ninja-build lld pkg-config ccache liballegro4-dev libasound2-dev libx11-dev libcli11-dev nlohmann-json3-dev libpng-dev
  pybind11-dev python3-dev)
if [ "${1:-build}" = test ]; then
  packages+=(libgtest-dev googletest libbenchmark-dev xvfb x11-utils imagemagick libxtst-dev libxdamage-dev)
  # A decimal-comma locale for the level file tests; clang and its libFuzzer
  # for the fuzz tests.
  packages+=(locales clang libclang-rt-dev)
  # levtool's git set-ups are tested in a real repository, its JSON through jq.
  packages+=(git jq)
  # The Python module's tests.
  packages+=(python3-pytest)
  # The Debian package: its library dependencies, its manual pages and
  # software centre entry checked, levtool's bash completion typed into a
  # real bash.
  packages+=(dpkg-dev man-db appstream bash-completion tmux)
elif [ "${1:-build}" = package ]; then
  packages+=(dpkg-dev)
fi

# One query for them all: the quick loop runs this every time.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null | awk '/ install ok installed$/ { print $1 }' || true)
missing=()
for p in "${packages[@]}"; do
  grep -qxF "$p" <<<"$installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
