#!/usr/bin/env bash
# Long fuzz run by hand: builds the fuzz targets, runs every one side by side for
# SECONDS on all cores (FUZZ_JOBS overrides the core count), then prints each
# target's executions. Exits non-zero if any target found something; the inputs
# are kept under build/fuzz/long/<target>/. FUZZ_ONLY (a CTest name pattern) runs
# only the targets it matches, so a long run can share the machine.
# Usage: [FUZZ_ONLY=regex] [FUZZ_JOBS=N] scripts/fuzz.sh SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz.sh SECONDS}
case $seconds in ''|*[!0-9]*) echo "fuzz: SECONDS must be a whole number" >&2; exit 2 ;; esac
scripts/deps.sh test
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKESTOV_FUZZ=ON -DKESTOV_TESTS=OFF -DKESTOV_BENCHMARKS=OFF >/dev/null
cmake --build build/fuzz -j "$(nproc)"

# name <tab> program <tab> seeds, one line per target, from the CTest cases.
targets=$(ctest --test-dir build/fuzz -L fuzz -R "${FUZZ_ONLY:-.}" --show-only=json-v1 | python3 -c '
import json, sys
for t in json.load(sys.stdin)["tests"]:
    env = {}
    for p in t.get("properties", []):
        if p["name"] == "ENVIRONMENT":
            env = dict(e.split("=", 1) for e in p["value"])
    print("%s\t%s\t%s" % (t["name"], env["KESTOV_FUZZ_PROGRAM"], env["KESTOV_FUZZ_SEEDS"]))
')
count=$(printf '%s\n' "$targets" | grep -c .)
[ "$count" -gt 0 ] || { echo "fuzz: no fuzz targets found" >&2; exit 1; }
cores=${FUZZ_JOBS:-$(nproc)}
per=$(( cores / count )); [ "$per" -ge 1 ] || per=1

long=build/fuzz/long
pids=()
while IFS=$'\t' read -r name program seeds; do
  dir=$long/$name
  rm -rf "$dir/logs"; mkdir -p "$dir/corpus" "$dir/logs" "$dir/findings"
  for i in $(seq 1 "$per"); do
    # Each process reads the shared corpus at its start and adds what it finds there.
    "$program" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$dir/findings/" "$dir/corpus" "$seeds" >"$dir/logs/$i.log" 2>&1 &
    pids+=("$!")
  done
done <<<"$targets"
echo "fuzz: $count targets x $per processes for ${seconds}s"
for pid in "${pids[@]}"; do wait "$pid" || true; done

status=0
while IFS=$'\t' read -r name _ _; do
  dir=$long/$name
  # libFuzzer ends a clean run with "Done N runs in S second(s)".
  runs=$(cat "$dir"/logs/*.log | sed -n 's/^Done \([0-9]*\) runs.*/\1/p' | awk '{s += $1} END {print s + 0}')
  done_count=$(cat "$dir"/logs/*.log | grep -c '^Done ' || true)
  if [ "$done_count" -eq "$per" ] && [ -z "$(ls -A "$dir/findings")" ]; then
    verdict=clean
  else
    verdict="FINDING (see $dir/logs, $dir/findings)"; status=1
  fi
  printf '%-24s %12s executions  %s\n' "$name" "$runs" "$verdict"
done <<<"$targets"
exit "$status"
