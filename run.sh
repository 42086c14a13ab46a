#!/usr/bin/env bash
# Installs what the build needs (Debian, as root), builds and starts the tool (device type 2).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
DEVICE_TYPE=${DEVICE_TYPE:-2}
. scripts/pick-generator.sh
pick_generator build
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPLENDOR_DEVICE_TYPE="$DEVICE_TYPE"
cmake --build build -j "$(nproc)" --target configurator-dt"$DEVICE_TYPE"
exec ./build/bin/configurator-dt"$DEVICE_TYPE" "$@"
