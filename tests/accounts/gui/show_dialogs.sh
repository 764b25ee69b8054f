#!/usr/bin/env bash
# Shows every account, dial-up, settings and property dialog on the real
# window backend, one program run each, on a desktop with a window manager
# (run it through tests/support/gui/with-desktop.sh). Each dialog is shot at
# its natural size with its window frame into SHOTS/<name>.png, then closed
# with Escape. Fails when a dialog does not appear, does not close, is
# smaller than its contents need (GTK says so on stderr), or when stderr holds
# any GTK or GLib warning.
# Usage: show_dialogs.sh PROGRAM SHOTS
set -euo pipefail
. "$(dirname "$0")/../../support/gui/wait-window.sh"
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

# A device with a few files for the property dialogs, and empty settings.
device=$work/device
mkdir -p "$device/Documents/Letters"
printf 'quarterly figures\n%.0s' $(seq 1 200) >"$device/Documents/report.txt"
printf 'export PATH\n' >"$device/Documents/.profile"
printf 'Dear Ann,\n' >"$device/Documents/Letters/ann.txt"
ln -s report.txt "$device/Documents/Notes.lnk"
export TALLOW_DEVICE_ROOT=$device XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data

# name in the program | window title | file name of the shot
dialogs=(
  "FTP Accounts|FTP Accounts|accounts"
  "Account|Edit|account"
  "Select Account|Select Account|select-account"
  "FTP Login|FTP Login|ftp-login"
  "Password Required|Password Required|password-required"
  "Connect|Connect|connect"
  "Settings|Settings|settings"
  "Confirmations|Confirmations|confirmations"
  "Firewall Settings|Firewall Settings|firewall-settings"
  "File Properties|File Properties|file-properties"
  "Remote File Properties|File Properties|file-properties-remote"
  "Multiple Files|Multiple Files|multiple-files"
)

for entry in "${dialogs[@]}"; do
  IFS='|' read -r name title shot <<<"$entry"
  errors=$work/$shot.stderr
  "$program" "$name" 2>"$errors" &
  pid=$!
  window=$(wait_window 20 --name "^$title\$" | head -1) ||
    fail "$name: no window titled \"$title\""
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  sleep 0.7  # the first paint
  # Where the window's contents are (xdotool's position counts the frame in).
  info=$(xwininfo -id "$window")
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
  # The window with the frame the window manager drew around it.
  read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
    sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
  : "${left:=0}" "${right:=0}" "${top:=0}" "${bottom:=0}"
  import -window root -crop "$((WIDTH + left + right))x$((HEIGHT + top + bottom))+$((X - left))+$((Y - top))" \
    "$shots/$shot.png" || fail "$name: no screenshot"
  echo "$name: ${WIDTH}x${HEIGHT} -> $shots/$shot.png"
  xdotool key Escape
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "$name: still open after Escape"
  status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "$name: ended with $status: $(cat "$errors")"
  if grep -E 'Gtk-|GLib-|GdkPixbuf-|CRITICAL|WARNING' "$errors"; then
    fail "$name: warnings on stderr"
  fi
done
echo "passed"
