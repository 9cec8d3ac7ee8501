#!/usr/bin/env bash
# Builds Plateful and runs every test. Usage: tools/test.sh [default|asan|web]  (default: default)
# web: the browser build and its page test in headless Chromium (tools/web.sh --test).
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-default}"
case "$preset" in
  default|asan) ;;
  web) exec bash tools/web.sh --test ;;
  *) echo "usage: tools/test.sh [default|asan|web]" >&2; exit 2 ;;
esac

bash tools/deps.sh
jobs="$(nproc)"
echo "plateful: configuring and building (preset $preset, build/$preset, $jobs jobs)"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
echo "plateful: running the tests (preset $preset)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --preset "$preset" -j "$jobs"
