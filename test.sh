#!/usr/bin/env bash
# Installs what is missing, builds Vesmira with warnings as errors and runs every test twice: plainly (build/),
# then under AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize/; any report fails the run).
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-packages.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVESMIRA_WERROR=ON
cmake --build build --parallel "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure --parallel "$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVESMIRA_SANITIZE=ON -DVESMIRA_WERROR=ON
cmake --build build-sanitize --parallel "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"
