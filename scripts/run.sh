#!/bin/sh
# Builds the host without sanitizers and runs it.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD=build/release
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DZV_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
HOST="$BUILD/src/app/ZorvikWpsAddinHost"
if [ ! -x "$HOST" ]; then
  echo "run.sh: the host executable is not part of the build yet (see README, Not done yet)" >&2
  exit 1
fi
exec "$HOST" "$@"
