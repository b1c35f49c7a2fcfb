#!/usr/bin/env bash
# Builds the headless tests a second time, in build-asan, with
# AddressSanitizer and UndefinedBehaviorSanitizer (with the check of double
# to int conversions out of range), and runs them: any
# undefined behaviour, bad memory access or leak fails the run. The window
# tests (label e2e) and the fuzz test, sanitized by its own build, are left
# to the normal build.
set -euo pipefail
cd "$(dirname "$0")/.."
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined,float-cast-overflow" -DFUZZ_LEVEL_READER=OFF >/dev/null
cmake --build build-asan -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-asan
ctest --output-on-failure -j"$(nproc)" -LE e2e
