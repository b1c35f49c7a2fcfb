#!/bin/sh
# The installed leveleditor command: starts the editor in the user's levels
# folder, where it reads pictures.dat and writes its levels, screenshots and
# autosave. The folder is made when missing, and the installed picture
# archive is linked into it when it holds none.
set -eu

version="@PROJECT_VERSION@"
# The editor program and the picture archive lie where the installation put
# them beside this command, whatever the prefix.
prefix=$(dirname -- "$(dirname -- "$(readlink -f -- "$0")")")
program=$prefix/lib/leveleditor/leveleditor
pictures=$prefix/share/leveleditor/pictures.dat

usage() {
  cat <<USAGE
Usage: leveleditor [--folder DIR]
Starts the level editor in DIR, by default \${XDG_DATA_HOME:-~/.local/share}/leveleditor:
the folder is made when missing and given the installed pictures.dat when it
has none. Levels (NAME.lev), scrnshot.bmp and the autosave are written there.

  -f, --folder DIR   work in DIR instead
  -h, --help         show this and exit
  -V, --version      show the version and exit

The keys are listed by F1 in the editor and in leveleditor(6).
USAGE
}

folder=""
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) usage; exit 0 ;;
    -V | --version) echo "leveleditor $version"; exit 0 ;;
    -f | --folder)
      [ $# -ge 2 ] || { echo "leveleditor: $1 needs a folder (leveleditor --help)" >&2; exit 2; }
      folder=$2
      shift 2
      ;;
    --folder=*) folder=${1#--folder=}; shift ;;
    *) echo "leveleditor: unknown argument '$1' (leveleditor --help)" >&2; exit 2 ;;
  esac
done

if [ -z "$folder" ]; then
  data=${XDG_DATA_HOME:-}
  if [ -z "$data" ]; then
    [ -n "${HOME:-}" ] || { echo "leveleditor: neither XDG_DATA_HOME nor HOME is set; name a folder with --folder" >&2; exit 1; }
    data=$HOME/.local/share
  fi
  folder=$data/leveleditor
fi

mkdir -p -- "$folder" || { echo "leveleditor: cannot make the folder $folder" >&2; exit 1; }
# A pictures.dat of the user's own (a file or a link) is left as it is.
if [ ! -e "$folder/pictures.dat" ] && [ ! -L "$folder/pictures.dat" ]; then
  ln -s -- "$pictures" "$folder/pictures.dat" || { echo "leveleditor: cannot link pictures.dat into $folder" >&2; exit 1; }
fi
cd -- "$folder"
exec "$program"
