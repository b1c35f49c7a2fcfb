#!/usr/bin/env bash
# Builds the Debian package of the editor and levtool in build-package/,
# without the tests: installs what is missing, builds, and runs cpack.
# Install it with
#   sudo apt-get install ./build-package/leveleditor_*.deb
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/install-deps.sh package
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# Debian's build flags: the hardening every package of the distribution is
# built with (stack protector, fortified calls, read-only relocations bound
# at start), and paths in the debugging data relative to the source.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build build-package -j"$(nproc)"
cd build-package
cpack -G DEB
