#!/usr/bin/env bash
# Builds the Windows plugins and packs what a player installs into
# dist/Varnet-<version>.zip.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh >&2
cmake --preset windows >/dev/null
cmake --build --preset windows >&2
version=$(sed -n 's/^project(Varnet VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
# Varnet at the top, laid out as in the game's folder. The add-on goes in a
# folder of its own with the three job configurations it plays, so that a
# player who leaves it out gets no posters that nothing would play.
cp build/windows/Varnet.asi "$stage/"
cp -r data/Varnet "$stage/Varnet"
cp -r data/ExtraWork "$stage/ExtraWork"
cp build/windows/ExtraWork.asi "$stage/ExtraWork/"
rm -f "$stage/Varnet/Base.log" "$stage/ExtraWork/Varnet/Base.log"
# Players open these with Windows tools: give the texts Windows line ends.
sed 's/$/\r/' packaging/README-player.txt >"$stage/README.txt"
sed 's/$/\r/' docs/Modding.md >"$stage/Modding.txt"
mkdir -p dist
out="$PWD/dist/Varnet-$version.zip"
rm -f "$out"
(cd "$stage" && zip -qr "$out" .)
unzip -l "$out" >&2
echo "$out"
