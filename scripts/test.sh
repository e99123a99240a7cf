#!/usr/bin/env bash
# Builds everything with AddressSanitizer + UndefinedBehaviorSanitizer, runs every
# test (warnings as errors), runs the threaded suites under ThreadSanitizer, installs
# the client, checks that it holds no game's scripted server, builds a host project
# that consumes it (scripts/consumer), then builds the fuzz targets with clang and
# runs each for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
scripts/format.sh
jobs=$(nproc)
cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTOV_SANITIZE=ON -DKESTOV_WERROR=ON >/dev/null
cmake --build build/ci -j "$jobs"
ctest --test-dir build/ci -j "$jobs" --output-on-failure --no-tests=error
# The threaded suites (transport, loopback server, services) under ThreadSanitizer;
# any report fails the run (the reference-protobuf cross-checks stay out of it).
tsan_suites="netmsg_test loopback_server_test loopback_server_messages_test gameengine_units_test
  gameengine_services_test gameengine_netmanage_test"
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTOV_TSAN=ON -DKESTOV_BENCHMARKS=OFF \
  -DKESTOV_WERROR=ON >/dev/null
# shellcheck disable=SC2086
cmake --build build/tsan -j "$jobs" --target $tsan_suites
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --test-dir build/tsan -j "$jobs" \
  --output-on-failure --no-tests=error -L "^($(echo $tsan_suites | tr ' ' '|'))\$"
# The installed client as a host application's build consumes it.
rm -rf build/ci-install build/consumer
cmake --install build/ci --prefix build/ci-install >/dev/null
# The client library is the client only: no game's scripted server (dealer, referee),
# seat driver or auto player (each module's Dealer folder) in the installed libraries
# nor in the Android library; any symbol of one is printed and fails the run.
server_side='\b[A-Z][A-Za-z0-9_]*(Dealer|Referee|SeatDriver|AutoPlayer|AutoPlay)(Rules|Kit)?\b'
android_lib=build/ci/GameClient/lobby/Classes/libgameclient.so
client_symbols=$(nm -A -C --defined-only build/ci-install/lib/*.a "$android_lib")
server_symbols=$(grep -E "$server_side" <<<"$client_symbols" || true)
if [ -n "$server_symbols" ]; then
  head -n 40 <<<"$server_symbols"
  echo "the client library defines $(wc -l <<<"$server_symbols") symbols of the server's side" \
    "(they belong in a module's *_dealer library)" >&2
  exit 1
fi
cmake -S scripts/consumer -B build/consumer -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_PREFIX_PATH="$PWD/build/ci-install" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build/consumer -j "$jobs"
build/consumer/consumer
if [ "${KESTOV_SKIP_FUZZ:-0}" != 1 ]; then
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKESTOV_FUZZ=ON -DKESTOV_TESTS=OFF -DKESTOV_BENCHMARKS=OFF \
    -DKESTOV_FUZZ_SECONDS="${KESTOV_FUZZ_SECONDS:-30}" >/dev/null
  cmake --build build/fuzz -j "$jobs"
  ctest --test-dir build/fuzz -L fuzz -j "$jobs" --output-on-failure --no-tests=ignore
fi
echo "all tests passed"
