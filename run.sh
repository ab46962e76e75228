#!/usr/bin/env bash
# Installs what is missing, builds Vesmira (Release, in build-release/) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-packages.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVESMIRA_TESTS=OFF
cmake --build build-release --target vesmira
exec ./build-release/vesmira "$@"
