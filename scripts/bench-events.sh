#!/usr/bin/env bash
# Natives per pass of both plugins while another script posts 0, 1, 10 and
# 200 script events in every frame (a benchmark, not a test).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh --linux-only >/dev/null
./build/linux/varnet-sim --scenario tests/benchmarks/event-cost.scn --stats | sed -n '/== natives per pass ==/,/== held at the end ==/p'
