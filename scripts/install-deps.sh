#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when run as root and missing.
set -euo pipefail
packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev libtomlplusplus-dev
          libcli11-dev nlohmann-json3-dev libpng-dev libfreetype-dev libncurses-dev fonts-dejavu-core
          tmux pkg-config)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "missing packages (run as root to install): ${missing[*]}" >&2
  fi
fi
