#!/usr/bin/env bash
# The Debian package of this build: made with cpack, listed, unpacked into a
# temporary root (never installed), and its programs run from there: levtool,
# the launcher's options, the folder it makes and the archive it links, the
# manual pages, the software centre's entry, levtool's bash completion in an
# interactive bash. lintian, when present, must report no error.
# Usage: test_package.sh BUILD_DIR
set -euo pipefail
BUILD=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "test_package: $*" >&2
  exit 1
}

cd "$BUILD"
cpack -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
debs=("$tmp"/out/leveleditor_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "cpack made no leveleditor_*.deb"

dpkg-deb -c "$deb" >"$tmp/contents"
for path in usr/bin/leveleditor usr/bin/levtool usr/lib/leveleditor/leveleditor usr/lib/leveleditor/levtool-draw.so \
  usr/share/leveleditor/pictures.dat usr/share/man/man6/leveleditor.6.gz usr/share/man/man1/levtool.1.gz \
  usr/share/applications/leveleditor.desktop usr/share/icons/hicolor/48x48/apps/leveleditor.png \
  usr/share/metainfo/org.example.leveleditor.metainfo.xml usr/share/doc/leveleditor/examples/castle.lev \
  usr/share/bash-completion/completions/levtool usr/share/doc/leveleditor/copyright \
  usr/share/doc/leveleditor/README.md usr/share/doc/leveleditor/examples/example.lev; do
  grep -q " \./$path\$" "$tmp/contents" || fail "the package lacks /$path"
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in liballegro4 libpng libasound2; do
  [[ $depends == *$lib* ]] || fail "the package does not depend on $lib: $depends"
done

root=$tmp/root
dpkg -x "$deb" "$root"
version=$(dpkg-deb -f "$deb" Version)

out=$("$root/usr/bin/levtool" --version)
[ "$out" = "levtool $version" ] || fail "levtool --version says '$out'"
"$root/usr/bin/levtool" check "$root/usr/share/doc/leveleditor/examples/example.lev" >"$tmp/check" 2>&1 ||
  fail "levtool check of the example level: $(cat "$tmp/check")"
[ ! -s "$tmp/check" ] || fail "levtool check of the example level reports: $(cat "$tmp/check")"
printf 'not a level\n' >"$tmp/broken.lev"
status=0
"$root/usr/bin/levtool" check "$tmp/broken.lev" >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "levtool check of a broken level ended with $status, not 2"
# levtool itself needs no Allegro; its drawing module, installed beside the
# editor, draws with the installed archive.
! readelf -d "$root/usr/bin/levtool" | grep -Eq 'NEEDED.*(liballeg|libX11)' ||
  fail "levtool needs a graphics library: $(readelf -d "$root/usr/bin/levtool" | grep NEEDED)"
"$root/usr/bin/levtool" render "$root/usr/share/doc/leveleditor/examples/castle.lev" -o "$tmp/castle.png" \
  >"$tmp/render" 2>&1 || fail "levtool render of the example castle: $(cat "$tmp/render")"
[ "$(head -c 8 "$tmp/castle.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] ||
  fail "levtool render wrote no PNG picture"

# The Python module, where Debian's python3 looks, imported from the
# unpacked root: it reads and checks the installed example, and needs no
# graphics library (nor libpython, which the interpreter brings, so the
# package names python3 itself).
modules=("$root"/usr/lib/python3/dist-packages/leveleditor.cpython-*.so)
[ -f "${modules[0]}" ] || fail "the package holds no Python module in /usr/lib/python3/dist-packages"
[[ $depends == *"python3 ("* ]] || fail "the package does not depend on python3: $depends"
! readelf -d "${modules[0]}" | grep -Eq 'NEEDED.*(liballeg|libX11|libpython)' ||
  fail "the Python module needs: $(readelf -d "${modules[0]}" | grep NEEDED)"
out=$(PYTHONPATH="$root/usr/lib/python3/dist-packages" /usr/bin/python3 -c '
import sys, leveleditor
lv = leveleditor.Level.load(sys.argv[1])
print(sum(o is not None for o in lv.objects), len(lv.check()))' "$root/usr/share/doc/leveleditor/examples/example.lev" 2>&1) ||
  fail "python3 cannot use the installed module: $out"
[ "$out" = "6 0" ] || fail "the installed module read the example as: $out"

out=$("$root/usr/bin/leveleditor" --version)
[ "$out" = "leveleditor $version" ] || fail "leveleditor --version says '$out'"
"$root/usr/bin/leveleditor" --help | grep -q -- "--folder" || fail "leveleditor --help names no --folder"
status=0
"$root/usr/bin/leveleditor" --no-such-option 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "an unknown option ended the launcher with $status, not 2"

# Without a display the editor cannot start; the launcher has made the
# folder and linked the archive by then.
status=0
env -u DISPLAY XDG_DATA_HOME="$tmp/data" "$root/usr/bin/leveleditor" >"$tmp/editor.log" 2>&1 || status=$?
[ "$status" = 1 ] || fail "the editor without a display ended with $status: $(cat "$tmp/editor.log")"
[ "$(readlink "$tmp/data/leveleditor/pictures.dat")" = "$root/usr/share/leveleditor/pictures.dat" ] ||
  fail "the levels folder holds no link to the installed pictures.dat"
mkdir "$tmp/mine"
echo "my own archive" >"$tmp/mine/pictures.dat"
env -u DISPLAY HOME="$tmp/home" XDG_DATA_HOME= "$root/usr/bin/leveleditor" --folder "$tmp/mine" >/dev/null 2>&1 || true
[ "$(cat "$tmp/mine/pictures.dat")" = "my own archive" ] || fail "the launcher replaced the folder's own pictures.dat"
[ ! -e "$tmp/home/.local/share/leveleditor" ] || fail "--folder still made the default folder"
env -u DISPLAY HOME="$tmp/home" XDG_DATA_HOME= "$root/usr/bin/leveleditor" >/dev/null 2>&1 || true
[ -L "$tmp/home/.local/share/leveleditor/pictures.dat" ] || fail "without XDG_DATA_HOME the folder is not ~/.local/share/leveleditor"

# Each page's title line names its date and version.
for page in man6/leveleditor.6.gz man1/levtool.1.gz; do
  zcat "$root/usr/share/man/$page" | head -n 1 | grep -Eq '^\.TH [A-Z]+ [16] "[0-9]{4}-[0-9]{2}-[0-9]{2}" "[a-z]+ [0-9.]+"' ||
    fail "$page: no date and version in its title line: $(zcat "$root/usr/share/man/$page" | head -n 1)"
done

if command -v man >/dev/null; then
  for page in man6/leveleditor.6.gz man1/levtool.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
  done
fi

# The software centre's entry: valid AppStream with nothing to remark, even
# pedantically, naming the menu entry the package installs.
command -v appstreamcli >/dev/null || fail "no appstreamcli (tools/install-deps.sh test installs appstream)"
metainfo=$root/usr/share/metainfo/org.example.leveleditor.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" >"$tmp/appstream" 2>&1 ||
  fail "appstreamcli validate: $(cat "$tmp/appstream")"
! grep -Eq '^[EWIP]: ' "$tmp/appstream" || fail "appstreamcli validate remarks: $(cat "$tmp/appstream")"
grep -q "<launchable type=\"desktop-id\">leveleditor.desktop</launchable>" "$metainfo" ||
  fail "the metainfo names no leveleditor.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo names no release $version"

# levtool's completion typed into a new user's interactive bash under tmux,
# found where bash-completion looks for an installed package's completions.
for tool in tmux; do
  command -v $tool >/dev/null || fail "no $tool to type into bash (tools/install-deps.sh test installs it)"
done
[ -f /usr/share/bash-completion/bash_completion ] ||
  fail "no bash-completion (tools/install-deps.sh test installs it)"
mkdir "$tmp/user"
cp /etc/skel/.bashrc "$tmp/user/"
sock=$tmp/tmux.sock
trap 'tmux -S "$sock" kill-server 2>/dev/null; rm -rf "$tmp"' EXIT
tmux -S "$sock" -f /dev/null new-session -d -x 200 -y 10 env -i HOME="$tmp/user" TERM=xterm \
  PATH="$root/usr/bin:/usr/bin:/bin" XDG_DATA_DIRS="$root/usr/share:/usr/share" bash -i
# The line being typed: the last line of the pane that is not empty.
typed_line() { tmux -S "$sock" capture-pane -p | sed '/^$/d' | tail -n 1; }
# Waits until the line being typed ends with $1; false after ten seconds.
line_ends_with() {
  for _ in $(seq 100); do
    [[ $(typed_line) == *"$1" ]] && return 0
    sleep 0.1
  done
  return 1
}
tmux -S "$sock" send-keys -l 'echo "the shell rea""dy"'
tmux -S "$sock" send-keys Enter
for _ in $(seq 100); do
  tmux -S "$sock" capture-pane -p | grep -qx "the shell ready" && break
  sleep 0.1
done
while IFS='|' read -r typed completed; do
  tmux -S "$sock" send-keys -l "$typed"
  tmux -S "$sock" send-keys Tab
  line_ends_with "$completed" || fail "bash completed '$typed' to '$(typed_line)', not '$completed'"
  tmux -S "$sock" send-keys C-u
done <<'CASES'
levtool ren|levtool render
levtool check --rule=trigger-u|levtool check --rule=trigger-unit
levtool check --no-rule=object-h|levtool check --no-rule=object-hp
levtool check --rule trigger-effect-g|levtool check --rule trigger-effect-gap
levtool check --form|levtool check --format
levtool info --format=j|levtool info --format=json
levtool diff --g|levtool diff --git
CASES

if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" >"$tmp/lintian" 2>&1 || { cat "$tmp/lintian" >&2; fail "lintian reports errors"; }
fi
echo "test_package: $(basename "$deb") holds $(wc -l <"$tmp/contents") entries; its programs run from the unpacked root"
