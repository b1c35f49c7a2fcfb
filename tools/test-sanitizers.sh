#!/usr/bin/env bash
# Builds the headless tests a second time, in build-asan, with
# AddressSanitizer and UndefinedBehaviorSanitizer (with the check of double
# to int conversions out of range), and runs them: any undefined behaviour,
# bad memory access or leak fails the run. The window tests (label e2e) and
# the fuzz test, sanitized by its own build, are left to the normal build.
# The flags are those of the "asan" preset in CMakePresets.json. Arguments
# go to ctest, as those of ./test.sh do.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$(nproc)"
ctest --preset asan -j"$(nproc)" "$@"
