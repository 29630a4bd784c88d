#!/usr/bin/env bash
# Every declared native carries the name and hash of a reference list: the
# natives the plugins' design names, and those they call beyond it.
# Usage: check-natives.sh DIR LIST...
set -euo pipefail
dir=$1
shift
lists=("$@")
status=0
while read -r name hash; do
  want=$(awk -F'\t' -v n="$name" '$1 == n { print $2; exit }' "${lists[@]}")
  if [ -z "$want" ]; then
    echo "not in the reference lists: $name"; status=1
  elif [ "${want,,}" != "${hash,,}" ]; then
    echo "$name: declared $hash, reference $want"; status=1
  fi
done < <(grep -ho 'VARNET_NATIVE([A-Z0-9_]*, 0x[0-9A-Fa-f]*' "$dir"/*.inc | sed 's/VARNET_NATIVE(\([A-Z0-9_]*\), \(0x[0-9A-Fa-f]*\)/\1 \2/')
dups=$(grep -ho 'VARNET_NATIVE([A-Z0-9_]*,' "$dir"/*.inc | sort | uniq -d)
[ -n "$dups" ] && { echo "declared twice: $dups"; status=1; }
[ $status -eq 0 ] && echo "natives checked: $(grep -ho 'VARNET_NATIVE(' "$dir"/*.inc | wc -l)"
exit $status
