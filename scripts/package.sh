#!/usr/bin/env bash
# Builds the Debian package (build/package/tirvolo_<version>_<arch>.deb),
# checks it with lintian (no errors or warnings), appstreamcli and
# desktop-file-validate, then unpacks it into a temporary root and runs the
# installed programs from there: both answer --version, and the installed
# tirvolo starts, ends and keeps its settings in the per-user folder.
set -euo pipefail
TIRVOLO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$TIRVOLO_ROOT/scripts/deps.sh"
tirvolo_install_packages dpkg-dev fakeroot file lintian appstream desktop-file-utils qt6-qpa-plugins

dir="$TIRVOLO_ROOT/build/package"
jobs="${TIRVOLO_JOBS:-$(nproc)}"  # parallel build and test jobs
# The distribution's hardening flags (fortify, stack protector, relro, now).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$TIRVOLO_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTIRVOLO_BUILD_TESTS=OFF -DTIRVOLO_BUILD_BENCHMARKS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build "$dir" --parallel "$jobs"
rm -f "$dir"/tirvolo_*.deb
(cd "$dir" && cpack -G DEB)
deb="$(ls "$dir"/tirvolo_*.deb)"
echo "== $deb"
dpkg-deb --info "$deb" | sed -n '/Depends/p'

echo "== lintian"
lintian --fail-on error,warning "$deb"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"

echo "== metadata"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
desktop-file-validate "$root"/usr/share/applications/*.desktop
for page in tirvolo tirvolo-cli; do
    test -s "$root/usr/share/man/man1/$page.1.gz"
done

echo "== installed programs"
"$root/usr/bin/tirvolo-cli" --version
"$root/usr/bin/tirvolo" --version
"$root/usr/bin/tirvolo-cli" atmosphere --altitude 11000 --altitude-unit m --altitude-type geopotential >/dev/null

# The installed program starts, shows its window once, ends, and writes its
# settings under this user's configuration folder, never beside itself.
mkdir -p "$root/home" "$root/run"
chmod 700 "$root/run"
env -u TIRVOLO_SETTINGS_DIR -u XDG_CONFIG_HOME HOME="$root/home" XDG_RUNTIME_DIR="$root/run" \
    QT_QPA_PLATFORM=offscreen "$root/usr/bin/tirvolo" --quit-after-show
test -f "$root/home/.config/Tirvolo/Tirvolo.ini" || { echo "no settings in the per-user folder" >&2; exit 1; }
if ls "$root/usr/bin/" | grep -qv '^tirvolo\(-cli\)\?$'; then
    echo "the installed program wrote beside itself: $(ls "$root/usr/bin/")" >&2
    exit 1
fi
echo "package checks passed"
