#!/bin/sh
# Builds the host without sanitizers and runs it.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD=build/release
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DZV_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
exec "$BUILD/src/app/ZorvikWpsAddinHost" "$@"
