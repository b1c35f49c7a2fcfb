#!/usr/bin/env bash
# Helpers for driving the real editor under a virtual display.
# Source it; call e2e_setup BIN_DIR first. Everything started here is ended by
# its process id when the script exits.

# Fails the test; the working folder is kept to look at, with the last
# picture a check read as shot.png, the display as it is now as display.png,
# and what the driver could not see in drive.log.
e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -n "${E2E_DIR:-}" ]; then
    [ -s "$E2E_DIR/shot.rgb" ] && e2e_shot_png "$E2E_DIR/shot.rgb" "$E2E_DIR/shot.png"
    [ -n "${E2E_XVFB_PID:-}" ] && "$E2E_BIN/drive" shot "$E2E_DIR/display.rgb" 2>/dev/null &&
      e2e_shot_png "$E2E_DIR/display.rgb" "$E2E_DIR/display.png"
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
# e2e_quit_y WHEN: Y at the quit question, held until the editor has ended,
# with status 0.
e2e_quit_y() {
  e2e_press y ended "$E2E_EDITOR_PID" || e2e_fail "$1: Y did not end the editor"
  e2e_expect_end 0 "$1"
}

# The display server, the editor and the driver run ahead of other work
# where that is allowed (as root), so that a machine busy with builds does
# not starve them.
E2E_NICE=""
nice -n -5 true 2>/dev/null && E2E_NICE="nice -n -5"

