#!/usr/bin/env bash
# cmake/MarkdownToMan.cmake on Markdown whose characters mean something to
# roff or to CMake lists: the page must render without a groff warning and
# keep every word.
#   check_man_page.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cmake -DINPUT="$source_dir/tests/man_page/tricky.md" -DOUTPUT="$work/tricky.1" -DNAME=tricky \
  -DSECTION=1 "-DSUMMARY=a test page" "-DSOURCE=Test 1" -DDATE=2000-01-01 \
  -P "$source_dir/cmake/MarkdownToMan.cmake"
warnings=$(groff -man -t -ww -z "$work/tricky.1" 2>&1)
[ -z "$warnings" ] || { echo "groff: $warnings" >&2; exit 1; }
text=$(MANWIDTH=200 man -l "$work/tricky.1" 2>/dev/null)
status=0
while IFS= read -r want; do
  if [[ $text != *"$want"* ]]; then
    echo "missing: $want" >&2
    status=1
  fi
done <<'WANT'
tricky - a test page
keeps its semicolon, [brackets] and a link.
.dot at the start of a line stays text
'a quote at the start.
COMMANDS
tricky run FILE [--flag [--inner]] 'quoted' .dotted
a --list item with a \ backslash that goes on
--choice 0|1
one of two; bold word
tricky run a\b  # exit 0
WANT
exit $status
