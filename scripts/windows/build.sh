#!/usr/bin/env bash
# Builds the Windows deliverables with MinGW-w64 for 32-bit x86:
#   scripts/windows/build.sh [BUILD_DIR]          (default: build-win)
# Zentrel.dll (both variants), Tarnhold.dll, zentrel_host.dll and zentrel-sim.exe, laid out in
# BUILD_DIR/root (Modules/Plugin/Zentrel.dll, Modules/Tarnhold.dll), BUILD_DIR/root-single and
# BUILD_DIR/bin, and the test programs for Wine. Installs the cross compiler first when run as
# root and it is missing. ZENTREL_WINDOWS_CMAKE_FLAGS adds configure options
# (-DZENTREL_TESTS=OFF builds the deliverables only).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-win}
jobs=${JOBS:-$(nproc)}

packages=(g++-mingw-w64-i686 googletest cmake ninja-build)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2> /dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "build.sh: missing packages (run as root to install): ${missing[*]}" >&2
    exit 1
  fi
  apt-get -o DPkg::Lock::Timeout=900 update -qq
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq "${missing[@]}"
fi

# The toolchain is fixed when the build directory is made.
toolchain=()
[ -f "$build/CMakeCache.txt" ] || toolchain=(-G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake)
# shellcheck disable=SC2086
cmake -S . -B "$build" "${toolchain[@]}" ${ZENTREL_WINDOWS_CMAKE_FLAGS:-}
cmake --build "$build" -j "$jobs"
