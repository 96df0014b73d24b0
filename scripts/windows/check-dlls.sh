#!/usr/bin/env bash
# Checks the Windows deliverables as the simulator and a user's machine see them:
#   check-dlls.sh OBJDUMP DLL...
# Each DLL must be PE32 for i386, import only system DLLs and the host's zentrel_host.dll (no
# C++ runtime DLLs: the runtime is linked in), and export undecorated C names only: Zentrel.dll
# InitModule, ExitModule and other plug-in callbacks (and the stand-in host's diagnostics hook),
# Tarnhold.dll exactly its three factories and its vessel-deletion export.
set -euo pipefail
objdump=$1
shift
allowed_imports="kernel32.dll msvcrt.dll user32.dll advapi32.dll zentrel_host.dll"
callbacks="InitModule ExitModule opcOpenRenderViewport opcCloseRenderViewport opcFocusChanged
opcTimeAccChanged opcPreStep opcPostStep opcPause opcDeleteVessel ModuleDate"
factories="otpcCreateBaseController otpcCreateGroundController otpcCreatePlanetController
otpcDeleteVessel"
failed=0
fail() {
  echo "FAIL $1: $2" >&2
  failed=1
  this_failed=1
}

for dll in "$@"; do
  this_failed=0
  if [ ! -f "$dll" ]; then
    fail "$dll" "missing"
    continue
  fi
  dump=$("$objdump" -p "$dll")
  grep -q "file format pei-i386" <<< "$dump" || fail "$dll" "not a PE32 i386 image"
  while read -r import; do
    lower=$(tr '[:upper:]' '[:lower:]' <<< "$import")
    case " $allowed_imports " in
      *" $lower "*) ;;
      *) fail "$dll" "imports $import" ;;
    esac
  done < <(sed -n 's/^\s*DLL Name: //p' <<< "$dump")
  # Export names: the lines of the name table after "[Ordinal/Name Pointer] Table".
  exports=$(awk '/\[Ordinal\/Name Pointer\] Table/ {on = 1; next}
                 on && /^[ \t]*\[ *[0-9]+\] / {print $NF; next}
                 on && NF == 0 {on = 0}' <<< "$dump" | sort)
  if grep -q '[@]' <<< "$exports"; then
    fail "$dll" "decorated exports: $(grep '[@]' <<< "$exports" | tr '\n' ' ')"
  fi
  if grep -q '^_Z' <<< "$exports"; then
    fail "$dll" "exports C++ names: $(grep '^_Z' <<< "$exports" | head -5 | tr '\n' ' ')"
  fi
  case "$(basename "$dll")" in
    Zentrel.dll)
      # Callbacks are optional (the single-module build has no opcPostStep); nothing else.
      for name in InitModule ExitModule; do
        grep -qx "$name" <<< "$exports" || fail "$dll" "does not export $name"
      done
      for name in $exports; do
        case " $(tr '\n' ' ' <<< "$callbacks") zentrelSetDiagnostics " in
          *" $name "*) ;;
          *) fail "$dll" "exports $name, which is no plug-in callback" ;;
        esac
      done
      ;;
    Tarnhold.dll)
      [ "$exports" = "$(tr ' ' '\n' <<< "$factories" | sort)" ] ||
        fail "$dll" "exports $(tr '\n' ' ' <<< "$exports"), wanted exactly $(tr '\n' ' ' <<< "$factories")"
      ;;
  esac
  [ $this_failed -ne 0 ] || echo "ok   $dll: imports $(sed -n 's/^\s*DLL Name: //p' <<< "$dump" | tr '\n' ' ')"
done
exit $failed
