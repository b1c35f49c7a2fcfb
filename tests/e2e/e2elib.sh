#!/usr/bin/env bash
# Helpers for driving the real editor under a virtual display with xdotool.
# Source it; call e2e_setup BIN_DIR first. Everything started here is ended by
# its process id when the script exits.

# Fails the test; the working folder, with the last picture of the display
# as shot.png, is kept to look at.
e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -n "${E2E_DIR:-}" ]; then
    [ -s "$E2E_DIR/shot.rgb" ] && e2e_shot_png "$E2E_DIR/shot.png"
    echo "kept $E2E_DIR" >&2
    E2E_KEEP=1
  fi
  exit 1
}

# Ends a process this script started: SIGTERM, and SIGKILL if it is still
# there after SECONDS.
e2e_end() {
  local pid=$1 seconds=${2:-10}
  kill "$pid" 2>/dev/null || return 0
  e2e_wait "$seconds" sh -c "! kill -0 $pid" || kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 0
}

# The editor first, while its display is still there to end on.
e2e_cleanup() {
  [ -n "${E2E_EDITOR_PID:-}" ] && e2e_end "$E2E_EDITOR_PID"
  [ -n "${E2E_XVFB_PID:-}" ] && e2e_end "$E2E_XVFB_PID"
  # E2E_KEEP=1 keeps the working folder to look at after a failure.
  [ -n "${E2E_DIR:-}" ] && [ -z "${E2E_KEEP:-}" ] && rm -rf "$E2E_DIR"
}

# Polls COMMAND every E2E_POLL seconds (0.05 by default) for at most
# SECONDS; false when it never succeeded.
e2e_wait() {
  local seconds=$1
  shift
  local end=$((SECONDS + seconds))
  while :; do
    "$@" >/dev/null 2>&1 && return 0
    [ $SECONDS -lt $end ] || return 1
    sleep "${E2E_POLL:-0.05}"
  done
}
# The same for a command that takes a picture of the display: less often, so
# the polling itself does not keep the display server busy.
e2e_wait_shot() { E2E_POLL=0.2 e2e_wait "$@"; }

# e2e_wait_end WHEN: the editor ends within 30 s (or the test fails, saying
# WHEN); its exit status in E2E_STATUS.
e2e_wait_end() {
  e2e_wait 30 sh -c "! kill -0 $E2E_EDITOR_PID" || e2e_fail "$1: the editor did not end"
  wait "$E2E_EDITOR_PID"
  E2E_STATUS=$?
  E2E_EDITOR_PID=""
}
# e2e_expect_end STATUS WHEN: the editor ends within 30 s with STATUS.
e2e_expect_end() {
  e2e_wait_end "$2"
  [ "$E2E_STATUS" -eq "$1" ] || e2e_fail "$2: status $E2E_STATUS, not $1: $(cat "$E2E_DIR/editor.log")"
}
# e2e_quit_y WHEN: Y at the quit question until the editor ends, with status 0.
e2e_quit_y() {
  e2e_press_until "e2e_key y" sh -c "! kill -0 $E2E_EDITOR_PID" || e2e_fail "$1: Y did not end the editor"
  e2e_expect_end 0 "$1"
}

# The display server and the editor run ahead of other work where that is
# allowed (as root), so that a machine busy with builds does not starve them
# between a key's press and release.
E2E_NICE=""
nice -n -5 true 2>/dev/null && E2E_NICE="nice -n -5"

# An Xvfb of exactly the editor's size on a display it picks itself (so
# several tests can start at once), and a temporary working folder holding
# the picture archive.
e2e_setup() {
  E2E_BIN=$1
  trap e2e_cleanup EXIT
  for tool in Xvfb xdotool xdpyinfo convert; do
    command -v $tool >/dev/null || e2e_fail "$tool is not installed"
  done
  [ -x "$E2E_BIN/grabscreen" ] || e2e_fail "no grabscreen in $E2E_BIN"
  E2E_DIR=$(mktemp -d)
  cp "$E2E_BIN/pictures.dat" "$E2E_DIR/" || e2e_fail "no pictures.dat in $E2E_BIN"
  local try
  for try in 1 2 3; do
    : >"$E2E_DIR/display"
    # -noreset: the server would otherwise reset each time its last client
    # leaves (the editor ending, the picture taker, xdotool), and a client
    # arriving during that reset, such as the editor started again, finds no
    # display.
    $E2E_NICE Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$E2E_DIR/display" >"$E2E_DIR/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    if e2e_wait 30 grep -q '[0-9]' "$E2E_DIR/display"; then
      export DISPLAY=:$(tr -dc 0-9 <"$E2E_DIR/display")
      e2e_wait 30 xdpyinfo && return 0
    fi
    kill "$E2E_XVFB_PID" 2>/dev/null
    wait "$E2E_XVFB_PID" 2>/dev/null
  done
  e2e_fail "Xvfb did not start: $(cat "$E2E_DIR/xvfb.log")"
}

