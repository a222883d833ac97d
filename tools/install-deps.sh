#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and run (and, with "test", to test).
# Only what is missing is installed; a machine that has everything is left alone.
set -euo pipefail

packages=(cmake ninja-build clang pkg-config
          libbox2d-dev libsdl2-dev libsdl2-gfx-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
          libglm-dev libssl-dev nlohmann-json3-dev libcli11-dev fonts-dejavu-core
          libgtest-dev libbenchmark-dev)
if [ "${1:-}" = "test" ]; then
    packages+=(openssl libclang-rt-14-dev xvfb xauth desktop-file-utils appstream)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "These Debian packages are missing and neither root nor sudo is available to install them:" >&2
    echo "  ${missing[*]}" >&2
    echo "Install them (apt-get install ...) and run this again." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
