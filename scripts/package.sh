#!/usr/bin/env bash
# Makes the Debian package (veltrica_VERSION_ARCH.deb) and prints its path.
#   scripts/package.sh             a Release build of the programs in build-package/
#   scripts/package.sh BUILD_DIR   the package of an existing build folder, rebuilt first
# Install it with `sudo apt install ./veltrica_*.deb`; scripts/test-package.sh
# checks that it installs, starts and removes cleanly.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh >&2
build=${1:-build-package}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVELTRICA_BUILD_TESTS=OFF -DVELTRICA_BUILD_BENCH=OFF >&2
fi
cmake --build "$build" >&2
rm -f "$build"/veltrica_*.deb
(cd "$build" && cpack -G DEB >&2)
ls "$(cd "$build" && pwd)"/veltrica_*.deb