# A picture of the 640x480 display in $E2E_DIR/shot.rgb, three bytes a
# pixel, row after row: read back with od, which is quick.
e2e_shot() { "$E2E_BIN/grabscreen" "$E2E_DIR/shot.rgb" 2>/dev/null; }
# Colour of pixel (x, y) of the last picture, as "r g b".
e2e_pixel() { od -An -tu1 -j $((($2 * 640 + $1) * 3)) -N3 "$E2E_DIR/shot.rgb" | xargs; }
# The last picture as PNG, to look at.
e2e_shot_png() { convert -size 640x480 -depth 8 "rgb:$E2E_DIR/shot.rgb" "$1"; }

# True when the display (or the last picture) shows the map: the minimap
# frame in the marker colour with black on either side of its left edge.
e2e_map_shown() { e2e_shot && e2e_on_map; }
e2e_on_map() {
  local marker
  marker=$(e2e_pixel 565 425)
  [ "$marker" != "0 0 0" ] && [ "$(e2e_pixel 625 455)" = "$marker" ] &&
    [ "$(e2e_pixel 564 425)" = "0 0 0" ] && [ "$(e2e_pixel 566 425)" = "0 0 0" ]
}
e2e_screen_shown() { ! e2e_map_shown; }

# True when the last picture has lit pixels in the W x H area at (X, Y).
e2e_lit() {
  local row
  for ((row = $2; row < $2 + $4; row++)); do
    od -An -tu1 -v -j $(((row * 640 + $1) * 3)) -N $(($3 * 3)) "$E2E_DIR/shot.rgb" | grep -q '[1-9]' && return 0
  done
  return 1
}
# Waits (at most 30 s) until a screen over the map shows text in the W x 8
# strip at (X, Y).
e2e_wait_text() {
  e2e_wait_shot 30 e2e_text_shown "$1" "$2" "$3" || e2e_fail "nothing shown at ($1, $2)${4:+: $4}"
}
e2e_text_shown() { e2e_shot && ! e2e_on_map && e2e_lit "$1" "$2" "$3" 8; }
# Presses KEY until a screen shows text in the W x 8 strip at (X, Y).
e2e_key_for_text() {
  e2e_press_until "e2e_key $1" e2e_text_shown "$2" "$3" "$4" || e2e_fail "$1 showed nothing at ($2, $3)${5:+: $5}"
}
# Presses KEY until a screen over the map, or the map, shows.
e2e_key_for_screen() { e2e_press_until "e2e_key $1" e2e_screen_shown || e2e_fail "$1 opened no screen"; }
e2e_key_for_map() { e2e_press_until "e2e_key $1" e2e_map_shown || e2e_fail "$1 did not bring the map back"; }

# Waits (at most 30 s) until the map, or a screen over it, is shown.
e2e_wait_map() { e2e_wait_shot 30 e2e_map_shown || e2e_fail "the map did not come back${1:+ after $1}"; }
e2e_wait_screen() { e2e_wait_shot 30 e2e_screen_shown || e2e_fail "no screen opened${1:+ for $1}"; }

# Starts the editor in the working folder and waits until it shows its map:
# on a busy machine start-up can take long.
e2e_start_editor() {
  (cd "$E2E_DIR" && exec $E2E_NICE "$E2E_BIN/leveleditor" >"$E2E_DIR/editor.log" 2>&1) &
  E2E_EDITOR_PID=$!
  e2e_wait_shot 60 e2e_map_shown || e2e_fail "the editor showed no map within 60 s: $(cat "$E2E_DIR/editor.log")"
}

e2e_editor_running() { kill -0 "$E2E_EDITOR_PID" 2>/dev/null; }

# Holds a key (xdotool key name) long enough for a pass to see it, and lets
# it go long enough for a pass to see that too, even on a busy machine.
E2E_HOLD=${E2E_HOLD:-0.15}
e2e_key() {
  local k
  for k in "$@"; do
    xdotool keydown "$k"
    sleep "$E2E_HOLD"
    xdotool keyup "$k"
    sleep "$E2E_HOLD"
  done
}

# Holds a key for the given seconds.
e2e_hold_key() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
  sleep 0.06
}

# e2e_press_until "ACTION" CHECK...: does ACTION (a command line) and waits
# a few seconds for CHECK to hold; on a busy machine a press can pass
# between two looks of the editor, so a press that left no trace is made
# again, at most four times. Only for presses that change nothing when
# repeated once seen.
e2e_press_until() {
  local action=$1 try
  shift
  for try in 1 2 3 4; do
    eval "$action"
    e2e_wait_shot 4 "$@" && return 0
  done
  return 1
}

# Key with Shift held.
e2e_shift_key() {
  xdotool keydown shift
  sleep 0.03
  e2e_key "$1"
  xdotool keyup shift
  sleep 0.03
}

