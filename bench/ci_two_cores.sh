#!/usr/bin/env bash
# Times .ci/run as CI runs it on a small machine: a fresh clone of the current
# commit, two cores (taskset -c 0,1), no compiler cache (CCACHE_DISABLE), the
# shared folder beside it when there is one. Prints the stage times and the
# total; the clone is removed afterwards unless KEEP=1.
set -euo pipefail
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cores="${CORES:-0,1}"
work="$(mktemp -d)"
[ "${KEEP:-0}" = 1 ] || trap 'rm -rf "$work"' EXIT
git clone -q "$src" "$work/main"
[ -d "$src/../shared" ] && cp -r "$src/../shared" "$work/shared"
cd "$work/main"
start=$SECONDS
CI=true CCACHE_DISABLE=1 taskset -c "$cores" bash .ci/run > "$work/ci.log" 2>&1 || {
    tail -50 "$work/ci.log"
    echo "the CI run failed after $((SECONDS - start)) s (log: $work/ci.log)" >&2
    exit 1
}
grep '^stage times' "$work/ci.log"
echo "total on cores $cores: $((SECONDS - start)) s"
