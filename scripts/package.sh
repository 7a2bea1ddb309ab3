#!/usr/bin/env bash
# Builds the Debian package build-package/tessarin_<version>_amd64.deb and checks
# it with lintian. Only what the package installs is built (no tests, no
# benchmarks), with Debian's hardening flags as dpkg-buildflags gives them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DTESSARIN_BENCH=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" > /dev/null
cmake --build build-package --target tessarin-installed -j "$(nproc)"

rm -f build-package/tessarin_*.deb
(cd build-package && cpack -G DEB > /dev/null)
deb=$(echo build-package/tessarin_*_amd64.deb)
[ -f "$deb" ] || { echo "package.sh: cpack made no package" >&2; exit 1; }

# Errors fail the script; the warnings that remain are explained in the README.
lintian --fail-on error --info "$deb"
echo "Package: $deb"
