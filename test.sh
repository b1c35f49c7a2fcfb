#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build's
# (window tests under Xvfb, fuzz runs and the package among them), and the
# headless tests again with the libraries under AddressSanitizer and
# UndefinedBehaviorSanitizer.
#
#   ./test.sh            everything
#   ./test.sh --quick    the normal build's headless test programs only,
#                        each run whole, for the edit-compile-test loop
# Other arguments go to ctest, e.g. ./test.sh --quick -R LevelFile, and then
# the quick run names the headless tests case by case, so that a filter can
# pick cases.
set -euo pipefail
cd "$(dirname "$0")"
quick=false
if [ "${1:-}" = --quick ]; then
  quick=true
  shift
fi
tools/install-deps.sh test
# Objects compiled in one folder serve another with the same flags (the
# sanitizer build's tests, a second clone, a rebuilt build folder).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
tools/configure.sh ci
cmake --build --preset ci -j"$(nproc)"
if $quick; then
  if [ $# -eq 0 ]; then
    ctest --preset quick -j"$(nproc)"
  else
    ctest --preset headless -j"$(nproc)" "$@"
  fi
  exit
fi

# The sanitizer build and its tests run beside the normal build's tests, at
# the lowest priority: the window tests, which wait on what the editor
# shows, keep the processor they need, and the sanitizer build takes what
# they leave.
mkdir -p build-asan
nice -n 19 tools/test-sanitizers.sh "$@" >build-asan/test-sanitizers.log 2>&1 &
sanitizers=$!
status=0
ctest --preset default -j"$(nproc)" "$@" || status=$?
sanitized=0
wait "$sanitizers" || sanitized=$?
echo
echo "=== The headless tests with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/test-sanitizers.log)"
if [ "$sanitized" -eq 0 ]; then
  tail -n 3 build-asan/test-sanitizers.log
else
  cat build-asan/test-sanitizers.log
  echo "=== the sanitizer run failed"
fi
[ "$status" -eq 0 ] && [ "$sanitized" -eq 0 ]
