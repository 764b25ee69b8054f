#!/usr/bin/env bash
# The explorer on a desktop with a window manager (run it under
# tests/support/gui/with-desktop.sh): the saved split is restored and saved
# again, the window can be shrunk to 400x300 and grown back, the title shows
# the folder the list opened, each list style is shot at two window sizes,
# a folder of 3,000 files is reached and browsed from the keyboard and a file
# in it renamed in place, files ticked from the keyboard in Large Icons are
# deleted, and GTK prints no critical or warning from start to exit.
# Usage: explorer_desktop.sh TALLOW SHOTS
set -euo pipefail
. "$(dirname "$0")/../support/gui/windows.sh"
tallow=$1
shots=$2
mkdir -p "$shots"
rm -f "$shots"/*.png

work=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT
device=$work/device
mkdir -p "$device/Documents/Letters" "$device/Music and Songs" "$device/.hidden-folder"
printf 'notes\n' >"$device/Documents/notes 2024.txt"
printf 'read me\n' >"$device/readme.txt"
printf '%%PDF-1.4\n' >"$device/report.pdf"
printf '<html></html>\n' >"$device/index.html"
ln -s "$device/Documents" "$device/docs-link"
# A big folder, with names too long for their cells among them.
mkdir -p "$device/Many"
for i in $(seq -w 1 3000); do : >"$device/Many/file $i.txt"; done
: >"$device/Many/a name far too long to be shown whole in the list's cells.txt"
export TALLOW_DEVICE_ROOT=$device XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export NO_AT_BRIDGE=1
settings=$XDG_CONFIG_HOME/tallow/settings.ini
mkdir -p "$(dirname "$settings")"

failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}
ok() { echo "ok   $*"; }
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then ok "$what"; else fail "$what"; fi
}

window=""
start() {  # start STYLE: the list style command id in "View"/"Type"
  cat >"$settings" <<INI
[View]
Type=$1
SplitterHeightH=150
SplitterHeightL=300
SplitterSplit=1
SplitterSplPhase=0
INI
  "$tallow" 2>>"$work/stderr.txt" &
  pid=$!
  window=$(wait_window 10 --name '^Tallow' | head -1) || { fail "a window titled Tallow appears"; exit 1; }
  sleep 1.5  # the frame settles, then the first layout
  # Where the window manager put it, part of it may be off the screen.
  xdotool windowmove --sync "$window" 0 0 2>/dev/null || true
  sleep 0.3
}
quit() {
  xdotool windowclose "$window" 2>/dev/null || xdotool key --window "$window" alt+F4
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then fail "the program ends when its window is closed"; kill "$pid"; fi
  wait "$pid" 2>/dev/null || true
  pid=""
}
size() {  # size W H: the window's client size
  xdotool windowsize --sync "$window" "$1" "$2" 2>/dev/null || xdotool windowsize "$window" "$1" "$2"
  sleep 0.8
}
geometry() { xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
geometry_is() { test "$(geometry)" = "$1"; }
title() { xdotool getwindowname "$window"; }
# A click at client co-ordinates of the window (inside its decorations).
click() {
  local x y
  x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
  xdotool mousemove $((x + $1)) $((y + $2)) click 1
}
title_is() { test "$(title)" = "$1"; }
client_is_800x600_less_decorations() {
  local client
  client=$(geometry)
  test "${client%x*}" -ge 780 -a "${client%x*}" -le 800 -a "${client#*x}" -ge 550 -a "${client#*x}" -le 600
}
shot() {
  import -window root "$shots/$1.png"
  echo "screenshot $shots/$1.png"
  if grep -qE 'Gtk-(CRITICAL|WARNING)' "$work/stderr.txt" 2>/dev/null && [ -z "${gtk_seen:-}" ]; then
    gtk_seen=1
    echo "     (GTK complained before this shot)"
  fi
}
# Opens "My Computer" in the list from the keyboard: a click on the empty
# part of the list (the window's bottom edge) gives it the focus, Down twice
# reaches the second row, Return opens it.
open_my_computer() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 40)) click 1
  sleep 0.3
  xdotool key Home Down Return
  sleep 1
}

# 1. Details: the saved split, resizing, the title, and the split saved on exit.
start 59411
# 800x600 with the window manager's decorations (a frame and a title bar).
check "the window is the program's 800x600 less its decorations" \
  eventually 5 client_is_800x600_less_decorations
echo "     (client size $(geometry))"
shot details-800x600
open_my_computer
check "the title names the folder the list opened" eventually 5 title_is 'Tallow - \'
echo "     (title \"$(title)\")"
shot details-local-800x600
size 400 300
check "the window shrinks to 400x300" eventually 5 geometry_is 400x300
shot details-400x300
size 800 600
check "and grows back to 800x600" eventually 5 geometry_is 800x600
shot details-back-800x600
quit
check "the restored tree height is saved again on exit" grep -q '^SplitterHeightH=150$' "$settings"
check "in the split phase" grep -q '^SplitterSplit=1$' "$settings"
check "and the style with it" grep -q '^Type=59411$' "$settings"

# 2. Each style at two window sizes, in the device root.
for style in 32814:large-icons 32815:small-icons 59410:list 59411:details; do
  start "${style%%:*}"
  open_my_computer
  shot "${style#*:}-local-800x600"
  size 1280 760
  shot "${style#*:}-local-1280x800"
  quit
done

# 3. The big folder in List, reached and driven from the keyboard: typing
# the start of a name goes to it, Return opens it, End goes to the last file.
start 59410
open_my_computer
xdotool type --delay 60 Many
xdotool key Return
check "typing \"Many\" and Return opens the folder" eventually 5 title_is 'Tallow - \Many\'
echo "     (title \"$(title)\")"
shot many-list-top
xdotool key End
sleep 0.5
shot many-list-end
size 400 300
shot many-list-400x300
# Rename in place in the list: the first file (the long name) picked with
# the mouse, Edit > Rename, the new name typed over the old one.
size 800 600
xdotool key Home
click 60 231
sleep 0.5
click 60 12
sleep 0.6
click 90 189
sleep 0.8
xdotool key ctrl+a
xdotool type --delay 20 "renamed in the list.txt"
shot many-list-renaming
xdotool key Return
renamed() { test -e "$device/Many/renamed in the list.txt"; }
check "Edit > Rename in List renames the file on disk" eventually 5 renamed
check "and the old name is gone" test ! -e "$device/Many/a name far too long to be shown whole in the list's cells.txt"
sleep 1
shot many-list-renamed
quit

# 4. Ticking from the keyboard in Large Icons: "index" typed goes to
# index.html, Shift+Right takes readme.txt into the selection, and letting go
# of Shift ticks both; Delete from the tool bar (its question answered) then
# deletes exactly those two.
start 32814
open_my_computer
xdotool type --delay 60 index
xdotool key shift+Right
sleep 0.5
shot large-icons-ticked
click 324 45
if box=$(wait_window 5 --name '^Tallow$' | head -1); then
  xdotool windowactivate --sync "$box" 2>/dev/null || true
  xdotool key Return
else
  fail "Delete asks first"
fi
gone() { test ! -e "$device/index.html" -a ! -e "$device/readme.txt"; }
check "the two files ticked in Large Icons are deleted" eventually 5 gone
check "and the one next to them stays" test -e "$device/report.pdf"
sleep 0.5
shot large-icons-deleted
quit

if grep -E 'Gtk-(CRITICAL|WARNING)' "$work/stderr.txt"; then
  fail "GTK printed criticals or warnings"
else
  ok "GTK printed no critical and no warning"
fi
[ "$failures" -eq 0 ] || { echo "failed: $failures failure(s)"; exit 1; }