# An Xvfb of exactly the editor's size on a display it picks itself (so
# several tests can start at once), and a temporary working folder holding
# the picture archive.
e2e_setup() {
  E2E_BIN=$1
  trap e2e_cleanup EXIT
  for tool in Xvfb xdpyinfo convert; do
    command -v $tool >/dev/null || e2e_fail "$tool is not installed"
  done
  [ -x "$E2E_BIN/drive" ] || e2e_fail "no drive in $E2E_BIN"
  E2E_DIR=$(mktemp -d)
  cp "$E2E_BIN/pictures.dat" "$E2E_DIR/" || e2e_fail "no pictures.dat in $E2E_BIN"
  local try
  for try in 1 2 3; do
    : >"$E2E_DIR/display"
    # -noreset: the server would otherwise reset each time its last client
    # leaves (the editor ending, the picture taker, the driver), and a client
    # arriving during that reset, such as the editor started again, finds no
    # display.
    # -r: no key repeats, so that a key held until the editor shows what it
    # did is one press however long that takes.
    $E2E_NICE Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset -r 3>"$E2E_DIR/display" >"$E2E_DIR/xvfb.log" 2>&1 &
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
e2e_shot() { "$E2E_BIN/drive" shot "$E2E_DIR/shot.rgb" 2>/dev/null; }
# Colour of pixel (x, y) of the last picture, as "r g b".
e2e_pixel() { od -An -tu1 -j $((($2 * 640 + $1) * 3)) -N3 "$E2E_DIR/shot.rgb" | xargs; }
# e2e_shot_png RGB PNG: a picture as PNG, to look at.
e2e_shot_png() { convert -size 640x480 -depth 8 "rgb:$1" "$2"; }

# True when the last picture shows the map: the minimap frame in the marker
# colour with black on either side of its left edge (the driver's "map").
e2e_on_map() {
  local marker
  marker=$(e2e_pixel 565 425)
  [ "$marker" != "0 0 0" ] && [ "$(e2e_pixel 625 455)" = "$marker" ] &&
    [ "$(e2e_pixel 564 425)" = "0 0 0" ] && [ "$(e2e_pixel 566 425)" = "0 0 0" ]
}

# True when the last picture has lit pixels in the W x H area at (X, Y).
e2e_lit() {
  local row
  for ((row = $2; row < $2 + $4; row++)); do
    od -An -tu1 -v -j $(((row * 640 + $1) * 3)) -N $(($3 * 3)) "$E2E_DIR/shot.rgb" | grep -q '[1-9]' && return 0
  done
  return 1
}
# e2e_drive STEP...: the driver (tests/e2e/tools/drive.cpp), which presses,
# holds and lets go of keys and buttons and moves the pointer, each held or
# waited on until the display shows what it did, and takes the picture the
# checks below read (shot.rgb) the moment it saw it. What it could not see
# goes to drive.log, or the file E2E_DRIVE_LOG names (with DRIVE_TRACE=1,
# how long each hold took too).
e2e_drive() { $E2E_NICE "$E2E_BIN/drive" "$@" 2>>"${E2E_DRIVE_LOG:-$E2E_DIR/drive.log}"; }

# e2e_press INPUT [COND...]: holds INPUT (a key name, ctrl+KEY, shift+KEY, or
# buttonN) until the display shows COND (by default: any change but the rate
# display and the message lines) and one frame more; shot.rgb then holds
# that picture. A press that showed nothing for 10 s was not seen by the
# editor (on a machine at load 32 a press shows within a second): it is
# pressed again, at most three times. False when none showed.
e2e_press() {
  local try
  for try in 1 2 3; do
    e2e_drive limit 10 hold "$@" shot "$E2E_DIR/shot.rgb" && return 0
  done
  return 1
}

# Presses each key in turn, each held until the display changed.
e2e_key() {
  local k
  for k in "$@"; do e2e_press "$k" || e2e_fail "$k changed nothing on the display"; done
}
# e2e_key_until KEY COND...: KEY held until the display shows COND.
e2e_key_until() {
  local k=$1
  e2e_press "$@" || e2e_fail "$k did not show: ${*:2}"
}
# Key with Shift or Ctrl held.
e2e_shift_key() { e2e_key "shift+$1"; }
e2e_ctrl_key() { e2e_key "ctrl+$1"; }

# Presses KEY until a screen over the map shows text in the W x 8 strip at (X, Y).
e2e_key_for_text() {
  e2e_press "$1" nomap lit "$2" "$3" "$4" 8 || e2e_fail "$1 showed nothing at ($2, $3)${5:+: $5}"
}
# Presses KEY until a screen over the map, or the map, shows.
e2e_key_for_screen() { e2e_press "$1" nomap || e2e_fail "$1 opened no screen"; }
e2e_key_for_map() { e2e_press "$1" map || e2e_fail "$1 did not bring the map back"; }

# e2e_tap KEY COND...: a key whose screen shows what it did only once it is
# let go (Esc leaving a list): held for two frames, then COND waited for;
# pressed again, at most three times, while nothing shows.
e2e_tap() {
  local k=$1 try
  shift
  for try in 1 2 3; do
    e2e_drive limit 10 tap "$k" wait "$@" shot "$E2E_DIR/shot.rgb" && return 0
  done
  e2e_fail "$k did not show: $*"
}

# Waits (at most 30 s) until a screen over the map shows text in the W x 8
# strip at (X, Y).
e2e_wait_text() {
  e2e_drive limit 30 wait nomap lit "$1" "$2" "$3" 8 shot "$E2E_DIR/shot.rgb" ||
    e2e_fail "nothing shown at ($1, $2)${4:+: $4}"
}
# e2e_wait_until WHAT COND...: waits (at most 30 s) until the display shows
# COND (as the driver's wait step reads it), or fails saying WHAT was not seen.
e2e_wait_until() {
  local what=$1
  shift
  e2e_drive limit 30 wait "$@" shot "$E2E_DIR/shot.rgb" || e2e_fail "$what"
}

# Waits (at most 30 s) until the map, or a screen over it, is shown.
e2e_wait_map() {
  e2e_drive limit 30 wait map shot "$E2E_DIR/shot.rgb" || e2e_fail "the map did not come back${1:+ after $1}"
}

# Starts the editor in the working folder and waits until it shows its map:
# on a busy machine start-up can take long. shot.rgb is the first picture of
# the map, with whatever the start-up shows for a few seconds.
e2e_start_editor() {
  (cd "$E2E_DIR" && exec $E2E_NICE "$E2E_BIN/leveleditor" >"$E2E_DIR/editor.log" 2>&1) &
  E2E_EDITOR_PID=$!
  e2e_drive limit 60 wait map shot "$E2E_DIR/shot.rgb" ||
    e2e_fail "the editor showed no map within 60 s: $(cat "$E2E_DIR/editor.log")"
}

e2e_editor_running() { kill -0 "$E2E_EDITOR_PID" 2>/dev/null; }

# Moves the pointer over the map and waits until the editor draws it there.
e2e_move() { e2e_drive move "$1" "$2" || e2e_fail "the pointer is not drawn at ($1, $2)"; }

# Types text one key at a time (letters, digits, '.', space) into the text
# entry at (X, Y): each key is held until its cell shows it.
e2e_type() {
  local text=$1 x=$2 y=$3 i c key
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    case "$c" in
      " ") key=space ;;
      .) key=period ;;
      [A-Z]) key=shift+$(echo "$c" | tr A-Z a-z) ;;
      *) key=$c ;;
    esac
    e2e_press "$key" area $((x + 8 * i)) "$y" 8 8 || e2e_fail "typing '$text' at ($x, $y): '${text:0:i+1}' is not shown"
  done
}

# The frame time the editor moves by is the rate of the last whole second.
# Right after start-up (when it is a default of 30 frames) or a screen that
# counts its passes otherwise, a click would be held over many frames each
# taken as long, and be counted as a box. Waits until the rate display has
# changed twice: the second since then was all the map's frames.
e2e_map_second() {
  e2e_drive wait map wait area 10 10 150 8 wait area 10 10 150 8 ||
    e2e_fail "the rate display did not change within 10 s"
}

