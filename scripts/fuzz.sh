#!/usr/bin/env bash
# Builds the libFuzzer targets with ASan and UBSan in build-fuzz/ and runs each
# for the given number of seconds (default 60). Exits non-zero on any finding.
set -euo pipefail

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
  echo "usage: $0 [seconds per target]" >&2
  exit 2
fi

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$repo/build-fuzz"
findings="$repo/fuzz/findings"

CC=clang CXX=clang++ cmake -S "$repo" -B "$build" -G Ninja \
  -DVELTRICA_FUZZ=ON -DVELTRICA_SANITIZE=ON \
  -DVELTRICA_BUILD_GUI=OFF -DVELTRICA_BUILD_TESTS=OFF -DVELTRICA_BUILD_BENCH=OFF

# One target per fuzz/*.cpp; only these are built, nothing else needs the
# instrumented libraries.
targets=()
for src in "$repo"/fuzz/*.cpp; do
  [ -e "$src" ] || continue
  targets+=("$(basename "$src" .cpp)")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets in $repo/fuzz" >&2
  exit 2
fi
cmake --build "$build" --target "${targets[@]}"

work="$(mktemp -d "${TMPDIR:-/tmp}/veltrica-fuzz.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# Leaks count as findings; UBSan stops at the first report (the build does not
# recover) and prints where.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

failed=()
for target in "${targets[@]}"; do
  # project_reader_fuzz runs on fuzz/corpus/project_reader/, and so on.
  corpus="$work/${target%_fuzz}"
  mkdir -p "$corpus"
  seeds="$repo/fuzz/corpus/${target%_fuzz}"
  if [ -d "$seeds" ]; then
    cp -R "$seeds/." "$corpus/"
  fi
  mkdir -p "$findings"
  echo "== $target: ${seconds}s on $(find "$corpus" -type f | wc -l) seeds"
  # Each input within 10 s (the stages after reading, which export, render
  # and check a whole board in an unoptimised sanitizer build: 60 s) and 2 GB.
  timeout=10
  [ "$target" = after_reading_fuzz ] && timeout=60
  if "$build/fuzz/$target" \
    -max_total_time="$seconds" -max_len=65536 -timeout="$timeout" -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/$target-" \
    "$corpus"; then
    echo "== $target: no findings"
  else
    echo "== $target: FINDING; the input is in $findings/" >&2
    failed+=("$target")
  fi
done
rmdir "$findings" 2>/dev/null || true

if [ ${#failed[@]} -ne 0 ]; then
  echo "findings in: ${failed[*]}" >&2
  exit 1
fi
