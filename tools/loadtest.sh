#!/usr/bin/env bash
# Runs the window tests (tests/e2e/test_*.sh) while busy processes keep the
# machine loaded, and reports each test's result in a table.
#
#   tools/loadtest.sh [--load N] [--runs N] [--nice N] [--bin DIR] [TEST...]
#
#   --load N   busy processes (16 by default): each spins a shell loop
#   --runs N   times every test is run (1 by default)
#   --nice N   their priority (19, the lowest, by default; 0 competes with
#              the tests as builds at normal priority do)
#   --bin DIR  the built programs (build/bin by default)
#   TEST       only these tests (test_window or window); all by default
#
# The busy processes are started first and given up to three minutes to lift
# the load average towards N; they are ended by their process ids when the
# script ends, however it ends. Each test's output, and the driver's account
# of every hold, are kept in build/loadtest/. Each cell of the table gives
# the result, how long the test took, and the longest a key or button was
# held before the editor showed what it did. The exit status is 0 when every
# run of every test passed.
set -uo pipefail
cd "$(dirname "$0")/.."
load=16 runs=1 niceness=19 bin=build/bin
tests=()
while [ $# -gt 0 ]; do
  case "$1" in
    --load | --runs | --nice | --bin)
      [ $# -ge 2 ] || set -- --help
      ;;
  esac
  case "$1" in
    --load) load=$2 ;;
    --runs) runs=$2 ;;
    --nice) niceness=$2 ;;
    --bin) bin=$2 ;;
    -*)
      sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'
      exit 2
      ;;
    *)
      t=test_${1#test_}
      [ -f "tests/e2e/$t.sh" ] || {
        echo "loadtest: no tests/e2e/$t.sh" >&2
        exit 2
      }
      tests+=("$t")
      shift
      continue
      ;;
  esac
  shift 2
done
[ -x "$bin/leveleditor" ] || {
  echo "loadtest: no leveleditor in $bin: build first (./test.sh --quick)" >&2
  exit 2
}
logs=build/loadtest
mkdir -p "$logs"

busy=()
stop_busy() {
  local pid
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${busy[@]}"; do wait "$pid" 2>/dev/null; done
  busy=()
}
trap stop_busy EXIT
trap 'exit 130' INT TERM

loadavg() { cut -d' ' -f1 /proc/loadavg; }

for ((i = 0; i < load; i++)); do
  nice -n "$niceness" bash -c 'while :; do :; done' &
  busy+=($!)
done
echo "loadtest: $load busy processes at nice $niceness on $(nproc) processors; load average $(loadavg)"
for ((s = 0; s < 180; s += 5)); do
  awk -v l="$(loadavg)" -v n="$load" 'BEGIN { exit !(l >= 0.9 * n) }' && break
  sleep 5
done
echo "loadtest: load average $(loadavg) after ${s} s; running the window tests"

if [ ${#tests[@]} -eq 0 ]; then
  for script in tests/e2e/test_*.sh; do tests+=("$(basename "$script" .sh)"); done
fi
declare -A result
failed=0
for ((run = 1; run <= runs; run++)); do
  for t in "${tests[@]}"; do
    log=$logs/load$load-run$run-$t.log
    holds=$PWD/$logs/load$load-run$run-$t.drive.log
    : >"$holds"
    before=$(loadavg)
    start=$SECONDS
    DRIVE_TRACE=1 E2E_DRIVE_LOG=$holds timeout 900 bash "tests/e2e/$t.sh" "$bin" >"$log" 2>&1
    status=$?
    took=$((SECONDS - start))
    slowest=$(awk '/seen after/ { s = $(NF - 4) + 0; if (s > m) m = s } END { printf "%.2fs", m }' "$holds")
    if [ $status -eq 0 ]; then
      word=pass
    else
      word=FAIL
      failed=$((failed + 1))
    fi
    result[$t,$run]="$word ${took}s $slowest"
    echo "run $run $t: $word in ${took} s (slowest press $slowest), load average $before -> $(loadavg)"
    [ $status -eq 0 ] || grep -m1 '^FAIL' "$log" | sed 's/^/    /'
  done
done
stop_busy

echo
echo "Window tests at load $load (busy processes at nice $niceness, $(nproc) processors):"
printf '| %-24s |' test
for ((run = 1; run <= runs; run++)); do printf ' run %-12s |' "$run"; done
echo
printf '|%s|' "$(printf -- '-%.0s' $(seq 26))"
for ((run = 1; run <= runs; run++)); do printf '%s|' "$(printf -- '-%.0s' $(seq 18))"; done
echo
for t in "${tests[@]}"; do
  printf '| %-24s |' "${t#test_}"
  for ((run = 1; run <= runs; run++)); do printf ' %-16s |' "${result[$t,$run]}"; done
  echo
done
echo "$failed failed of $((runs * ${#tests[@]})) (logs in $logs)"
[ "$failed" -eq 0 ]
