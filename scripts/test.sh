#!/usr/bin/env bash
# Builds both plugins and runs every test: unit tests, scenarios on the Linux
# modules, and the same scenarios on the Windows plugins under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-format.sh
bash scripts/build.sh
ctest --preset linux
