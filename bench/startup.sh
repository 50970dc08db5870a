#!/usr/bin/env bash
# Start-up time of tirvolo against a bare Qt window program built the same way:
# each is started until its main window has been shown, then quits
# (--quit-after-show), side by side, on the offscreen platform.
# Usage: bash bench/startup.sh [runs]   (default 30)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-30}"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target tirvolo bare_window >/dev/null
settings="$(mktemp -d)"
trap 'rm -rf "$settings"' EXIT
export QT_QPA_PLATFORM=offscreen TIRVOLO_SETTINGS_DIR="$settings/"
tirvolo=("$build/src/tirvolo" --quit-after-show)
bare=("$build/bench/bare_window" --quit-after-show)

if command -v hyperfine >/dev/null 2>&1; then
    hyperfine --warmup 3 --runs "$runs" -N "${tirvolo[*]}" "${bare[*]}"
    exit 0
fi

measure() {  # prints the mean and the best wall time in milliseconds
    local best=999999 total=0 i start end ms
    for ((i = 0; i < 3; i++)); do "$@" >/dev/null 2>&1; done
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        ms=$(((end - start) / 1000))
        total=$((total + ms))
        ((ms < best)) && best=$ms
    done
    awk -v n="$(basename "$1")" -v t="$total" -v r="$runs" -v b="$best" \
        'BEGIN { printf "%-12s mean %7.2f ms   best %7.2f ms   (%d runs)\n", n, t / r / 1000, b / 1000, r }'
}
measure "${tirvolo[@]}"
measure "${bare[@]}"
