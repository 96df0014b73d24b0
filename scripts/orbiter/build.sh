#!/usr/bin/env bash
# The modules for the simulator's Linux build (`make orbiter`):
#   scripts/orbiter/build.sh [BUILD]        (default: build)
#
# 1. unpacks orbiter-linux.tar.xz of the shared folder into BUILD/orbiter/ (again whenever the
#    archive is newer than the copy);
# 2. configures BUILD/orbiter-build/ against its SDK, BUILD/orbiter/Orbiter/Orbitersdk/ (headers
#    and libOrbitersdk.a, linked into the display module as into the simulator's own plug-ins;
#    see cmake/OrbiterSdk.cmake), and builds the display module, the controller module and our
#    test plug-ins into the build's root, BUILD/orbiter-build/root/:
#      Modules/Plugin/libZentrel.so   Modules/libTarnhold.so   Modules/Plugin/libZentrelLoadTest.so
#    (the display module loads "./Modules/lib<NAME>.so" for a configuration's MODULE NAME);
# 3. installs that root into the unpacked copy, BUILD/orbiter/Orbiter/, where the simulator looks
#    for them.
#
# Runs of the simulator take a copy of their own (scripts/orbiter/run.sh). Installs the Debian
# packages the SDK's headers need first (scripts/install-deps.sh orbiter), when run as root.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
jobs=${JOBS:-$(nproc)}
bash scripts/install-deps.sh orbiter
tarball=$(bash scripts/orbiter/shared.sh)/orbiter-linux/orbiter-linux.tar.xz
copy=$build/orbiter
if [ ! -x "$copy/Orbiter/Orbiter" ] || [ "$tarball" -nt "$copy/Orbiter/Orbiter" ]; then
  rm -rf "$copy"
  mkdir -p "$copy"
  tar -xJf "$tarball" -C "$copy"
  touch "$copy/Orbiter/Orbiter"
fi
sdk=$(cd "$copy/Orbiter/Orbitersdk" && pwd)
modules=$build/orbiter-build
configure=()
[ -f "$modules/CMakeCache.txt" ] || configure=(-G Ninja -DORBITER_SDK="$sdk" -DCMAKE_BUILD_TYPE=RelWithDebInfo)
cmake -S . -B "$modules" "${configure[@]}" > /dev/null
# Only what the runs load: the configuration also holds the single-module build, which no run in
# the simulator uses (it is compiled against the official SDK by `make sdk-check`).
cmake --build "$modules" -j "$jobs" --target Zentrel Tarnhold ZentrelDriver ZentrelLoadTest
cp -R "$modules/root/." "$copy/Orbiter/"
echo "orbiter: the modules are in $copy/Orbiter/Modules (built in $modules/root)"
