#!/bin/sh
# The game's executable from outside: its command line, a start without a display, a start and
# end offscreen, and a clean end on SIGTERM. Usage: command_line_test.sh path/to/zelk
set -u
zelk=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"

"$zelk" --version | grep -Eq '^zelk [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version"
"$zelk" --help | grep -q -- '--screenshot' || fail "--help lists the options"
"$zelk" --no-such-option 2>/dev/null && fail "an unknown option is refused"

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$zelk" 2>&1)
rc=$?
[ $rc -ne 0 ] || fail "without a display the start fails"
echo "$out" | grep -q "no display" || fail "without a display it says so: $out"

QT_QPA_PLATFORM=offscreen timeout 30 "$zelk" --size 844x390 --screenshot "$work/title.png" 2>/dev/null ||
    fail "an offscreen start with a screenshot ends cleanly"
# A PNG of 844 x 390: the width and height are bytes 16 to 23 of the file.
size=$(od -An -tx1 -j16 -N8 "$work/title.png" 2>/dev/null | tr -d ' \n')
[ "$size" = "0000034c00000186" ] || fail "the screenshot is 844 x 390 (header $size)"
[ -d "$XDG_DATA_HOME/zelk" ] || fail "the data folder follows XDG_DATA_HOME"

QT_QPA_PLATFORM=offscreen "$zelk" 2>/dev/null &
pid=$!
sleep 2
kill -TERM $pid
wait $pid || fail "SIGTERM ends the game cleanly"

[ $failures -eq 0 ] && echo "all command-line checks passed"
exit $failures
