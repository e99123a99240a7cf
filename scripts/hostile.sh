#!/usr/bin/env bash
# Long hostile-server run by hand: ROUNDS rounds in which every game's table (and
# the framework's probe table) meets a stream of MESSAGES messages from a random
# seed, under the ASan+UBSan build of CI, HOSTILE_JOBS streams side by side
# (default: half the cores, the machine being shared). Prints each failing
# stream as it ends, with its game, seed and the sanitizer's first line, then the
# figures; exits non-zero if any stream failed. The failing streams' logs stay
# under build/ci/hostile-long/, and its file done lists every stream that ended
# (so a run stopped early still has its figures). HOSTILE_ONLY (a regex of game
# ids) runs only those.
# Usage: [HOSTILE_JOBS=N] [HOSTILE_ONLY=regex] scripts/hostile.sh ROUNDS MESSAGES
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:?usage: scripts/hostile.sh ROUNDS MESSAGES}
messages=${2:?usage: scripts/hostile.sh ROUNDS MESSAGES}
for n in "$rounds" "$messages"; do
  case $n in '' | *[!0-9]* | 0) echo "hostile: ROUNDS and MESSAGES must be whole numbers above 0" >&2; exit 2 ;; esac
done
scripts/deps.sh test
cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTOV_SANITIZE=ON -DKESTOV_WERROR=ON >/dev/null
cmake --build build/ci -j "$(nproc)" --target hostile_server_test

dir=$PWD/build/ci/hostile-long
rm -rf "$dir"
mkdir -p "$dir/logs"
# A copy, so that a rebuild during the run changes none of its streams.
cp build/ci/tests/hostile/hostile_server_test "$dir/"
program=$dir/hostile_server_test

# The games from the harness's own list of CI streams, and the probe table.
games=$("$program" --gtest_list_tests | sed -n 's/^ *TheTableSurvivesAStreamOfHostileMessages\/game\([0-9]*\)_.*/\1/p' |
  sort -u | grep -E "${HOSTILE_ONLY:-.}" || true)
[ -n "$games" ] || { echo "hostile: no game matches" >&2; exit 1; }
if [ -z "${HOSTILE_ONLY:-}" ]; then games="$games probe"; fi
jobs=${HOSTILE_JOBS:-$(($(nproc) / 2))}
[ "$jobs" -ge 1 ] || jobs=1

# One stream: game, round, seed. Prints a line for a failure only.
run_stream() {
  local game=$1 round=$2 seed=$3 filter log first status=0
  if [ "$game" = probe ]; then
    filter='HostileFrameworkTest.AProbeTableOfFourChairsSurvives'
  else
    filter="Games/HostileServerTest.TheTableSurvivesAStreamOfHostileMessages/game${game}_*"
  fi
  log=$dir/logs/$game-$round.log
  # A stream that hangs counts as failed: at most a second per 20 messages.
  HOSTILE_SEED=$seed HOSTILE_MESSAGES=$messages timeout $((600 + messages / 20)) \
    "$program" --gtest_filter="$filter" >"$log" 2>&1 || status=$?
  if [ "$status" -eq 0 ] && grep -q '^\[  PASSED  \] 1 test' "$log"; then
    rm -f "$log"
    echo "$round $game $seed passed" >>"$dir/done"
    return 0
  fi
  echo "$round $game $seed FAILED" >>"$dir/done"
  first=$(grep -m1 -E '==[0-9]+==ERROR: |runtime error: |Sanitizer: ' "$log" ||
    grep -m1 -E 'Failure|FAILED' "$log" || echo "exit status $status")
  printf 'FAIL game %s seed %s: %s (HOSTILE_SEED=%s HOSTILE_MESSAGES=%s; log %s)\n' \
    "$game" "$seed" "$first" "$seed" "$messages" "$log"
}
export -f run_stream
export dir program messages

seed_of() { od -An -N8 -tu8 /dev/urandom | tr -d ' '; }
count=0
for round in $(seq 1 "$rounds"); do
  for game in $games; do
    echo "$game $round $(seed_of)"
    count=$((count + 1))
  done
done >"$dir/streams"
echo "hostile: $rounds rounds x $(echo "$games" | wc -w) tables, $messages messages each, $jobs at a time" \
  "(streams listed in $dir/streams)"
xargs -P "$jobs" -L 1 bash -c 'run_stream "$@"' _ <"$dir/streams" | tee "$dir/failures"
failures=$(grep -c '^FAIL' "$dir/failures" || true)
echo "hostile: $rounds rounds, $messages messages per table, $count streams, $failures failed"
[ "$failures" -eq 0 ]
