# Sourced by the GUI test scripts.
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
