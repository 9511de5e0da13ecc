#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test Veltrica.
# Does nothing when everything is present; uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libpolyclipping-dev libzip-dev libjpeg-dev libgif-dev libpng-dev
  libcli11-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-format poppler-utils
  gerbv hp2xx unzip nodejs python3-shapely python3-pil kicad-footprints
  kicad kicad-demos
  xvfb xauth
  desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl man-db
  dpkg-dev librsvg2-bin
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# Debian's nodejs comes without npm; some builds of nodejs bring their own.
if ! command -v npm >/dev/null; then
  missing+=(npm)
fi

# The tests' second, independent Gerber and Excellon reader, and the layer
# identification by file name, come from npm; without them those tests skip.
node_readers() {
  local dir
  dir="$(cd "$(dirname "$0")/../tests/node" && pwd)"
  if { [ ! -d "$dir/node_modules/gerber-plotter" ] ||
    [ ! -d "$dir/node_modules/@tracespace/identify-layers" ]; } && command -v npm >/dev/null; then
    (cd "$dir" && npm install --no-audit --no-fund --no-package-lock --silent) ||
      echo "npm install in $dir failed" >&2
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  node_readers
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
else
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
node_readers
