#!/usr/bin/env bash
# The installation as a user gets it: `cmake --install` into a temporary
# prefix, then each check on what landed there.
#   check_install.sh install BUILD_DIR PREFIX   lay out the prefix (the fixture)
#   check_install.sh CHECK PREFIX               one of the checks below
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

check=$1
if [ "$check" = install ]; then
  rm -rf "$3"
  cmake --install "$2" --prefix "$3" >/dev/null
  exit 0
fi
prefix=$2
share=$prefix/share
demo=$share/veltrica/examples/demo.vel
macro=$share/veltrica/macros/Through-hole/DIL/DIL-8.vmk
work=$prefix.$check
rm -rf "$work"
mkdir -p "$work"

case $check in
layout)
  for f in bin/veltrica bin/veltrica-cli; do
    [ -x "$prefix/$f" ] || fail "$f is missing or not executable"
  done
  for f in share/veltrica/examples/demo.vel share/veltrica/macros/Through-hole/DIL/DIL-8.vmk \
    share/applications/veltrica.desktop share/mime/packages/veltrica.xml \
    share/icons/hicolor/scalable/apps/veltrica.svg share/icons/hicolor/48x48/apps/veltrica.png \
    share/icons/hicolor/256x256/apps/veltrica.png share/metainfo/veltrica.metainfo.xml \
    share/man/man1/veltrica-cli.1.gz share/doc/veltrica/copyright; do
    [ -s "$prefix/$f" ] || fail "$f is missing or empty"
  done
  # Nothing but the programs in bin: the data lives under share.
  extra=$(find "$prefix/bin" -mindepth 1 ! -name veltrica ! -name veltrica-cli)
  [ -z "$extra" ] || fail "unexpected in bin: $extra"
  # The starter library is installed whole.
  want=$(cd "$(dirname "$0")/../../macros" && find . -name '*.vmk' | sort)
  got=$(cd "$share/veltrica/macros" && find . -name '*.vmk' | sort)
  [ "$want" = "$got" ] || fail "the installed macro library differs from macros/"
  # A PNG gives its width and height as big-endian words at bytes 16 and 20.
  for size in 48 256; do
    dims=$(od -An -tu1 -j16 -N8 "$share/icons/hicolor/${size}x${size}/apps/veltrica.png" |
      awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
    [ "$dims" = "${size}x${size}" ] || fail "the ${size}px icon is $dims"
  done
  ;;
desktop-entry)
  desktop-file-validate "$share/applications/veltrica.desktop"
  grep -qx 'Exec=veltrica %f' "$share/applications/veltrica.desktop" || fail "Exec line"
  ;;
appstream)
  appstreamcli validate --no-net "$share/metainfo/veltrica.metainfo.xml"
  ;;
man-page)
  # groff reports every problem of the page (-ww) and draws nothing (-z).
  warnings=$(zcat "$share/man/man1/veltrica-cli.1.gz" | groff -man -t -ww -z 2>&1)
  [ -z "$warnings" ] || fail "groff: $warnings"
  text=$(zcat "$share/man/man1/veltrica-cli.1.gz" | MANWIDTH=100 man -l - 2>/dev/null)
  for want in "veltrica-cli - batch work" "COMMANDS" "EXIT STATUS" "--pad-offset MM" "macro show"; do
    [[ $text == *"$want"* ]] || fail "the man page lacks \"$want\""
  done
  ;;
file-types)
  # shared-mime-info's own compiler, then the lookup xdg-open uses
  # (File::MimeInfo), by extension and by the version bytes alone.
  export XDG_DATA_DIRS=$work XDG_DATA_HOME=$work/nothing
  mkdir -p "$work/mime"
  cp -r "$share/mime/packages" "$work/mime/"
  update-mime-database "$work/mime"
  cp "$demo" "$work/board.vel"
  cp "$demo" "$work/board-without-extension"
  cp "$macro" "$work/part.VMK"
  printf 'not a board' >"$work/text-without-extension"
  while read -r file type; do
    got=$(mimetype --brief "$work/$file")
    [ "$got" = "$type" ] || fail "$file is $got, not $type"
  done <<'TABLE'
board.vel application/x-veltrica-project
board-without-extension application/x-veltrica-project
part.VMK application/x-veltrica-macro
TABLE
  got=$(mimetype --brief "$work/text-without-extension")
  [[ $got != application/x-veltrica-* ]] || fail "plain text is taken for $got"
  # The menu entry is the handler of project files.
  mkdir -p "$work/applications"
  cp "$share/applications/veltrica.desktop" "$work/applications/"
  update-desktop-database "$work/applications"
  got=$(xdg-mime query default application/x-veltrica-project)
  [ "$got" = veltrica.desktop ] || fail "project files open with '$got'"
  ;;
cli-on-demo)
  out=$("$prefix/bin/veltrica-cli" info "$demo")
  [[ $out == *"555 LED blinker"* ]] || fail "info: $out"
  out=$("$prefix/bin/veltrica-cli" macro show "$macro")
  [[ $out == *"DIL-8"* ]] || fail "macro show: $out"
  (cd "$work" && "$prefix/bin/veltrica-cli" fab "$demo" --out demo.zip >/dev/null)
  [ -s "$work/demo.zip" ] || fail "fab wrote no package"
  ;;
editor-finds-macros)
  # The installed editor, offscreen, in English, opens the demo and selects a
  # macro of the installed library; a missing entry makes it exit with 1.
  config=$work/config
  mkdir -p "$config/veltrica" "$work/home"
  printf '[Sprache]\r\nSprache=1\r\n' >"$config/veltrica/SPRACHE.INI"
  find "$prefix" -printf '%p %s %T@\n' | sort >"$work/prefix-before"
  HOME=$work/home XDG_CONFIG_HOME=$config XDG_CACHE_HOME=$work/cache \
    VELTRICA_SCREENSHOT=$work/shot.png \
    VELTRICA_SCREENSHOT_CLICKS="Show Macro-Library|DIL-8.vmk" \
    "$prefix/bin/veltrica" "$demo" || fail "the editor did not find DIL-8.vmk"
  [ -s "$work/shot.png" ] || fail "no picture"
  # Its settings went to the configuration folder, the prefix is untouched.
  grep -q "^D1=$demo" "$config/veltrica/VELTRI50.INI" || fail "no recent file in the settings"
  find "$prefix" -printf '%p %s %T@\n' | sort >"$work/prefix-after"
  diff "$work/prefix-before" "$work/prefix-after" || fail "the editor wrote into the prefix"
  ;;
*)
  fail "unknown check $check"
  ;;
esac
rm -rf "$work"
echo "$check: ok"
