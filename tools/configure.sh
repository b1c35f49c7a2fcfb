#!/usr/bin/env bash
# Configures a build folder from a preset of CMakePresets.json, quietly.
# A folder that an older checkout configured with another generator is
# configured anew (cmake refuses to switch generators in place); what was
# compiled before is still served by ccache.
# Usage: tools/configure.sh PRESET
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
dir=build
[ "$preset" = asan ] && dir=build-asan
if [ -f "$dir/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$dir/CMakeCache.txt"; then
  rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
fi
cmake --preset "$preset" >/dev/null
