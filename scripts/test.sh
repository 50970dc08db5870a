#!/usr/bin/env bash
# Builds Tirvolo with its tests and runs the whole suite (headless).
set -euo pipefail
TIRVOLO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$TIRVOLO_ROOT/scripts/deps.sh"
tirvolo_install_packages $TIRVOLO_TEST_PACKAGES
# Line tables only (-g1): a failure's backtrace still names file and line,
# and the build takes a fifth less time than with full debug information.
TIRVOLO_RELWITHDEBINFO_FLAGS="${TIRVOLO_RELWITHDEBINFO_FLAGS:--O2 -g1 -DNDEBUG}" \
    tirvolo_build "$TIRVOLO_ROOT/build/test" RelWithDebInfo
cd "$TIRVOLO_ROOT/build/test"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" "$@"
