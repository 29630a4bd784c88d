#!/usr/bin/env bash
# The Windows plugins import only the hook's functions, by their decorated
# names, and otherwise nothing but system DLLs.
set -euo pipefail
objdump=$1 dir=$2
hook_all='?keyboardHandlerRegister@@YAXP6AXKGEHHHH@Z@Z
?keyboardHandlerUnregister@@YAXP6AXKGEHHHH@Z@Z
?nativeCall@@YAPEA_KXZ
?nativeInit@@YAX_K@Z
?nativePush64@@YAX_K@Z
?scriptRegister@@YAXPEAUHINSTANCE__@@P6AXXZ@Z
?scriptUnregister@@YAXPEAUHINSTANCE__@@@Z
?scriptWait@@YAXK@Z'
system_dlls='^(KERNEL32|msvcrt|USER32|ADVAPI32|ucrtbase|api-ms-win-[a-z0-9-]+)\.dll$'
status=0
check() {
  local file=$1 expected=$2
  [ -f "$file" ] || return 0
  local dump
  dump=$("$objdump" -p "$file")
  # Names imported from ScriptHookRDR2.dll: the block after its "DLL Name" line.
  local got
  got=$(printf '%s\n' "$dump" | awk '
    /DLL Name:/ { dll = $3; next }
    /^[ \t]*$/ { dll = "" }
    dll == "ScriptHookRDR2.dll" && NF >= 3 && $1 ~ /^[0-9a-f]+$/ { print $3 }
  ' | sort)
  if [ "$got" != "$(printf '%s\n' "$expected" | sort)" ]; then
    echo "$file imports from ScriptHookRDR2.dll:"; printf '%s\n' "$got"
    echo "expected:"; printf '%s\n' "$expected"
    status=1
  fi
  local dlls
  dlls=$(printf '%s\n' "$dump" | awk '/DLL Name:/ { print $3 }')
  while read -r dll; do
    [ "$dll" = ScriptHookRDR2.dll ] && continue
    if ! [[ "$dll" =~ $system_dlls ]]; then
      echo "$file needs a DLL that is not a system DLL: $dll"; status=1
    fi
  done <<<"$dlls"
  echo "$file: imports checked"
}
check "$dir/Varnet.asi" "$hook_all"
check "$dir/ExtraWork.asi" "$(printf '%s\n' "$hook_all" | grep -v keyboardHandler)"
exit $status
