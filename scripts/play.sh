#!/usr/bin/env bash
# Plays the plugin in the stand-in game with the shipped data folder and
# prints the log and what the player saw.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh --linux-only
exec ./build/linux/varnet-sim --scenario tests/scenarios/play.scn --stats
