#!/usr/bin/env bash
# The Windows build imports no way to run commands and needs no DLL beyond
# the system's (Winsock, ws2_32, and the adapters' addresses, iphlpapi,
# for a game at two computers); of advapi32 only the system's random
# bytes (SystemFunction036, RtlGenRandom), libsodium's source of secrets. Skipped (77) when the build or objdump is not there.
# Usage: imports.sh XSIO_EXE
set -u
exe=$1
objdump=x86_64-w64-mingw32-objdump
if [ ! -f "$exe" ] || ! command -v $objdump >/dev/null; then
  echo "skipped: no Windows build at $exe, or no $objdump"
  exit 77
fi
imports=$($objdump -p "$exe") || exit 1
status=0
dlls=$(printf '%s\n' "$imports" | sed -n 's/^[[:space:]]*DLL Name: //p')
printf 'DLLs: %s\n' "$(echo $dlls)"
for dll in $dlls; do
  case "${dll,,}" in
    kernel32.dll | msvcrt.dll | ws2_32.dll | iphlpapi.dll | api-ms-win-crt-*.dll | ucrtbase.dll) ;;
    advapi32.dll)
      # Its functions are listed in the table after its name, up to the next DLL's.
      from_it=$(printf '%s\n' "$imports" | sed -n "/DLL Name: $dll/,/DLL Name:/p" |
        awk 'NF == 3 && $2 ~ /^[0-9]+$/ { print $3 }')
      if [ "$from_it" != SystemFunction036 ]; then
        echo "imports from $dll more than the system's random bytes: $(echo $from_it)"
        status=1
      fi
      ;;
    *) echo "imports a DLL that is not the system's: $dll"; status=1 ;;
  esac
done
# The imported functions: "vma  hint  name" lines of the import tables.
functions=$(printf '%s\n' "$imports" | sed -n '/The Import Tables/,/^The /p' |
  awk 'NF == 3 && $2 ~ /^[0-9]+$/ { print $3 }')
[ -n "$functions" ] || { echo "no imported functions found"; exit 1; }
if printf '%s\n' "$functions" |
  grep -Ei '^_?(w?system|w?popen|CreateProcess[AW]?|ShellExecute(Ex)?[AW]?|w?spawn[a-z]*|w?exec[a-z]*|WinExec)$'; then
  echo "imports a way to run commands (above)"
  status=1
fi
exit $status
