# Installs the Debian packages the build needs, when any is missing.
# Sourced by scripts/run.sh and scripts/test.sh.

TIRVOLO_PACKAGES="g++ cmake ninja-build qt6-base-dev libgtest-dev libgmock-dev
libbenchmark-dev libgeographiclib-dev libnova-dev libcli11-dev nlohmann-json3-dev
libsodium-dev pkg-config ca-certificates libcsv-dev"

# What the test suite needs beyond the build: an X server and a window manager
# for the desktop tests and the X libraries they drive them with, and minisign
# for the signatures of the update tests.
TIRVOLO_TEST_PACKAGES="xvfb openbox libx11-dev libxtst-dev minisign"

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

# tirvolo_build DIR TYPE [TARGET...]: configures and builds (all targets by default).
tirvolo_build() {
    local dir="$1" type="$2"
    shift 2
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake -S "$TIRVOLO_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" &&
        cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
}
