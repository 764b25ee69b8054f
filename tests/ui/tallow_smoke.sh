#!/usr/bin/env bash
# Smoke test of the real program, driven as a person would drive it: starts
# build/bin/tallow on a prepared device folder (run it under xvfb-run), opens
# and closes the About box, uses the View menu ("Switch View", then
# "Details"), opens "My Computer" and then "Documents" in the list by double
# clicks, and quits through "E&xit". Screenshots of each step go to SHOTS.
# Passes when the program ends with 0, the layout and the list style it saved
# are the ones chosen, and every step changed the screen.
# Usage: tallow_smoke.sh TALLOW SHOTS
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
mkdir -p "$device/Documents/Letters" "$device/Music and Songs" "$device/Übersicht" "$device/_private"
printf 'notes\n' >"$device/Documents/notes 2024.txt"
printf 'read me\n' >"$device/readme.txt"
printf 'ändern\n' >"$device/änderung.doc"
printf 'hidden\n' >"$device/.hidden"
export TALLOW_DEVICE_ROOT=$device XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export NO_AT_BRIDGE=1

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
shot() {
  sleep 0.7
  import -window root "$shots/$1.png"
  echo "screenshot $shots/$1.png"
}
differs() {  # differs A B: the two screenshots are not the same picture
  local pixels
  pixels=$(compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1 || true)
  [ "${pixels%% *}" != "0" ] || fail "$2 looks like $1"
}
# Without a window manager the frame sits at 0,0 and GTK ignores menu
# mnemonics, so menus are used with the pointer, as a person would. Points
# below are window co-ordinates of the menu titles and items.
click() { xdotool mousemove "$1" $((window_y + $2)) click 1; }
double_click() { xdotool mousemove "$1" $((window_y + $2)) click --repeat 2 --delay 60 1; }
menu_y() { echo $((37 + 25 * $1 + $2)); }  # item row, separators above it
# Row centres of the list when it fills the window alone, below the bars.
list_row() { echo $((list_top + 12 + 23 * $1)); }

"$tallow" &
pid=$!
window=$(wait_window 10 --name '^Tallow$' | head -1) || fail "no window titled Tallow"
eval "$(xdotool getwindowgeometry --shell "$window")"
window_y=$Y
list_top=67
sleep 0.5  # the first layout and the first idle moment
xdotool windowfocus "$window"
shot 01-start

# Show > About Tallow, closed with Return (its default button, OK).
click 153 12
sleep 0.3
click 140 "$(menu_y 8 3)"
shot 02-about
differs 01-start 02-about
xdotool key Return
shot 02-about-closed
differs 02-about 02-about-closed

# View > Switch View: the first start goes from split to list only.
click 103 12
shot 02-view-menu
click 140 "$(menu_y 5 2)"
shot 03-list-only
differs 01-start 03-list-only

# A double click on "My Computer" (the list's second row) opens the device root.
double_click 60 "$(list_row 1)"
shot 04-device-root
differs 03-list-only 04-device-root

# View > Details, then open "Documents" (the first row below the header).
click 103 12
sleep 0.3
click 140 "$(menu_y 4 1)"
shot 05-details
differs 04-device-root 05-details
double_click 60 "$(list_row 1)"
shot 06-documents
differs 05-details 06-documents

# File > Exit.
click 19 12
shot 07-file-menu
click 60 "$(menu_y 6 3)"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "tallow ended with $status"

settings=$XDG_CONFIG_HOME/tallow/settings.ini
[ -f "$settings" ] || fail "no settings saved"
grep -qx 'SplitterSplit=0' "$settings" || fail "list-only layout not saved: $(cat "$settings")"
grep -qx 'Type=59411' "$settings" || fail "Details not saved: $(cat "$settings")"
echo "passed"
