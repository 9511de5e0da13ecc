#!/usr/bin/env bash
# Builds the headless core with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs its tests; first it fuzzes each file reader for a while (default
# 30 s per fuzz target).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/fuzz.sh "${1:-30}"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELTRICA_SANITIZE=ON \
  -DVELTRICA_BUILD_GUI=OFF -DVELTRICA_BUILD_BENCH=OFF
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -L core --output-on-failure -j"$(nproc)"
