#!/usr/bin/env bash
# The compile check against the simulator's official SDK:
#   scripts/orbiter/sdk-check.sh [BUILD_DIR]        (default: build-sdk-check)
# Compiles every source file of the modules (display module, controller module, single-module
# build, the shared library and the platform layer) for Windows with the MinGW i686 compiler of
# the Windows stage, against the official SDK's headers in place of host/ (ORBITER_SDK, see
# cmake/OrbiterSdk.cmake). The SDK folder has headers and no import libraries, so nothing is
# linked. The SDK is $ORBITER_OFFICIAL_SDK (default: the shared folder's orbiter-sdk/). Installs
# the cross compiler first when run as root and it is missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-sdk-check}
jobs=${JOBS:-$(nproc)}
sdk=${ORBITER_OFFICIAL_SDK:-$(bash scripts/orbiter/shared.sh)/orbiter-sdk}
if [ ! -f "$sdk/include/OrbiterAPI.h" ]; then
  echo "sdk-check: no official SDK headers in $sdk/include (set ORBITER_OFFICIAL_SDK)" >&2
  exit 1
fi
if ! dpkg-query -W -f='${Status}' g++-mingw-w64-i686 2> /dev/null | grep -q "install ok installed"; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "sdk-check: g++-mingw-w64-i686 is missing (run as root to install)" >&2
    exit 1
  fi
  apt-get -o DPkg::Lock::Timeout=900 update -qq
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq g++-mingw-w64-i686
fi
# The SDK and the toolchain are fixed when the build directory is made. No optimisation: the
# check is about what compiles, and it is most of the cost.
configure=()
[ -f "$build/CMakeCache.txt" ] ||
  configure=(-G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake -DORBITER_SDK="$sdk"
             -DCMAKE_BUILD_TYPE=None)
cmake -S . -B "$build" "${configure[@]}" > /dev/null
cmake --build "$build" -j "$jobs"
echo "sdk-check: $(find "$build" -name '*.obj' | wc -l) module source files compile against $sdk/include"
