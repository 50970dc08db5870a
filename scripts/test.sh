#!/usr/bin/env bash
# Builds Tirvolo with its tests and runs the whole suite (headless).
set -euo pipefail
TIRVOLO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$TIRVOLO_ROOT/scripts/deps.sh"
tirvolo_install_packages $TIRVOLO_TEST_PACKAGES
tirvolo_build "$TIRVOLO_ROOT/build/test" RelWithDebInfo
cd "$TIRVOLO_ROOT/build/test"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" "$@"
