#!/usr/bin/env bash
# Builds Tirvolo with everything it uses beside the executable (the sample
# waypoint database, the help pages) and starts it. Extra arguments go to the
# program.
set -euo pipefail
TIRVOLO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$TIRVOLO_ROOT/scripts/deps.sh"
tirvolo_install_packages
tirvolo_build "$TIRVOLO_ROOT/build/release" Release tirvolo tirvolo-cli sample_navdb help_pages
exec "$TIRVOLO_ROOT/build/release/src/tirvolo" "$@"
