#!/usr/bin/env bash
# Installs what Keldor needs to build, run and test, on Debian 12. Idempotent: apt-get runs only
# when a package is missing, through sudo when not root.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    clang libclang-rt-14-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-image-formats-plugins
    libsodium-dev
    libcups2-dev cups printer-driver-cups-pdf
    fonts-liberation fonts-dejavu-core
    poppler-utils imagemagick xvfb xauth xdotool x11-utils openbox libxdamage1 python3
    libreoffice-writer-nogui
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
