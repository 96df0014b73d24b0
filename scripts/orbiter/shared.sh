#!/usr/bin/env bash
# Prints the folder of the shared simulator files (orbiter-linux/, orbiter-sdk/): $ZENTREL_SHARED,
# else ../shared beside the repository, else /work/shared. Fails when none exists.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
for candidate in "${ZENTREL_SHARED:-}" "$here/../shared" /work/shared; do
  if [ -n "$candidate" ] && [ -d "$candidate/orbiter-linux" ]; then
    (cd "$candidate" && pwd)
    exit 0
  fi
done
echo "no shared simulator folder (orbiter-linux/): set ZENTREL_SHARED" >&2
exit 1
