#!/usr/bin/env bash
# Installs what is missing, builds Vesmira and runs every test twice: plainly (build/), then under AddressSanitizer
# and UndefinedBehaviorSanitizer (build-sanitize/; any report fails the run). VESMIRA_WERROR=ON makes compiler
# warnings errors, as CI does; off by default, so a newer compiler's new warnings do not stop a user's build.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-packages.sh tests
jobs=$(nproc)
werror=${VESMIRA_WERROR:-OFF}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVESMIRA_WERROR="$werror"
cmake --build build --parallel "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure --parallel "$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVESMIRA_SANITIZE=ON -DVESMIRA_WERROR="$werror"
cmake --build build-sanitize --parallel "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"
