#!/usr/bin/env bash
# Builds the headless core with Clang, AddressSanitizer and
# UndefinedBehaviorSanitizer and runs its tests; first it fuzzes each file
# reader for a while (default 30 s per fuzz target). scripts/test.sh builds
# with GCC, so CI builds with both compilers.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/fuzz.sh "${1:-30}"
CC=clang CXX=clang++ cmake -S . -B build-clang-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DVELTRICA_SANITIZE=ON -DVELTRICA_BUILD_GUI=OFF -DVELTRICA_BUILD_BENCH=OFF
cmake --build build-clang-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-clang-asan -L core --output-on-failure -j"$(nproc)"
