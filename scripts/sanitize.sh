#!/usr/bin/env bash
# Builds Tirvolo with its tests under AddressSanitizer and
# UndefinedBehaviorSanitizer (build/sanitize) and runs the suite there: every
# test but the desktop ones, which drive the real program on an X server and
# run in the plain build (scripts/test.sh); the parsers, files, network and
# windows are all exercised here. Any report (memory error, leak, undefined
# behaviour) ends the test process with a failure, so it fails the run.
set -euo pipefail
TIRVOLO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$TIRVOLO_ROOT/scripts/deps.sh"
tirvolo_install_packages libasan8 libubsan1

dir="$TIRVOLO_ROOT/build/sanitize"
jobs="${TIRVOLO_JOBS:-$(nproc)}"  # parallel build and test jobs
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
tirvolo_use_cache
# -O1 as the sanitizers' own guide suggests, and line tables only (-g1): the
# reports still name file and line, and the instrumented build compiles in
# little more than half the time of -O2 -g, which a two-core machine notices.
cmake -S "$TIRVOLO_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIRVOLO_BUILD_BENCHMARKS=OFF $TIRVOLO_CACHE_FLAGS \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$dir" --parallel "$jobs"

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$TIRVOLO_ROOT/scripts/lsan.supp:print_suppressions=0"
cd "$dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs" --label-exclude desktop "$@"
