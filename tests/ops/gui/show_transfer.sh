#!/usr/bin/env bash
# Shoots the Transfer window in the middle of a real job (run it through
# tests/support/gui/with-desktop.sh): a throttled pyftpdlib server serves a
# 40 MiB file, the window uploads 2 MiB and then downloads it, and the shot is
# taken while the download runs. Fails when the window does not appear, the
# job fails, or stderr holds any GTK or GLib warning.
# Usage: show_transfer.sh PROGRAM SHOTS
set -euo pipefail
. "$(dirname "$0")/../../support/gui/wait-window.sh"
program=$1
shots=$2
mkdir -p "$shots"
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
server_pid=""
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

mkdir -p "$work/served" "$work/device"
head -c $((40 << 20)) /dev/zero >"$work/served/big.bin"
head -c $((2 << 20)) /dev/zero >"$work/device/up.bin"
export TALLOW_DEVICE_ROOT=$work/device XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data

/usr/bin/python3 "$here/throttled_ftp_server.py" "$work/served" tallow secret >"$work/port" 2>"$work/server.log" &
server_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
port=$(head -1 "$work/port")
[ -n "$port" ] || fail "the test server did not start: $(cat "$work/server.log")"

errors=$work/transfer.stderr
"$program" "$port" tallow secret 2>"$errors" &
pid=$!
window=$(wait_window 20 --class ops_transfer_show | tail -1) ||
  fail "no Transfer window"
# Auto-start after 3 s, 0.5 s of upload, then the download: shoot 7 s into it,
# after the estimate has been shown.
sleep 10.5
info=$(xwininfo -id "$window")
X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
  sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
: "${left:=0}" "${right:=0}" "${top:=0}" "${bottom:=0}"
import -window root -crop "$((WIDTH + left + right))x$((HEIGHT + top + bottom))+$((X - left))+$((Y - top))" \
  "$shots/transfer-mid-job.png" || fail "no screenshot"
echo "Transfer window: ${WIDTH}x${HEIGHT} -> $shots/transfer-mid-job.png"

status=0
timeout 60 tail --pid="$pid" -f /dev/null || fail "the job did not end"
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "the job ended with $status: $(cat "$errors")"
[ "$(stat -c %s "$work/device/big.bin")" -eq $((40 << 20)) ] || fail "download incomplete"
[ "$(stat -c %s "$work/served/up.bin")" -eq $((2 << 20)) ] || fail "upload incomplete"
if grep -E 'Gtk-|GLib-|GdkPixbuf-|CRITICAL|WARNING' "$errors"; then
  fail "warnings on stderr"
fi
# The overwrite prompt and the "Local Copy" dialog, each shot and closed
# with Escape.
shoot() {  # window -> $shots/$1.png
  local info X Y WIDTH HEIGHT left right top bottom
  info=$(xwininfo -id "$2")
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
  read -r left right top bottom < <(xprop -id "$2" _NET_FRAME_EXTENTS |
    sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
  : "${left:=0}" "${right:=0}" "${top:=0}" "${bottom:=0}"
  import -window root -crop "$((WIDTH + left + right))x$((HEIGHT + top + bottom))+$((X - left))+$((Y - top))" \
    "$shots/$1.png" || fail "$1: no screenshot"
  echo "$1: ${WIDTH}x${HEIGHT} -> $shots/$1.png"
}
for entry in "--prompt|File Already Exists|overwrite-prompt" "--local-copy|Local Copy|local-copy"; do
  IFS='|' read -r option title shot <<<"$entry"
  errors=$work/$shot.stderr
  "$program" "$option" 2>"$errors" &
  pid=$!
  window=$(wait_window 20 --name "^$title\$" | head -1) ||
    fail "no window titled \"$title\""
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  sleep 0.7  # the first paint
  shoot "$shot" "$window"
  xdotool key Escape
  timeout 10 tail --pid="$pid" -f /dev/null || fail "$title: still open after Escape"
  status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "$title: ended with $status: $(cat "$errors")"
  if grep -E 'Gtk-|GLib-|GdkPixbuf-|CRITICAL|WARNING' "$errors"; then
    fail "$title: warnings on stderr"
  fi
done
echo "passed"
