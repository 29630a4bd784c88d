#!/usr/bin/env bash
# start: a fresh wine prefix with a persistent server; stop: end the server.
set -u
action=$1 prefix=$2 wine=$3 server=$4
export WINEPREFIX=$prefix WINEDEBUG=-all
if [ "$action" = start ]; then
  "$server" -k 2>/dev/null
  rm -rf "$prefix"
  mkdir -p "$prefix"
  "$server" -p </dev/null >/dev/null 2>&1
  # The first program run makes the prefix.
  "$wine" cmd /c exit 0 </dev/null >/dev/null 2>&1
  exit 0
fi
"$server" -k 2>/dev/null
exit 0
