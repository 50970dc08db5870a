# Installs the Debian packages the build needs, when any is missing.
# Sourced by scripts/run.sh and scripts/test.sh.

TIRVOLO_PACKAGES="g++ cmake ninja-build qt6-base-dev qt6-svg-dev libgtest-dev libgmock-dev
libbenchmark-dev libgeographiclib-dev libnova-dev libcli11-dev nlohmann-json3-dev
libsodium-dev pkg-config ca-certificates libcsv-dev ccache"

# What the test suite needs beyond the build: an X server and a window manager
# for the desktop tests and the X libraries they drive them with, minisign
# for the signatures of the update tests, openssl for the https test server's
# certificate, a D-Bus session with the AT-SPI bus and its Python client for
# the accessibility tests, man and groff for the manual pages, and the three
# shells whose completions are tested.
TIRVOLO_TEST_PACKAGES="xvfb openbox libx11-dev libxtst-dev minisign openssl
at-spi2-core python3-pyatspi dbus-x11 man-db groff-base bsdextrautils bash-completion zsh fish"

# What scripts/package.sh needs to build the Debian package: the build tools
# of debian/rules (debhelper brings dh-strip-nondeterminism, which removes
# time stamps and other variation from the files).
TIRVOLO_PACKAGE_PACKAGES="dpkg-dev debhelper fakeroot strip-nondeterminism"

tirvolo_install_packages() {
    local missing=() pkg
    for pkg in $TIRVOLO_PACKAGES "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo="sudo"
        else
            echo "These packages are missing and this user is not root and has no sudo: ${missing[*]}" >&2
            return 1
        fi
    fi
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Compiles go through ccache when it is installed: a rebuild of unchanged
# sources, in this or another checkout, is then a cache look-up. Paths are
# taken relative to the checkout so that checkouts share their entries.
# tirvolo_use_cache sets TIRVOLO_CACHE_FLAGS for cmake and the environment
# the compiles need.
tirvolo_use_cache() {
    TIRVOLO_CACHE_FLAGS=""
    command -v ccache >/dev/null 2>&1 || return 0
    export CCACHE_BASEDIR="$TIRVOLO_ROOT" CCACHE_NOHASHDIR=1
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
    TIRVOLO_CACHE_FLAGS="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
}

# tirvolo_build DIR TYPE [TARGET...]: configures and builds (all targets by
# default); TIRVOLO_CMAKE_ARGS adds options to the configuration, and
# TIRVOLO_RELWITHDEBINFO_FLAGS replaces the compiler flags of that build type.
tirvolo_build() {
    local dir="$1" type="$2"
    shift 2
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    tirvolo_use_cache
    cmake -S "$TIRVOLO_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" $TIRVOLO_CACHE_FLAGS \
        ${TIRVOLO_RELWITHDEBINFO_FLAGS:+"-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$TIRVOLO_RELWITHDEBINFO_FLAGS"} \
        ${TIRVOLO_CMAKE_ARGS:-} &&
        cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
}
