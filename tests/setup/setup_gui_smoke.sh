#!/usr/bin/env bash
# The real setup program, run from a distribution folder made here and driven
# with the keyboard as a person would: agree, pick "Palm-Size 2.11", continue.
# Needs an X display (ctest runs it under xvfb-run) and xdotool; leaves
# screenshots of both dialogs in the screenshot folder.
# Usage: setup_gui_smoke.sh <setup program> <screenshot folder>
set -euo pipefail
. "$(dirname "$0")/../support/gui/wait-window.sh"
program=$1
shots=$2
mkdir -p "$shots"

dist=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$dist"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The distribution: the program itself, an agreement longer than any small
# read chunk (Latin-1 bytes, CR LF lines), and two platforms whose installer
# leaves a marker.
cp "$program" "$dist/setup"
{
  printf 'END-USER LICENSE AGREEMENT FOR TALLOW\r\n\r\n'
  for i in $(seq 1 12); do
    printf '%d. By installing, copying or otherwise using the software you agree to\r\n' "$i"
    printf '   be bound by the terms of this agreement (clause %d, fa\xe7ade).\r\n\r\n' "$i"
  done
} >"$dist/EULA.txt"
for sub in PocketPC PalmSize; do
  mkdir "$dist/$sub"
  printf '#!/bin/sh\nprintf "%%s %%s" "$0" "$#" > "$(dirname "$0")/ran"\n' >"$dist/$sub/setup.exe"
  chmod +x "$dist/$sub/setup.exe"
done

# Started from another folder: setup finds its files beside its own program.
(cd / && exec "$dist/setup") &
pid=$!

window() { wait_window 30 --name "^$1\$" | head -1; }
shoot() {
  sleep 1 # let the dialog paint
  import -window root "$shots/$1.png" || fail "screenshot $1"
}

agreement=$(window "End User License Agreement") || fail "no agreement dialog"
[ -n "$agreement" ] || fail "no agreement dialog"
shoot setup_agreement
xdotool windowfocus --sync "$agreement"
xdotool key Return # "I Agree" is the default button

platform=$(window "Platform Selection") || fail "no platform dialog after I Agree"
[ -n "$platform" ] || fail "no platform dialog after I Agree"
shoot setup_platform
xdotool windowfocus --sync "$platform"
xdotool key --delay 300 Down Down # the list has the focus: first entry, then the second
shoot setup_platform_chosen
xdotool key --delay 300 Tab Return # to "Continue", and press it

for _ in $(seq 1 150); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$pid" 2>/dev/null && fail "setup is still running after Continue"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "setup ended with exit code $status"

for _ in $(seq 1 100); do
  [ -e "$dist/PalmSize/ran" ] && break
  sleep 0.2
done
[ -e "$dist/PalmSize/ran" ] || fail "the Palm-Size installer did not run"
ran=$(cat "$dist/PalmSize/ran")
[ "$ran" = "$dist/PalmSize/setup.exe 0" ] || fail "installer ran as \"$ran\""
[ ! -e "$dist/PocketPC/ran" ] || fail "the Pocket PC installer ran too"
echo "passed: setup agreed, started $ran"
