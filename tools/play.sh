#!/usr/bin/env bash
# Builds Plateful (default preset) and starts it. Extra arguments go to the game,
# e.g. tools/play.sh --headless --frames 600
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/deps.sh
echo "plateful: configuring and building (preset default, build/default)"
cmake --preset default >/dev/null
cmake --build --preset default --target plateful
echo "plateful: starting build/default/plateful $*"
exec build/default/plateful "$@"
