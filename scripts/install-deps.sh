#!/usr/bin/env bash
# Debian packages the build and the tests need; installs only what is missing.
set -euo pipefail
packages=(cmake g++ make ninja-build qt6-base-dev libqt6serialport6-dev libgl-dev libgtest-dev
          libgmock-dev libbenchmark-dev libxml2-utils python3)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "missing packages: ${missing[*]} (run as root to install them)" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}"
fi
