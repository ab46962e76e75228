#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Vesmira need, when any of them is missing.
# The one list of them. On request it adds what the tests and the optional builds need: `tests` (Qt's private
# headers, for a test's dark platform theme), `bench` (the benchmarks, Google Benchmark), `fuzz` (the fuzz
# target, clang with libFuzzer) and `locales` (the locale sources and the C library's translations, for CI's run of
# the tests in German).
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config qt6-base-dev nlohmann-json3-dev libhunspell-dev hunspell-en-us libgl-dev fonts-dejavu-core)
for extra in "$@"; do
    case "$extra" in
        tests) packages+=(qt6-base-private-dev) ;;
        bench) packages+=(libbenchmark-dev) ;;
        fuzz) packages+=(clang libclang-rt-dev) ;;
        locales) packages+=(locales libc-l10n) ;;
        *) echo "ensure-packages.sh: unknown extra '$extra' (known: tests, bench, fuzz, locales)" >&2; exit 2 ;;
    esac
done
missing=()
for pkg in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update
    # Through env, so the setting reaches apt-get also when sudo starts it with a clean environment.
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
