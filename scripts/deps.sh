#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages the build needs and the machine lacks.
# Usage: scripts/deps.sh [client|test]
set -euo pipefail
packages=(cmake ninja-build g++ python3 pkg-config libtinyxml2-dev libcurl4-openssl-dev libssl-dev
          openjdk-17-jdk-headless)
if [ "${1:-client}" = test ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev protobuf-compiler libprotobuf-dev
             python3-protobuf clang libclang-rt-14-dev clang-format)
else
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev protobuf-compiler libprotobuf-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" = 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
