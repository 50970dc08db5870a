#!/usr/bin/env bash
# tirvolo-cli against a plain C++ program that prints a line (bench/hello.cpp),
# both built in Release and run in turn: a calculator command, and the batch
# command's calculations per second over 100000 lines.
# Usage: bash bench/cli.sh [runs]   (default 100)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-100}"
build="${TIRVOLO_BENCH_BUILD:-$root/build/release}"
TIRVOLO_ROOT="$root"
. "$root/scripts/deps.sh"
TIRVOLO_CMAKE_ARGS="-DTIRVOLO_BUILD_TESTS=OFF" tirvolo_build "$build" Release tirvolo-cli hello paired_runs >/dev/null
cli="$build/src/tirvolo-cli"

echo "== a calculator command against a plain C++ program"
"$build/bench/paired_runs" --runs "$runs" -- "$cli" speed --cas 280 --fl 350 -- "$build/bench/hello"
echo "== --version against a plain C++ program"
"$build/bench/paired_runs" --runs "$runs" -- "$cli" --version -- "$build/bench/hello"

echo "== batch: calculations per second"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
lines=100000
awk -v n="$lines" 'BEGIN {
    for (i = 0; i < n; ++i) {
        if (i % 2) printf "speed --cas %d --fl %d\n", 150 + i % 300, i % 400;
        else printf "{\"command\":\"atmosphere\",\"options\":{\"altitude\":%d}}\n", i % 40000;
    }
}' >"$work/lines"
start=$(date +%s%N)
"$cli" batch <"$work/lines" >"$work/out"
end=$(date +%s%N)
answered=$(wc -l <"$work/out")
errors=$(grep -c '"status":' "$work/out" || true)
awk -v n="$answered" -v e="$errors" -v ns="$((end - start))" \
    'BEGIN { printf "%d lines (%d errors) in %.2f s: %.0f calculations per second\n", n, e, ns / 1e9, n / (ns / 1e9) }'
