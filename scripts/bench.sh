#!/bin/sh
# Builds without sanitizers and runs every benchmark under bench/ (arguments go to each binary).
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# pandoc is the formatting peer of the bibliography benchmark, not needed by the build.
if ! command -v pandoc >/dev/null 2>&1; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends pandoc >/dev/null
fi
JOBS=$(nproc)
[ "$JOBS" -gt 8 ] && JOBS=8
BUILD=build/release
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DZV_BUILD_BENCH=ON -DZV_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS"
for b in "$BUILD"/bench/*_bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
