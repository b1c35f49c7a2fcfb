#!/usr/bin/env bash
# Builds the Debian package of the editor and levtool in build-package/,
# without the tests: installs what is missing, builds, and runs cpack.
# Install it with
#   sudo apt-get install ./build-package/leveleditor_*.deb
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/install-deps.sh package
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build-package -j"$(nproc)"
cd build-package
cpack -G DEB
