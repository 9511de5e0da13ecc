#!/usr/bin/env bash
# Builds the headless core with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs its tests; then fuzzes the file readers for a while (default 60 s in
# all, shared by the fuzz targets).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
# The fuzzing time is shared out evenly between the fuzz targets.
total="${1:-60}"
targets=$(find fuzz -maxdepth 1 -name '*.cpp' | wc -l)
per_target=$((total / (targets > 0 ? targets : 1)))
./scripts/fuzz.sh "$((per_target > 0 ? per_target : 1))"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELTRICA_SANITIZE=ON \
  -DVELTRICA_BUILD_GUI=OFF -DVELTRICA_BUILD_BENCH=OFF
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -L core --output-on-failure -j"$(nproc)"
