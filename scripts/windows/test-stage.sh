#!/usr/bin/env bash
# The Windows test stage: the cross-built host program, host DLL and modules run in a real
# Windows loader (Wine, 32-bit), and must tell the same radio story as the Linux build.
#   scripts/windows/test-stage.sh [--win-build DIR] [--linux-build DIR] [--no-ctest]
#
#  1. MinGW-w64 and Wine with 32-bit support are installed when missing (as root; the first
#     Wine install upgrades many packages and takes a minute or two).
#  2. The Windows build (scripts/windows/build.sh) and the Linux reference build of zentrel-sim.
#  3. A prefix is made under the Windows build directory, and a probe program must print its
#     line: a Wine that cannot run 32-bit programs prints nothing and exits 0, so no step trusts
#     an exit status alone.
#  4. The deliverables' imports and exports are checked.
#  5. Every bundled scenario (scenarios/*.toml, and tests/e2e/scenarios/*.toml when there are
#     any) runs in both builds with the scenario's seed, the demo also with a second seed and
#     with the single-module build of the display module. The transcripts must be equal, apart
#     from the wall time of the final "end" event and line endings, and the Windows one must hold
#     events and end with "end".
#  6. The test suite of the Windows build runs under Wine (ctest).
#
# Every Wine call goes through wine-run.sh: WINEDEBUG=-all and a time limit.
# Exit status: 0 passed, 1 a check failed, 3 the stage cannot run on this machine (Wine or the
# cross compiler could not be installed, or Wine cannot run 32-bit programs): nothing about the
# code was learnt.
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$PWD

win=build-win
linux=build
run_ctest=1
while [ $# -gt 0 ]; do
  case "$1" in
    --win-build) win=$2; shift 2 ;;
    --linux-build) linux=$2; shift 2 ;;
    --no-ctest) run_ctest=0; shift ;;
    *) echo "usage: test-stage.sh [--win-build DIR] [--linux-build DIR] [--no-ctest]" >&2; exit 2 ;;
  esac
