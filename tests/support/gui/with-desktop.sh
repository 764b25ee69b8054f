#!/usr/bin/env bash
# Runs a command on a virtual X display with a window manager, as a desktop
# user would meet it: Xvfb on a free display, then openbox, then the command
# with DISPLAY set. Prints the command's output; exits with its status.
# Usage: with-desktop.sh [-s WIDTHxHEIGHT] COMMAND [ARGS...]
set -euo pipefail
size=1280x800
if [ "${1:-}" = "-s" ]; then size=$2; shift 2; fi
[ $# -gt 0 ] || { echo "usage: $0 [-s WxH] COMMAND [ARGS...]" >&2; exit 2; }

xvfb_pid=""
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT

# -displayfd lets the server pick a free display number and tell us which.
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb_pid=$!
read -r display <"$fifo"
rm -f "$fifo"
export DISPLAY=":$display"
export NO_AT_BRIDGE=1

openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
# The window manager is ready once it has claimed the screen.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

status=0
"$@" || status=$?
exit "$status"
