#!/bin/sh
# Builds without sanitizers and runs every benchmark under bench/ (arguments go to each binary).
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD=build/release
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DZV_BUILD_BENCH=ON -DZV_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
for b in "$BUILD"/bench/*_bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
