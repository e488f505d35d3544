#!/usr/bin/env bash
# Installs the Debian packages the project needs (skipping those already installed),
# then configures and builds with the given CMake preset (default: "default").
# "package" builds the release tree build-package/ and makes the Debian package there
# (build-package/orvanta_*.deb), which `apt install ./build-package/*.deb` installs.
# ORV_WERROR=ON in the environment turns compiler warnings into errors (CI does this).
set -euo pipefail
preset=${1:-default}
cd "$(dirname "$0")/.."

packages=(
    build-essential cmake ninja-build pkg-config ccache
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libsqlite3-dev sqlite3
    libgmime-3.0-dev libpff-dev pff-tools libcurl4-openssl-dev
    fonts-liberation fonts-dejavu-core
    xvfb xauth
    librsvg2-bin
)
[ "$preset" = fuzz ] && packages+=(clang libclang-rt-14-dev)
# What makes and checks the .deb (the package stage of scripts/test.sh uses them too).
[ "$preset" = default ] || [ "$preset" = package ] \
    && packages+=(dpkg-dev file desktop-file-utils appstream groff-base)
scripts/ensure-packages.sh "${packages[@]}"

# Given on every run, so that a CI run in a developer's tree does not leave -Werror behind.
cmake --preset "$preset" -DORV_WERROR="${ORV_WERROR:-OFF}" >/dev/null
cmake --build --preset "$preset"
if [ "$preset" = package ]; then
    rm -f build-package/*.deb
    cpack --preset package >/dev/null
    ls build-package/*.deb
fi
