#!/usr/bin/env bash
# Installs what is missing, builds everything with GCC and runs every test.
# (scripts/test-sanitize.sh builds with Clang.)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
CC=gcc CXX=g++ cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)"
# CI runs as root: there the Debian package is also installed, started and
# removed (scripts/test-package.sh).
if [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ]; then
  ./scripts/test-package.sh build
fi
