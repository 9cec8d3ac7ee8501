#!/usr/bin/env bash
# Installs the Debian packages Plateful needs to build, test and run, when any are missing.
# Usage: tools/deps.sh [PACKAGE...]   (quiet when everything is there already)
# Packages named on the command line are checked and installed with the build's own (tools/web.sh names
# the browser build's).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang-format python3
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev libglm-dev
  nlohmann-json3-dev libsqlite3-dev libspdlog-dev libfmt-dev libcli11-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev librsvg2-bin
  fonts-dejavu-core fonts-noto-color-emoji fonts-noto-cjk fonts-tlwg-loma-ttf
  xvfb xauth libgl1-mesa-dri libegl1 libegl-mesa0 libgles2 sqlite3
  "$@"
)

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "plateful: installing missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "plateful: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
