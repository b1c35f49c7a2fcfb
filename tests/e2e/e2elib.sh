#!/usr/bin/env bash
# Helpers for driving the real editor under a virtual display with xdotool.
# Source it; call e2e_setup BIN_DIR first. Everything started here is ended by
# its process id when the script exits.

e2e_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

e2e_cleanup() {
  [ -n "${E2E_EDITOR_PID:-}" ] && kill "$E2E_EDITOR_PID" 2>/dev/null
  [ -n "${E2E_XVFB_PID:-}" ] && kill "$E2E_XVFB_PID" 2>/dev/null
  [ -n "${E2E_DIR:-}" ] && rm -rf "$E2E_DIR"
}

# Polls COMMAND every 0.05 s for at most SECONDS; false when it never succeeded.
e2e_wait() {
  local seconds=$1
  shift
  local tries=$((seconds * 20))
  while [ $tries -gt 0 ]; do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.05
    tries=$((tries - 1))
  done
  return 1
}

# A free display number, an Xvfb of exactly the editor's size on it, and a
# temporary working folder holding the picture archive.
e2e_setup() {
  E2E_BIN=$1
  trap e2e_cleanup EXIT
  for tool in Xvfb xdotool xdpyinfo; do
    command -v $tool >/dev/null || e2e_fail "$tool is not installed"
  done
  E2E_DIR=$(mktemp -d)
  cp "$E2E_BIN/pictures.dat" "$E2E_DIR/" || e2e_fail "no pictures.dat in $E2E_BIN"
  local n
  for n in $(seq 50 99); do
    [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ] || break
  done
  export DISPLAY=:$n
  Xvfb "$DISPLAY" -screen 0 640x480x24 -nolisten tcp >"$E2E_DIR/xvfb.log" 2>&1 &
  E2E_XVFB_PID=$!
  e2e_wait 10 xdpyinfo || e2e_fail "Xvfb did not start on $DISPLAY"
}

# Starts the editor in the working folder and waits until it has a window.
e2e_start_editor() {
  (cd "$E2E_DIR" && exec "$E2E_BIN/leveleditor" >"$E2E_DIR/editor.log" 2>&1) &
  E2E_EDITOR_PID=$!
  e2e_wait 15 xdotool search --pid "$E2E_EDITOR_PID" --onlyvisible --name "" ||
    e2e_wait 5 xdotool search --onlyvisible --name "" || e2e_fail "the editor opened no window"
  sleep 0.5
}

e2e_editor_running() { kill -0 "$E2E_EDITOR_PID" 2>/dev/null; }

# Holds a key (xdotool key name) long enough for a pass to see it.
e2e_key() {
  local k
  for k in "$@"; do
    xdotool keydown "$k"
    sleep 0.06
    xdotool keyup "$k"
    sleep 0.06
  done
}

# Holds a key for the given seconds.
e2e_hold_key() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
  sleep 0.06
}

# Key with Shift held.
e2e_shift_key() {
  xdotool keydown shift
  sleep 0.03
  e2e_key "$1"
  xdotool keyup shift
  sleep 0.03
}

# Types text one key at a time (letters, digits, '.', space).
e2e_type() {
  local text=$1 i c
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    case "$c" in
      " ") e2e_key space ;;
      .) e2e_key period ;;
      [A-Z]) e2e_shift_key "$(echo "$c" | tr A-Z a-z)" ;;
      *) e2e_key "$c" ;;
    esac
  done
}

e2e_move() {
  xdotool mousemove "$1" "$2"
  sleep 0.06
}

# Presses mouse button B at (x, y) for a short moment.
e2e_click() {
  e2e_move "$2" "$3"
  xdotool mousedown "$1"
  sleep 0.08
  xdotool mouseup "$1"
  sleep 0.08
}

# Left button down at (x1, y1) and held there until the box is anchored
# (0.3 s of holding, with margin), then moved to (x2, y2) and released.
e2e_box() {
  e2e_move "$1" "$2"
  xdotool mousedown 1
  sleep 0.6
  xdotool mousemove "$3" "$4"
  sleep 0.2
  xdotool mouseup 1
  sleep 0.1
}

# The distinct palette indices in the rectangle (x0, y0)-(x1, y1), both
# corners included, of an 8-bit bottom-up BMP, one per line in ascending order.
e2e_bmp_indices() {
  local file=$1 x0=$2 y0=$3 x1=$4 y1=$5
  local off w h
  off=$(od -An -tu4 -j10 -N4 "$file" | tr -d ' ')
  w=$(od -An -td4 -j18 -N4 "$file" | tr -d ' ')
  h=$(od -An -td4 -j22 -N4 "$file" | tr -d ' ')
  local stride=$(((w + 3) / 4 * 4))
  od -An -tu1 -v -w"$stride" -j"$off" "$file" |
    awk -v h="$h" -v x0="$x0" -v y0="$y0" -v x1="$x1" -v y1="$y1" '
      { y = h - NR; if (y >= y0 && y <= y1) for (x = x0; x <= x1; x++) seen[$(x + 1)] = 1 }
      END { for (c in seen) print c }' | sort -n
}

# Palette index of pixel (x, y) of an 8-bit BMP.
e2e_bmp_index() { e2e_bmp_indices "$1" "$2" "$3" "$2" "$3"; }

# Waits for a file to appear and stop growing.
e2e_wait_file() {
  e2e_wait "${2:-10}" test -s "$1" || return 1
  local size=-1
  while [ "$size" != "$(stat -c %s "$1")" ]; do
    size=$(stat -c %s "$1")
    sleep 0.2
  done
}

# Line N (1-based) of a level file, without its CR.
e2e_line() { sed -n "${2}p" "$1" | tr -d '\r'; }
