#!/usr/bin/env bash
# The per-pass cost of both plugins in each steady state of a session: plays
# sim/bench/steady-states.scn in the stand-in game and prints, per module and
# state, the natives per pass (min, median, max) with the HASH_STRING calls
# among them, the allocations the plugin's code makes on its script thread,
# and the plugin's own time per pass.
#
#   bash scripts/bench.sh [--natives] [--objects] [--build DIR] [--scenario FILE] [--seed N]
#
#   --natives   also the natives of an average pass, by name
#   --objects   also by the plugin object that made them, read from each
#               call's stack in the unoptimised test build (build/linux),
#               where every function keeps its frame
#   --build DIR everything from the binaries of that build tree; by default
#               the table comes from an optimised build without sanitizers
#               in build/bench, so that the times mean something
set -euo pipefail
cd "$(dirname "$0")/.."

build=""
scenario=sim/bench/steady-states.scn
flags=(--bench)
objects=0
seed=()
while [ $# -gt 0 ]; do
  case "$1" in
    --natives) flags+=(--bench-natives) ;;
    --objects) objects=1 ;;
    --build) build="$2"; shift ;;
    --scenario) scenario="$2"; shift ;;
    --seed) seed=(--seed "$2"); shift ;;
    *) sed -n '2,17s/^# \{0,1\}//p' "$0"; exit 2 ;;
  esac
  shift
done

out=$(mktemp)
trap 'rm -f "$out"' EXIT
# Runs the scenario with the given build and flags; prints from `from` on.
run() {
  local dir="$1" from="$2"
  shift 2
  if ! "$dir/varnet-sim" --scenario "$scenario" "${seed[@]}" "$@" >"$out"; then
    cat "$out"
    echo "the benchmark's scenario did not hold" >&2
    exit 1
  fi
  sed -n "/^$from/,\$p" "$out"
}

if [ -n "$build" ]; then
  [ "$objects" = 1 ] && flags+=(--bench-objects)
  run "$build" "== cost per pass ==" "${flags[@]}"
  exit 0
fi

bash scripts/setup.sh
# Optimised, with debug information and without sibling calls.
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNET_SANITIZE=OFF -DVARNET_TESTS=OFF \
  -DCMAKE_CXX_FLAGS=-fno-optimize-sibling-calls >/dev/null
cmake --build build/bench --target varnet-sim Varnet ExtraWork >/dev/null
run build/bench "== cost per pass ==" "${flags[@]}"
if [ "$objects" = 1 ]; then
  cmake --preset linux >/dev/null
  cmake --build --preset linux --target varnet-sim Varnet ExtraWork >/dev/null
  run build/linux "== natives of an average pass by object ==" --bench-objects
fi
