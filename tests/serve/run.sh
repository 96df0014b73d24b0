#!/usr/bin/env bash
# The browser tests: tests/serve/run.sh ZENTREL_SIM BUILD_DIR. With a script and its arguments
# after them (screenshot.mjs FILE, memory.mjs) runs that instead of the tests. Installs
# puppeteer-core (from the committed lock file, no browser download) into BUILD_DIR/serve-node
# when it is missing or the lock changed, finds Debian's Chromium, and runs cockpit.test.mjs with
# node's test runner (ZENTREL_TEST_PATTERN=words: only the tests whose names match).
set -euo pipefail
sim=$1
build=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
modules=$build/serve-node
chromium=${CHROMIUM:-$(command -v chromium || true)}
if [ -z "$chromium" ]; then
  echo "tests/serve: Debian's chromium is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
if [ ! -f "$modules/node_modules/puppeteer-core/package.json" ] ||
   ! cmp -s "$here/package-lock.json" "$modules/package-lock.json"; then
  mkdir -p "$modules"
  cp "$here/package.json" "$here/package-lock.json" "$modules/"
  (cd "$modules" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
export ZENTREL_SIM=$sim ZENTREL_ROOT=$build/root ZENTREL_OUT=$build/serve CHROMIUM=$chromium
export NODE_PATH=$modules/node_modules
export ZENTREL_SAY_WAV=$(dirname "$sim")/serve_say_wav
# ESM resolves packages from the script's folder upwards only: run a copy beside the modules.
cp "$here/cockpit.test.mjs" "$here/screenshot.mjs" "$here/memory.mjs" "$modules/"
if [ $# -gt 0 ]; then
  script=$1
  shift
  exec node "$modules/$(basename "$script")" "$@"
fi
cd "$modules"
exec node --test --test-reporter=spec ${ZENTREL_TEST_PATTERN:+--test-name-pattern="$ZENTREL_TEST_PATTERN"} cockpit.test.mjs
