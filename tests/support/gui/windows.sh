# Window helpers for the GUI test scripts; sourced by them.

# wait_window SECONDS SEARCH-ARGS... prints the ids of the visible windows that
# `xdotool search SEARCH-ARGS` finds, once there is at least one; fails after
# SECONDS. xdotool's own --sync aborts with an X error when some other window
# vanishes while it looks (a dialog closing as the next one opens), so the
# search is simply repeated until it answers.
wait_window() {
  local deadline=$((SECONDS + $1))
  shift
  local ids
  while [ "$SECONDS" -lt "$deadline" ]; do
    ids=$(xdotool search --onlyvisible "$@" 2>/dev/null) || true
    if [ -n "$ids" ]; then
      echo "$ids"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# shoot_window WINDOW FILE shoots the window together with the frame the
# window manager drew around it into FILE and prints the window's own size
# ("WIDTHxHEIGHT"; xdotool's positions count the frame in, xwininfo's not).
shoot_window() {
  local info x y width height left right top bottom
  info=$(xwininfo -id "$1") || return 1
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  width=$(sed -n 's/^ *Width: *//p' <<<"$info")
  height=$(sed -n 's/^ *Height: *//p' <<<"$info")
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS |
    sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
  : "${left:=0}" "${right:=0}" "${top:=0}" "${bottom:=0}"
  import -window root \
    -crop "$((width + left + right))x$((height + top + bottom))+$((x - left))+$((y - top))" \
    "$2" || return 1
  echo "${width}x${height}"
}

# eventually SECONDS COMMAND... runs COMMAND until it succeeds, every 0.2 s;
# fails once SECONDS have passed. What a window shows after an input arrives
# when the program gets to it, later on a busy machine.
eventually() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}
