#!/usr/bin/env bash
# Makes the pictures of README.md and docs/guide.md again: starts the editor
# under Xvfb on the demo board and on the board of each walkthrough step,
# presses the menu entries a step needs and grabs the window into docs/images.
# Usage: scripts/screenshots.sh [BUILD_DIR]   (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" --target veltrica make-guide-boards

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own, so a running desktop is never disturbed.
Xvfb -displayfd 3 -screen 0 1440x960x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }

# Fresh settings: the pictures show the program's defaults, in English.
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config"
mkdir -p "$work/config/veltrica"
printf '[Sprache]\nSprache=1\n' >"$work/config/veltrica/SPRACHE.INI"

"$build/examples/make-guide-boards" examples/demo.vel "$work"

# The editor keeps settings and recent files in its program folder, so it runs
# from a copy: the build's folder stays untouched and every run starts alike.
mkdir "$work/program"
cp "$build/src/veltrica" "$work/program/"
cp -r "$build/src/Makros" "$work/program/"

# shot PICTURE BOARD [CLICKS]: CLICKS are menu entry or button texts joined by "|".
shot() {
  echo "docs/images/$1"
  VELTRICA_SCREENSHOT="docs/images/$1" VELTRICA_SCREENSHOT_CLICKS="${3:-}" \
    timeout 120 "$work/program/veltrica" "$2"
}

shot editor.png examples/demo.vel
shot step1-outline.png "$work/1-outline.vel"
shot step2-parts.png "$work/2-parts.vel" "Show Macro-Library"
shot step3-tracks.png "$work/3-tracks.vel"
shot step4-plane.png "$work/4-plane.vel"
shot step5-drc.png "$work/4-plane.vel" "DRC|Complete..."
shot step6-gerber.png "$work/4-plane.vel" "Gerber export..."
shot step7-isolation.png "$work/4-plane.vel" "Isolation milling (HPGL, G-code)...|OK|Cancel"
# The KiCad libraries (Debian's kicad-footprints) in the macro panel: a search,
# the footprint it finds in the preview and on the board.
if [ -d /usr/share/kicad/footprints ] || [ -n "${KICAD_FOOTPRINT_DIR:-}" ]; then
  shot kicad-footprints.png "$work/1-outline.vel" \
    "Show Macro-Library|type:E_KiCadSearch=usb c|USB_C_Receptacle_GCT_USB4085|drop:PaintBox1"
else
  echo "docs/images/kicad-footprints.png: left as it is, no KiCad footprint library"
fi
