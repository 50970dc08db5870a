#!/usr/bin/env bash
# Publishes a Tirvolo update: writes into OUTPUT_DIR the three files a static
# web server offers the program's update check:
#   TirvoloVerInfo.txt   the version, four characters ("2.33"), no line break
#   Tirvolo.new          a copy of the executable
#   Tirvolo.new.minisig  its minisign signature, whose trusted comment is
#                        "Tirvolo 2.33": the program installs the file only
#                        when that signed version is the one the version file
#                        offered and newer than its own
# Usage: scripts/publish-update.sh EXECUTABLE SECRET_KEY OUTPUT_DIR
# The secret key is a minisign key (minisign -G); an unencrypted one (minisign
# -G -W) signs without a prompt. The version is the project's, or
# TIRVOLO_VERSION when set.
set -euo pipefail
if [ $# -ne 3 ]; then
    echo "Usage: $0 EXECUTABLE SECRET_KEY OUTPUT_DIR" >&2
    exit 2
fi
exe="$1" key="$2" out="$3"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[ -f "$exe" ] || { echo "$0: no executable '$exe'" >&2; exit 1; }
[ -f "$key" ] || { echo "$0: no secret key '$key'" >&2; exit 1; }
command -v minisign >/dev/null || { echo "$0: minisign is needed (apt-get install minisign)" >&2; exit 1; }
version="${TIRVOLO_VERSION:-$(sed -n 's/^project(Tirvolo VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")}"
if ! [[ "$version" =~ ^[0-9]\.[0-9][0-9]$ ]]; then
    echo "$0: the version must read like 2.33, not '$version'" >&2
    exit 1
fi
mkdir -p "$out"
# Written beside and renamed, so a server never offers half a file.
cp "$exe" "$out/Tirvolo.new.part"
minisign -S -s "$key" -m "$out/Tirvolo.new.part" -x "$out/Tirvolo.new.minisig.part" \
    -t "Tirvolo $version" </dev/null
printf '%s' "$version" >"$out/TirvoloVerInfo.txt.part"
mv -f "$out/Tirvolo.new.part" "$out/Tirvolo.new"
mv -f "$out/Tirvolo.new.minisig.part" "$out/Tirvolo.new.minisig"
mv -f "$out/TirvoloVerInfo.txt.part" "$out/TirvoloVerInfo.txt"
echo "Published Tirvolo $version in $out"
