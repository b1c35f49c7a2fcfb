#!/usr/bin/env bash
# Builds the headless tests a second time, in build-asan, with every
# folder's library under AddressSanitizer and UndefinedBehaviorSanitizer
# (with the check of double to int conversions out of range), and runs them:
# any undefined behaviour, bad memory access or leak fails the run. The tests'
# own sources compile as in the normal build, so ccache serves them from it.
# The window tests (label e2e), the benchmarks and the fuzz tests, sanitized
# by their own build, are left to the normal build. The set-up is the "asan"
# preset in CMakePresets.json. Arguments go to ctest, as those of ./test.sh do.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
tools/configure.sh asan
cmake --build --preset asan -j"$(nproc)"
ctest --preset asan -j"$(nproc)" "$@"
