#!/usr/bin/env bash
# Find Files on the real window backend, on a desktop with a window manager
# (run it through tests/support/gui/with-desktop.sh):
#   1. a search typed and started from the keyboard: its rows are shot
#      (SHOTS/find-files.png) and checked against the tree, and the first row
#      chosen with OK comes back as the dialog's result;
#   2. the Advanced dialog (SHOTS/find-advanced.png);
#   3. a long text search: shot while it runs (SHOTS/find-searching.png);
#      a click on Stop must end it within a moment (the program's processor
#      time stops growing), keeping the row found so far
#      (SHOTS/find-stopped.png);
#   4. Escape during another long search ends it and closes the window.
# Fails when a window does not appear or close, a row is missing or wrong, or
# stderr holds any GTK or GLib warning.
# Usage: show_find_files.sh PROGRAM SHOTS
set -euo pipefail
. "$(dirname "$0")/../../support/gui/windows.sh"
program=$1
shots=$2
mkdir -p "$shots"

work=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

device=$work/device
mkdir -p "$device/Documents/Letters" "$device/Documents/old.txt" "$device/Music"
printf 'quarterly figures\n%.0s' $(seq 1 200) >"$device/Documents/report.txt"
printf 'Dear Ann,\n' >"$device/Documents/Letters/ann.txt"
printf 'x' >"$device/one.txt"
: >"$device/empty.txt"
head -c 1500 /dev/zero >"$device/Documents/Letters/zeros.txt"
printf 'not a text file' >"$device/Music/song.mp3"
printf 'a needle in a haystack' >"$device/needle.log"
mkdir -p "$device/Big"
for i in 1 2 3 4 5 6; do truncate -s 4G "$device/Big/zero$i.bin"; done
export TALLOW_DEVICE_ROOT=$device XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data

# Waits for the window titled $1 and prints its id.
find_window() {
  wait_window 20 --name "^$1\$" | head -1
}
# Shoots window $1 with the frame the window manager drew into file $2.
shoot() {
  local size
  size=$(shoot_window "$1" "$2") || fail "no screenshot $2"
  echo "shot $size -> $2"
}
# Waits up to $1 tenths of a second for the program to end; checks its status and stderr.
finish() {
  for _ in $(seq 1 "$1"); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "still open after Escape"
  local status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "ended with $status: $(cat "$work/stderr")"
  if grep -E 'Gtk-|GLib-|GdkPixbuf-|CRITICAL|WARNING' "$work/stderr"; then
    fail "warnings on stderr"
  fi
}

# 1. Type a pattern with blanks around it, start with Return, look, close.
"$program" "Find Files" >"$work/out" 2>"$work/stderr" &
pid=$!
window=$(find_window "Find Files") || fail "no Find Files window"
xdotool windowactivate --sync "$window" 2>/dev/null || true
sleep 0.5
xdotool type --delay 30 '  *.txt  '
xdotool key Return
sleep 1.5  # the search and the paint
shoot "$window" "$shots/find-files.png"
# Select the first row, then OK: the dialog hands that row's folder and name back.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" 60 177 click 1
sleep 0.3
xdotool mousemove --window "$window" $((WIDTH - 145)) $((HEIGHT - 28)) click 1
finish 100
first=$(sed -n 's/^row: \([^|]*\)|[^|]*|\(.*\)$/\2|\1/p' "$work/out" | head -1)
grep -qxF "result: OK $first" "$work/out" || fail "OK did not hand back the first row ($first): $(cat "$work/out")"
grep -v '^result:' "$work/out" | sort >"$work/rows"
cat >"$work/expected" <<'ROWS'
row: ann.txt|1KB|\Documents\Letters
row: empty.txt|0KB|
row: one.txt|1KB|
row: report.txt|4KB|\Documents
row: zeros.txt|2KB|\Documents\Letters
ROWS
diff -u "$work/expected" "$work/rows" || fail "the rows differ"

# 2. The Advanced dialog.
"$program" "Advanced" >"$work/out" 2>"$work/stderr" &
pid=$!
window=$(find_window "Advanced") || fail "no Advanced window"
xdotool windowactivate --sync "$window" 2>/dev/null || true
sleep 0.7
shoot "$window" "$shots/find-advanced.png"
xdotool key Escape
finish 100

# The processor time (user + system, in clock ticks) the program has used.
cpu_ticks() {
  awk '{ print $14 + $15 }' "/proc/$pid/stat"
}
# Ticks used during the next second.
ticks_per_second() {
  local before
  before=$(cpu_ticks)
  sleep 1
  echo $(($(cpu_ticks) - before))
}

# 3. A text search through 24 GB of zeros: rows show while it runs, and a
# click on Stop ends it within a moment, with the window still open.
"$program" "Find Files" "*" "needle" >"$work/out" 2>"$work/stderr" &
pid=$!
window=$(find_window "Find Files") || fail "no Find Files window"
xdotool windowactivate --sync "$window" 2>/dev/null || true
sleep 0.5
xdotool key Return
sleep 1
shoot "$window" "$shots/find-searching.png"
busy=$(ticks_per_second)
# (A busy machine gives the search only part of a processor.)
[ "$busy" -ge 10 ] || fail "the search does not seem to run (${busy} ticks/s)"
# Stop is the third button from the right of the bottom row.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH - 238)) $((HEIGHT - 28)) click 1
sleep 0.5
idle=$(ticks_per_second)
echo "processor ticks per second: ${busy} searching, ${idle} after Stop"
[ "$idle" -le 3 ] || fail "still busy after Stop (${idle} ticks/s)"
shoot "$window" "$shots/find-stopped.png"
xdotool key Escape
finish 50
grep -qx 'row: needle.log|1KB|' "$work/out" || fail "the row found before Stop is gone: $(cat "$work/out")"

# 4. Escape during the same search stops it and closes the window at once.
"$program" "Find Files" "*" "needle" >"$work/out" 2>"$work/stderr" &
pid=$!
window=$(find_window "Find Files") || fail "no Find Files window"
xdotool windowactivate --sync "$window" 2>/dev/null || true
sleep 0.5
xdotool key Return
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the long search ended by itself"
started=$(date +%s%N)
xdotool key Escape
finish 50
elapsed=$((($(date +%s%N) - started) / 1000000))
echo "Escape during the search closed the window after ${elapsed} ms"
[ "$elapsed" -lt 3000 ] || fail "closing took ${elapsed} ms"
grep -q '^result: Cancel |$' "$work/out" || fail "no cancel result: $(cat "$work/out")"
echo "passed"
