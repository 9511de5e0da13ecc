#!/usr/bin/env bash
# Renders the PNG sizes of the application icon from data/icons/veltrica.svg.
# The PNGs are committed, so building needs no SVG renderer; run this after
# changing the SVG (rsvg-convert comes with librsvg2-bin, see scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
for size in 48 256; do
  rsvg-convert --width "$size" --height "$size" veltrica.svg --output "veltrica-$size.png"
done
