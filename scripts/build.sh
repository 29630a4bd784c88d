#!/usr/bin/env bash
# Builds the Linux modules with the stand-in game and tests, and the Windows
# plugins with the stand-in hook for wine.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset linux >/dev/null
cmake --build --preset linux
if [ "${1:-}" != "--linux-only" ]; then
  cmake --preset windows >/dev/null
  cmake --build --preset windows
  # The Linux test tree picks up the Windows binaries it can now see.
  cmake --preset linux >/dev/null
fi
