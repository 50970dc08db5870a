#!/usr/bin/env bash
# Builds the Debian package from the source package in debian/ with
# dpkg-buildpackage (build/package/tirvolo_<version>_<arch>.deb), checks it
# with lintian (no errors or warnings), appstreamcli and desktop-file-validate,
# then unpacks it into a temporary root and runs the installed programs from
# there: both answer --version, and the installed tirvolo starts, ends and
# keeps its settings in the per-user folder.
#
# TIRVOLO_CHECK_REPRODUCIBLE=1 builds the package a second time in another
# folder and requires the two .deb files to be identical byte for byte.
set -euo pipefail
TIRVOLO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$TIRVOLO_ROOT/scripts/deps.sh"
tirvolo_install_packages $TIRVOLO_PACKAGE_PACKAGES file lintian appstream desktop-file-utils qt6-qpa-plugins

dir="$TIRVOLO_ROOT/build/package"
version="$(dpkg-parsechangelog -l "$TIRVOLO_ROOT/debian/changelog" -S Version)"
arch="$(dpkg-architecture -qDEB_HOST_ARCH)"
export DEB_BUILD_OPTIONS="parallel=${TIRVOLO_JOBS:-$(nproc)}"
# Compiles through ccache where it is installed; the build path is mapped out
# of the objects (dpkg-buildflags), so a cached object is the one a compile
# would give.
tirvolo_use_cache
export TIRVOLO_CMAKE_FLAGS="$TIRVOLO_CACHE_FLAGS"

# The source tree as it is now, without build output and the repository: both
# builds of the reproducibility check start from this same copy.
snapshot="$(mktemp)"
trap 'rm -f "$snapshot"' EXIT
(cd "$TIRVOLO_ROOT" && tar --exclude=./build --exclude=./.git --exclude='./build-*' -cf - .) > "$snapshot"

# tirvolo_deb_build OUT: unpacks the snapshot into OUT/tirvolo-<version> and
# builds the binary package there; the .deb lands in OUT.
tirvolo_deb_build() {
    local out="$1" src="$1/tirvolo-$version"
    rm -rf "$out"
    mkdir -p "$src"
    (cd "$src" && tar -xf "$snapshot")
    (cd "$src" && dpkg-buildpackage -us -uc -b)
}

tirvolo_deb_build "$dir"
deb="$dir/tirvolo_${version}_${arch}.deb"
echo "== $deb"
dpkg-deb --info "$deb" | sed -n '/Depends/p'
if [ "${TIRVOLO_CHECK_REPRODUCIBLE:-0}" = 1 ]; then
    echo "== second build"
    tirvolo_deb_build "$dir-again"
    cmp "$deb" "$dir-again/tirvolo_${version}_${arch}.deb"
    echo "the two builds are identical"
fi

echo "== lintian"
lintian --fail-on error,warning --pedantic --display-info "$deb"

root="$(mktemp -d)"
trap 'rm -rf "$root" "$snapshot"' EXIT
dpkg -x "$deb" "$root"

echo "== metadata"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
desktop-file-validate "$root"/usr/share/applications/*.desktop
for page in tirvolo tirvolo-cli; do
    test -s "$root/usr/share/man/man1/$page.1.gz"
done
for file in usr/share/tirvolo/help/getting-started.html usr/share/bash-completion/completions/tirvolo-cli \
    usr/share/zsh/vendor-completions/_tirvolo-cli usr/share/fish/vendor_completions.d/tirvolo-cli.fish; do
    test -s "$root/$file" || { echo "missing from the package: /$file" >&2; exit 1; }
done

echo "== installed programs"
"$root/usr/bin/tirvolo-cli" --version
"$root/usr/bin/tirvolo" --version
"$root/usr/bin/tirvolo-cli" atmosphere --altitude 11000 --altitude-unit m --altitude-type geopotential >/dev/null
# The weather command loads the network module from the installed library
# folder: its location check answers (status 2) without a request.
status=0
"$root/usr/bin/tirvolo-cli" weather LF1G 2>/dev/null || status=$?
[ "$status" -eq 2 ] || { echo "tirvolo-cli did not load its network module (status $status)" >&2; exit 1; }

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