# Types text one key at a time (letters, digits, '.', space). Given the
# position (X, Y) of the text entry, waits after each key until the entry
# shows it (the cursor "_" moves on by one cell), pressing again a key that
# left no trace.
e2e_type() {
  local text=$1 x=${2:-} y=${3:-} i c press
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    case "$c" in
      " ") press="e2e_key space" ;;
      .) press="e2e_key period" ;;
      [A-Z]) press="e2e_shift_key $(echo "$c" | tr A-Z a-z)" ;;
      *) press="e2e_key $c" ;;
    esac
    if [ -z "$y" ]; then
      $press
      continue
    fi
    e2e_press_until "$press" eval "e2e_shot && e2e_lit $((x + 8 * (i + 1))) $((y + 7)) 8 1" ||
      e2e_fail "typing '$text' at ($x, $y): '${text:0:i+1}' is not shown"
  done
}

e2e_move() {
  xdotool mousemove "$1" "$2"
  sleep 0.06
}

# Presses mouse button B at (x, y) for a short moment: held 0.3 s by the
# editor's frame time, the left button draws a box instead, so the press is
# kept short.
e2e_click() {
  e2e_move "$2" "$3"
  xdotool mousedown "$1"
  sleep 0.1
  xdotool mouseup "$1"
  sleep "$E2E_HOLD"
}

# Left button down at (x1, y1) and held there until the box is anchored
# (0.3 s of holding by the editor's frame time, with a wide margin), then
# moved to (x2, y2); released once the editor shows the box reaching there.
e2e_box() {
  e2e_move "$1" "$2"
  xdotool mousedown 1
  sleep 1
  xdotool mousemove "$3" "$4"
  # The box's left edge, halfway down, in the marker colour.
  local y=$((($2 + $4) / 2))
  e2e_wait_shot 30 eval 'e2e_shot && [ "$(e2e_pixel '"$1"' '"$y"')" = "$(e2e_pixel 565 425)" ]' ||
    e2e_fail "no selection box from ($1, $2) to ($3, $4)"
  xdotool mouseup 1
  sleep "$E2E_HOLD"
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

# Clicks the left button at (x, y) and waits until the editor shows the
# selection circle of radius R around that point (its rightmost pixel in the
# marker colour of the minimap frame).
e2e_select() {
  e2e_press_until "e2e_click 1 $1 $2" eval 'e2e_shot && [ "$(e2e_pixel '"$(($1 + $3)) $2"')" = "$(e2e_pixel 565 425)" ]' ||
    e2e_fail "no selection circle around ($1, $2)"
}

# Waits for a file to appear and stop growing.
e2e_wait_file() {
  e2e_wait "${2:-30}" test -s "$1" || return 1
  local size=-1
  while [ "$size" != "$(stat -c %s "$1")" ]; do
    size=$(stat -c %s "$1")
    sleep 0.2
  done
}

# Line N (1-based) of a level file, without its CR.
e2e_line() { sed -n "${2}p" "$1" | tr -d '\r'; }

# e2e_expect_line FILE LINE TEXT: line LINE of FILE reads TEXT exactly.
e2e_expect_line() {
  local got
  got=$(e2e_line "$1" "$2")
  [ "$got" = "$3" ] || e2e_fail "$1 line $2: expected '$3', got '$got'"
}

# e2e_repeat N COMMAND...: the command N times.
e2e_repeat() {
  local n=$1 i
  shift
  for ((i = 0; i < n; i++)); do "$@"; done
}

# Asks for a name with F2 and types it.
e2e_save_as() {
  e2e_key_for_text F2 200 100 224 "the save prompt"
  e2e_type "$1" 200 120
  e2e_key Return
}

# Ctrl and a key, held as a person would.
e2e_ctrl_key() {
  xdotool keydown Control_L
  sleep 0.05
  e2e_key "$1"
  xdotool keyup Control_L
  sleep 0.05
}

# Something drawn around (X, Y) of the map.
e2e_spot_lit() { e2e_shot && e2e_on_map && e2e_lit $(($1 - 3)) $(($2 - 3)) 6 6; }

# Right button at (X, Y) in mode 1, then the mouse away from it, so that what
# stands there is the unit and not the ghost at the mouse.
e2e_place() {
  e2e_click 3 "$1" "$2"
  e2e_move 320 60
  e2e_wait_shot 30 e2e_spot_lit "$1" "$2" || e2e_fail "no unit placed at ($1, $2)"
}

# The title: "Level Editor" at (490, 10), with the "*" of a changed level in
# its 14th cell or without it.
e2e_title_marked() { e2e_shot && e2e_lit 594 10 8 8; }
e2e_title_plain() { e2e_shot && ! e2e_lit 594 10 8 8 && e2e_lit 490 10 96 8; }
