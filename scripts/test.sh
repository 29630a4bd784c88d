#!/usr/bin/env bash
# Builds both plugins and runs every test: unit tests, scenarios on the Linux
# modules, and the same scenarios on the Windows plugins under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-format.sh
bash scripts/build.sh
# The release package builds and holds what a player installs, and nothing
# else: Varnet laid out as in the game's folder, and the add-on in a folder
# of its own with the job configurations only it plays.
zip=$(bash scripts/release.sh)
files=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
expected=$({
  printf '%s\n' Varnet.asi README.txt Modding.txt ExtraWork/ExtraWork.asi
  (cd data && find Varnet ExtraWork -type f)
} | sort)
[ "$files" = "$expected" ] || {
  echo "release package: not the files a player installs (< expected, > packed):"
  diff <(echo "$expected") <(echo "$files") || true
  exit 1
}
for f in Varnet/Settings.ini Varnet/Lang.dat Varnet/GeneralMeta.dat Varnet/Savegame.dat Varnet/TutorialFlags.dat \
  Varnet/JobConfigs/Taxi.dat Varnet/JobConfigs/WagonProtection.dat Varnet/JobConfigs/PestControl.dat \
  ExtraWork/Varnet/JobConfigs/Postman.dat ExtraWork/Varnet/JobConfigs/Dockworker.dat ExtraWork/Varnet/JobConfigs/Ranchhand.dat; do
  grep -qx "$f" <<<"$files" || { echo "release package lacks $f"; exit 1; }
done
for f in Postman Dockworker Ranchhand; do
  ! grep -qx "Varnet/JobConfigs/$f.dat" <<<"$files" ||
    { echo "release package: $f.dat lies in Varnet's folder, not beside the add-on"; exit 1; }
done
# Installed as the read-me says, the two folders make one game folder with
# both plugins and all six job types.
unpacked=$(mktemp -d)
game=$(mktemp -d)
trap 'rm -rf "$unpacked" "$game"' EXIT
unzip -q "$zip" -d "$unpacked"
cp -r "$unpacked/Varnet.asi" "$unpacked/Varnet" "$game/"
cp -r "$unpacked/ExtraWork/." "$game/"
for f in Varnet.asi ExtraWork.asi Varnet/JobConfigs/Taxi.dat Varnet/JobConfigs/WagonProtection.dat \
  Varnet/JobConfigs/PestControl.dat Varnet/JobConfigs/Postman.dat Varnet/JobConfigs/Dockworker.dat \
  Varnet/JobConfigs/Ranchhand.dat; do
  [ -f "$game/$f" ] || { echo "installed as the read-me says, the game folder lacks $f"; exit 1; }
done
# The texts go out whole, with Windows line ends.
cmp -s <(unzip -p "$zip" README.txt) <(sed 's/$/\r/' packaging/README-player.txt) ||
  { echo "release package: README.txt is not packaging/README-player.txt with Windows line ends"; exit 1; }
cmp -s <(unzip -p "$zip" Modding.txt) <(sed 's/$/\r/' docs/Modding.md) ||
  { echo "release package: Modding.txt is not docs/Modding.md with Windows line ends"; exit 1; }
echo "release package checked: $zip"
ctest --preset linux
