#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when run as root and missing.
# `install-deps.sh orbiter` installs instead what the simulator's Linux build needs to run with
# no screen (../shared/orbiter-linux/README.md), its SDK's headers to compile (GLFW's), the
# screen's pictures (ImageMagick's import) and a pilot's keyboard (xdotool, xmodmap).
set -euo pipefail
packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev libtomlplusplus-dev
          libcli11-dev nlohmann-json3-dev libpng-dev libfreetype-dev libncurses-dev fonts-dejavu-core
          tmux pkg-config libboost-dev chromium libsndfile1-dev flite1-dev librubberband-dev
          libsamplerate0-dev libpocketsphinx-dev libsphinxbase-dev pocketsphinx-en-us
          time curl)
if [ "${1:-}" = "orbiter" ]; then
  packages=(xvfb libglfw3 libglfw3-dev libgl1 libgl1-mesa-dri libglx-mesa0 libopenal1 libsndfile1
            libfreetype6 libfontconfig1 libpng16-16 xz-utils imagemagick xdotool x11-xserver-utils)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    # Another install may be running (a second build on the same machine): wait for its lock
    # instead of failing.
    apt_wait=(-o DPkg::Lock::Timeout=900)
    apt-get "${apt_wait[@]}" update -qq
    DEBIAN_FRONTEND=noninteractive apt-get "${apt_wait[@]}" install -y -qq "${missing[@]}"
  else
    echo "missing packages (run as root to install): ${missing[*]}" >&2
  fi
fi
