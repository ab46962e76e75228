#!/usr/bin/env bash
# Installs what is missing, builds Vesmira and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-packages.sh g++ cmake ninja-build qt6-base-dev nlohmann-json3-dev libgl-dev fonts-dejavu-core
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target vesmira
exec ./build/vesmira "$@"
