#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Vesmira need, when any of them is missing.
# The one list of them.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config qt6-base-dev nlohmann-json3-dev libhunspell-dev hunspell-en-us libgl-dev fonts-dejavu-core)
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