# e2e_click B X Y [COND...]: button B pressed at (x, y) and held until the
# display shows COND (by default: any change). False when nothing showed.
e2e_click() {
  local b=$1 x=$2 y=$3
  shift 3
  e2e_drive move "$x" "$y" limit 5 hold "button$b" "$@" shot "$E2E_DIR/shot.rgb"
}

# Clicks the left button at (x, y), held until the editor shows the
# selection circle of radius R around that point (its rightmost pixel in
# the marker colour of the minimap frame) and let go, and checks the circle
# is still there once the editor has seen the release: a press it counted as
# held 0.3 s is a box, which selects anew. Clicked again then.
e2e_select() {
  local x=$1 y=$2 r=$3 try
  e2e_map_second
  for try in 1 2 3 4; do
    e2e_drive move "$x" "$y" limit 5 hold button1 match $((x + r)) "$y" 565 425 frames 2 shot "$E2E_DIR/shot.rgb"
    [ "$(e2e_pixel $((x + r)) "$y")" = "$(e2e_pixel 565 425)" ] && return 0
  done
  e2e_fail "no selection circle around ($x, $y)"
}

# Left button down at (x1, y1) and held there until the box is anchored
# (0.3 s of holding by the editor's frame time, with a margin), then moved
# to (x2, y2); released once the editor shows the box's left edge there. A
# box anchored elsewhere is drawn again with a longer hold. INPUT (by
# default button1) may hold a modifier too, ctrl+button1, which is let go
# only once the box is gone: the pass that ended it saw the modifier.
e2e_box() {
  local y=$((($2 + $4) / 2)) ms in=${5:-button1}
  e2e_map_second
  for ms in 600 1200 2400; do
    e2e_drive move "$1" "$2" down "$in" after $ms move "$3" "$4" limit 5 wait match "$1" "$y" 565 425 \
      up "$in" differ "$1" "$y" 565 425 shot "$E2E_DIR/shot.rgb" && return 0
  done
  e2e_fail "no selection box from ($1, $2) to ($3, $4)"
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

# The level files as F3 lists them: in the order of the folder listing.
e2e_level_files() { ls -f | grep '\.lev$' | grep -v '^\.'; }
# Loads NAME (in the working folder) from the F3 list and waits for the map.
# An autosave written between the listing here and the editor's own would
# put NAME elsewhere in the list: the list is then left and opened again.
e2e_load() {
  local try before index
  for try in 1 2 3; do
    before=$(e2e_level_files)
    e2e_key_for_text F3 200 100 40 "the load list"
    if [ "$before" = "$(e2e_level_files)" ]; then
      index=$(echo "$before" | grep -nx "$1" | cut -d: -f1)
      [ -n "$index" ] || e2e_fail "$1 is not in the folder listing"
      e2e_repeat $((index - 1)) e2e_key Down
      e2e_key Return
      e2e_wait_map "loading $1"
      return 0
    fi
    e2e_tap Escape map
  done
  e2e_fail "the folder listing kept changing while loading $1"
}

# The notice "editor-autosave.lev holds ..." (73 characters) at the bottom
# left, in the first picture of the map after start-up: it shows for ten
# seconds from then.
e2e_notice_at_start() { e2e_lit 10 468 584 8; }

# Something drawn around (X, Y) of the map, and nothing: as driver conditions.
e2e_spot() { echo "map lit $(($1 - 3)) $(($2 - 3)) 6 6"; }
e2e_no_spot() { echo "map dark $(($1 - 3)) $(($2 - 3)) 6 6"; }

# Right button at (X, Y) in mode 1, then the pointer away from it, so that
# what stands there is the unit and not the ghost at the pointer. Under the
# ghost a placement may show no more than a dot on the minimap, so a press
# that showed nothing is pressed again only when no unit stands there.
e2e_place() {
  local try
  for try in 1 2 3; do
    e2e_click 3 "$1" "$2"
    e2e_move 320 60
    e2e_drive limit 5 wait $(e2e_spot "$1" "$2") shot "$E2E_DIR/shot.rgb" && return 0
  done
  e2e_fail "no unit placed at ($1, $2)"
}

# The title: "Level Editor" at (490, 10), with the "*" of a changed level in
# its 14th cell or without it: as driver conditions.
E2E_TITLE_MARKED="lit 594 10 8 8"
E2E_TITLE_PLAIN="dark 594 10 8 8 lit 490 10 96 8"

# e2e_liberator TEAM X Y: the three lines of a Liberator (type 2, 250 m) of
# TEAM at world (X, Y) in a level file, its waypoints at its place.
e2e_liberator() {
  printf 'Liberator\r\n%s,250,1000,2000,2,0,0,25,50,0,50,25,0,0,-1,0,%s,%s,0,0\r\n' "$1" "$2" "$3"
  printf -- '-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,3,-1,-1\r\n' "$2" "$3" "$2" "$3" "$2" "$3" "$2" "$3" "$2" "$3"
}
