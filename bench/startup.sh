#!/usr/bin/env bash
# Start-up time of tirvolo against a fair yardstick (bench/bare_window.cpp: a
# Qt window with twenty labels and a button), both built in Release and run
# in turn on a real X server with a window manager (Xvfb + openbox, the xcb
# platform): each is started, shows its window, closes it once it has been
# painted (--quit-after-show) and exits. Prints the medians and the ratio.
# Usage: bash bench/startup.sh [runs]   (default 40)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-40}"
build="${TIRVOLO_BENCH_BUILD:-$root/build/release}"
TIRVOLO_ROOT="$root"
. "$root/scripts/deps.sh"
TIRVOLO_CMAKE_ARGS="-DTIRVOLO_BUILD_TESTS=OFF" tirvolo_build "$build" Release tirvolo bare_window paired_runs >/dev/null

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to the file.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
openbox --sm-disable 2>/dev/null &
pids+=($!)
sleep 1

mkdir -p "$work/settings" "$work/run"
chmod 700 "$work/run"
export QT_QPA_PLATFORM=xcb TIRVOLO_SETTINGS_DIR="$work/settings/" XDG_RUNTIME_DIR="$work/run"
"$build/bench/paired_runs" --runs "$runs" \
    -- "$build/src/tirvolo" --quit-after-show \
    -- "$build/bench/bare_window" --quit-after-show
