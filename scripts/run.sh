#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it on the demo project.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target veltrica
exec build/src/veltrica "${1:-examples/demo.vel}"
