#!/usr/bin/env bash
# Builds the headless core with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs its tests; then fuzzes the file readers for a while (default 60 s).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/fuzz.sh "${1:-60}"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELTRICA_SANITIZE=ON \
  -DVELTRICA_BUILD_GUI=OFF -DVELTRICA_BUILD_BENCH=OFF
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -L core --output-on-failure -j"$(nproc)"
