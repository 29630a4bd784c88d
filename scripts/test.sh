#!/usr/bin/env bash
# Builds both plugins and runs every test: unit tests, scenarios on the Linux
# modules, and the same scenarios on the Windows plugins under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-format.sh
bash scripts/build.sh
# The release package builds and holds what a player installs.
zip=$(bash scripts/release.sh)
listing=$(unzip -l "$zip")
for f in Varnet.asi ExtraWork.asi README.txt Modding.txt Varnet/JobConfigs/Taxi.dat Varnet/JobConfigs/Postman.dat Varnet/Settings.ini Varnet/Lang.dat Varnet/GeneralMeta.dat Varnet/Savegame.dat; do
  grep -q " $f\$" <<<"$listing" || { echo "release package lacks $f"; exit 1; }
done
# The mod authors' guide goes out whole, with Windows line ends.
cmp -s <(unzip -p "$zip" Modding.txt) <(sed 's/$/\r/' docs/Modding.md) ||
  { echo "release package: Modding.txt is not docs/Modding.md with Windows line ends"; exit 1; }
echo "release package checked: $zip"
ctest --preset linux
