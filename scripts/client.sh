#!/usr/bin/env bash
# Builds and runs the client's desktop host. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh client
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTOV_TESTS=OFF -DKESTOV_BENCHMARKS=OFF >/dev/null
cmake --build build/release --target gameclient
exec build/release/desktop_host/gameclient "$@"
