#!/usr/bin/env bash
# Installs the Debian package as `apt install ./veltrica_*.deb` would, checks
# that the menu entry, the file types and both programs work, and removes it
# again, checking that nothing stays behind. Needs root; CI runs it (CI=true).
#   scripts/test-package.sh [BUILD_DIR]   the package of BUILD_DIR (default build-package)
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

[ "$(id -u)" -eq 0 ] || fail "installing a package needs root"
if dpkg-query -W -f='${Status}' veltrica 2>/dev/null | grep -q 'install ok installed'; then
  fail "a veltrica package is installed already; this test would replace it"
fi

deb=$(./scripts/package.sh "${1:-build-package}")
work=$(mktemp -d)
installed=false
cleanup() {
  if $installed; then apt-get remove -y -qq veltrica >/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

export DEBIAN_FRONTEND=noninteractive
echo "Installing $deb"
apt-get install -y -qq --no-install-recommends "$deb" >"$work/install.log" ||
  { cat "$work/install.log"; fail "apt-get install"; }
installed=true
dpkg-query -L veltrica | sort >"$work/files"

demo=/usr/share/veltrica/examples/demo.vel
for f in /usr/bin/veltrica /usr/bin/veltrica-cli "$demo" /usr/share/applications/veltrica.desktop \
  /usr/share/mime/packages/veltrica.xml /usr/share/icons/hicolor/scalable/apps/veltrica.svg \
  /usr/share/icons/hicolor/48x48/apps/veltrica.png /usr/share/metainfo/veltrica.metainfo.xml; do
  grep -qx "$f" "$work/files" || fail "the package lacks $f"
done
desktop-file-validate /usr/share/applications/veltrica.desktop
appstreamcli validate --no-net /usr/share/metainfo/veltrica.metainfo.xml >/dev/null
man -w veltrica-cli >/dev/null || fail "man veltrica-cli finds no page"

# The triggers of shared-mime-info and desktop-file-utils have run: project
# files are known by name and by content and open in the editor.
[ -f /usr/share/mime/application/x-veltrica-project.xml ] || fail "the MIME database lacks the type"
grep -q '^application/x-veltrica-project=veltrica.desktop' /usr/share/applications/mimeinfo.cache ||
  fail "the desktop database lacks the handler"
type=$(XDG_DATA_DIRS=/usr/share xdg-mime query filetype "$demo")
[ "$type" = application/x-veltrica-project ] || fail "demo.vel is $type"
handler=$(XDG_DATA_DIRS=/usr/share xdg-mime query default application/x-veltrica-project)
[ "$handler" = veltrica.desktop ] || fail "project files open with '$handler'"

out=$(veltrica-cli info "$demo") || fail "veltrica-cli info"
[[ $out == *"555 LED blinker"* ]] || fail "veltrica-cli info: $out"

# The editor starts on the demo, offscreen, and finds the installed library;
# what it writes goes to the user's configuration folder only.
mkdir -p "$work/home/.config/veltrica"
printf '[Sprache]\r\nSprache=1\r\n' >"$work/home/.config/veltrica/SPRACHE.INI"
env -u XDG_CONFIG_HOME HOME="$work/home" XDG_CACHE_HOME="$work/cache" QT_QPA_PLATFORM=offscreen \
  VELTRICA_SCREENSHOT="$work/shot.png" VELTRICA_SCREENSHOT_CLICKS="Show Macro-Library|DIL-8.vmk" \
  veltrica "$demo" 2>"$work/editor.log" || { cat "$work/editor.log"; fail "the editor"; }
grep -q "^D1=$demo" "$work/home/.config/veltrica/VELTRI50.INI" || fail "settings not in ~/.config"
changed=$(dpkg --verify veltrica) || true
[ -z "$changed" ] || fail "the editor changed installed files: $changed"
stray=$(comm -13 "$work/files" <(find /usr/share/veltrica /usr/bin -path '*veltrica*' | sort))
[ -z "$stray" ] || fail "files beside the installed ones: $stray"

echo "Removing veltrica"
apt-get remove -y -qq veltrica >/dev/null
installed=false
while read -r f; do
  [ -d "$f" ] && continue
  [ ! -e "$f" ] || fail "$f is still there after removal"
done <"$work/files"
[ ! -e /usr/share/veltrica ] || fail "/usr/share/veltrica is still there"
[ ! -e /usr/share/mime/application/x-veltrica-project.xml ] || fail "the MIME type stays known"
if grep -q 'veltrica.desktop' /usr/share/applications/mimeinfo.cache 2>/dev/null; then
  fail "the desktop database still names veltrica.desktop"
fi
echo "package: installs, starts and removes cleanly"
