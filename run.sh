#!/usr/bin/env bash
# Installs what is missing, builds the editor and levtool, and starts the
# editor in levels/, where level files and screenshots go.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh build
tools/configure.sh default
cmake --build build -j"$(nproc)" --target leveleditor levtool pictures
mkdir -p levels
cp build/bin/pictures.dat levels/pictures.dat
if [ -z "${DISPLAY:-}" ]; then
  cat <<'MSG'
No display: the editor needs a graphical session (DISPLAY is not set).
To run it on a machine without one, start a virtual display and look at it with VNC:
  apt-get install xvfb x11vnc
  Xvfb :1 -screen 0 640x480x24 &
  x11vnc -display :1 -forever &      # then connect a VNC viewer to port 5900
  DISPLAY=:1 ./run.sh
MSG
  exit 1
fi
cd levels
exec ../build/bin/leveleditor
