#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build's
# (window tests under Xvfb and the fuzz runs among them), then the headless
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   ./test.sh            everything
#   ./test.sh --quick    the normal build's headless tests only, for the
#                        edit-compile-test loop
# Other arguments go to ctest, e.g. ./test.sh --quick -R LevelFile.
set -euo pipefail
cd "$(dirname "$0")"
quick=false
if [ "${1:-}" = --quick ]; then
  quick=true
  shift
fi
tools/install-deps.sh test
# Objects compiled in one folder serve another with the same flags (a second
# clone, a rebuilt build folder).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake --preset ci >/dev/null
cmake --build --preset ci -j"$(nproc)"
if $quick; then
  ctest --preset quick -j"$(nproc)" "$@"
  exit
fi
ctest --preset default -j"$(nproc)" "$@"
tools/test-sanitizers.sh "$@"
