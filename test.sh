#!/usr/bin/env bash
# Installs what the build needs (Debian, as root), builds everything and runs every test.
# With CI set (CI=true), the build leaves out the debug information developers' builds keep.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
debug_info=ON
case "${CI:-}" in "" | false | 0) ;; *) debug_info=OFF ;; esac
. scripts/pick-generator.sh
pick_generator "$BUILD_DIR"
cmake -S . -B "$BUILD_DIR" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPLENDOR_ALL_DEVICE_TYPES=ON -DPLENDOR_DEBUG_INFO="$debug_info"
cmake --build "$BUILD_DIR" -j "$(nproc)"
cd "$BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 300