done
case "$win" in /*) ;; *) win=$repo/$win ;; esac
case "$linux" in /*) ;; *) linux=$repo/$linux ;; esac
jobs=${JOBS:-$(nproc)}
prefix=$win/wine-prefix
wine_run=("$repo/scripts/windows/wine-run.sh" --prefix "$prefix" --dll-path "$win/bin")
out=$win/wine-stage
timings=()

step() { echo; echo "== $*"; }
timed() {  # timed LABEL COMMAND...: runs it, records its wall time
  local label=$1 start=$SECONDS
  shift
  "$@"
  timings+=("$(printf '%-34s %4d s' "$label" $((SECONDS - start)))")
}
finish() {
  # Only this prefix's server, which this stage started.
  if command -v wineserver > /dev/null && [ -d "$prefix" ]; then
    WINEPREFIX=$prefix timeout 30 wineserver -k > /dev/null 2>&1 || true
  fi
  if [ ${#timings[@]} -gt 0 ]; then
    echo
    echo "== timings"
    printf '   %s\n' "${timings[@]}"
  fi
}
trap finish EXIT
unusable() {
  echo "test-stage: the Windows stage cannot run on this machine: $*" >&2
  exit 3
}

# ---- 1. Wine ----------------------------------------------------------------------------------
install_wine() {
  if command -v wine > /dev/null && dpkg-query -W -f='${Status}' wine32:i386 2> /dev/null |
    grep -q "install ok installed"; then
    echo "wine is installed: $(wine --version 2> /dev/null || echo '?')"
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    unusable "wine and wine32 are missing and installing them needs root"
  fi
  dpkg --add-architecture i386
  timeout 600 apt-get -o DPkg::Lock::Timeout=900 update -qq || unusable "apt-get update failed"
  DEBIAN_FRONTEND=noninteractive timeout 1200 apt-get -o DPkg::Lock::Timeout=900 install -y -qq wine wine32 > "$out-apt.log" 2>&1 ||
    unusable "apt-get install wine wine32 failed (see $out-apt.log)"
  echo "installed $(wine --version)"
}
# The cross compiler, before the build script would try: failing to install it here is the
# machine's problem too.
install_toolchain() {
  local missing=()
  for p in g++-mingw-w64-i686 googletest; do
    dpkg-query -W -f='${Status}' "$p" 2> /dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  [ "$(id -u)" -eq 0 ] || unusable "${missing[*]} missing and installing needs root"
  timeout 600 apt-get -o DPkg::Lock::Timeout=900 update -qq || unusable "apt-get update failed"
  DEBIAN_FRONTEND=noninteractive timeout 1200 apt-get -o DPkg::Lock::Timeout=900 install -y -qq "${missing[@]}" \
    > "$out-apt.log" 2>&1 || unusable "apt-get install ${missing[*]} failed (see $out-apt.log)"
}
mkdir -p "$win"
step "Wine and the cross compiler"
timed "install MinGW" install_toolchain
timed "install Wine" install_wine

# ---- 2. builds --------------------------------------------------------------------------------
step "Windows build ($win)"
timed "Windows build" bash scripts/windows/build.sh "$win"
step "Linux reference build ($linux)"
linux_build() {
  [ -f "$linux/build.ninja" ] || cmake -S . -B "$linux" -G Ninja
  local targets=(zentrel-sim Zentrel Tarnhold)
  cmake --build "$linux" --target help | grep -q '^ZentrelSingle:' && targets+=(ZentrelSingle)
  cmake --build "$linux" -j "$jobs" --target "${targets[@]}"
}
timed "Linux reference build" linux_build

# ---- 3. prefix and probe ------------------------------------------------------------------------
step "Wine prefix and 32-bit probe"
probe() {
  local said
  said=$("${wine_run[@]}" --timeout 300 -- "$win/bin/zentrel_wine_probe.exe" 2>&1 | tr -d '\r') || true
  if [ "$said" != "zentrel wine probe: 32-bit" ]; then
    unusable "the probe printed \"${said}\" instead of \"zentrel wine probe: 32-bit\" (no 32-bit support: install wine32)"
  fi
  echo "$said"
  # Paths reach the Windows program on drive Z:, which a prefix maps to /. Not as /work/...: on
  # Windows a leading '/' starts an option.
  if [ "$(readlink "$prefix/dosdevices/z:")" != "/" ]; then
    unusable "drive Z: of the prefix $prefix is not mapped to /"
  fi
}
winpath() { printf 'Z:%s' "$1"; }
timed "prefix and probe" probe
# One Wine server for the rest of the stage, ended by finish(). Left to itself, Wine starts a
# server for a program and lets it go a few seconds after the last program ends; a program that
# connects just as it goes dies with "wine client error: recvmsg: Connection reset by peer"
# before its first line (seen on a loaded 2-core machine: a test failed that never ran).
WINEPREFIX=$prefix WINEDEBUG=-all wineserver -p ||
  unusable "could not start a Wine server for the prefix $prefix"

# ---- 4. the DLLs ------------------------------------------------------------------------------
step "Imports and exports"
dlls=("$win/root/Modules/Plugin/Zentrel.dll" "$win/root/Modules/Tarnhold.dll")
[ -f "$win/root-single/Modules/Plugin/Zentrel.dll" ] && dlls+=("$win/root-single/Modules/Plugin/Zentrel.dll")
failures=0
bash scripts/windows/check-dlls.sh i686-w64-mingw32-objdump "${dlls[@]}" || failures=$((failures + 1))

# ---- 5. transcripts ---------------------------------------------------------------------------
step "Transcripts, Linux against Windows"
# Drops line endings' carriage returns and the wall time of the final "end" event.
normalise() {
  tr -d '\r' < "$1" | sed -E '$ s/^(\{.*"ev":"end".*),"wall":[-+.0-9eE]+/\1/'
}
compare() {  # compare NAME SCENARIO [SEED [ROOT]]: ROOT is root (default) or root-single
  local name=$1 scenario=$2 seed=${3:-} root=${4:-root} args=()
  [ -n "$seed" ] && args=(--seed "$seed")
  local lin=$out/linux/$name.jsonl w=$out/windows/$name.jsonl
  rm -f "$lin" "$w"
  if ! timeout 300 "$linux/bin/zentrel-sim" run "$scenario" --root "$linux/$root" --transcript "$lin" \
    -q "${args[@]}" > "$out/linux/$name.out" 2>&1; then
    echo "FAIL $name: the Linux run failed: $(tail -3 "$out/linux/$name.out")"
    return 1
  fi
  "${wine_run[@]}" --timeout 600 -- "$win/bin/zentrel-sim.exe" run "$(winpath "$scenario")" \
    --root "$(winpath "$win/$root")" --transcript "$(winpath "$w")" -q "${args[@]}" \
    > "$out/windows/$name.out" 2>&1 || true
  if [ ! -s "$w" ]; then
    echo "FAIL $name: the Windows run wrote no transcript: $(tr -d '\r' < "$out/windows/$name.out" | tail -3)"
    return 1
  fi
  if ! tail -n 1 "$w" | grep -q '"ev":"end"'; then
    echo "FAIL $name: the Windows transcript does not end with an \"end\" event"
    return 1
  fi
  if ! diff <(normalise "$lin") <(normalise "$w") > "$out/$name.diff"; then
    echo "FAIL $name: the transcripts differ ($(grep -c '^[<>]' "$out/$name.diff") lines; $out/$name.diff)"
    head -6 "$out/$name.diff"
    return 1
  fi
  echo "ok   $name: $(wc -l < "$lin") events, equal"
}
transcripts() {
  mkdir -p "$out/linux" "$out/windows"
  shopt -s nullglob
  local scenario name
  for scenario in "$repo"/scenarios/*.toml "$repo"/tests/e2e/scenarios/*.toml; do
    name=$(basename "$scenario" .toml)
    compare "$name" "$scenario" || failures=$((failures + 1))
  done
  compare demo-seed-7 "$repo/scenarios/demo.toml" 7 || failures=$((failures + 1))
  # The single-module build of the display module, in its own root.
  if [ -f "$win/root-single/Modules/Plugin/Zentrel.dll" ] && [ -d "$linux/root-single" ]; then
    compare demo-single-module "$repo/scenarios/demo.toml" "" root-single || failures=$((failures + 1))
  fi
}
timed "transcripts under Wine" transcripts

# ---- 6. the test suite under Wine -------------------------------------------------------------
if [ $run_ctest -eq 1 ]; then
  step "Test suite of the Windows build under Wine"
  suite() {
    ctest --test-dir "$win" -j "$jobs" --timeout 180 --output-on-failure > "$out/ctest.log" 2>&1 ||
      failures=$((failures + 1))
    grep -E "tests passed|tests failed" "$out/ctest.log" || tail -20 "$out/ctest.log"
    sed -n '/The following tests FAILED/,$p' "$out/ctest.log"
  }
  timed "test suite under Wine" suite
fi

step "Result"
if [ $failures -ne 0 ]; then
  echo "Windows stage: $failures check(s) failed"
  exit 1
fi
echo "Windows stage: passed"
