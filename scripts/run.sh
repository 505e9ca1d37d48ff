#!/bin/sh
# Builds the host without sanitizers and runs it on the data root
# $HOME/ZorvikWpsAddin (laid out at its first start). Arguments go to the host.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD=build/release
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DZV_BUILD_TESTS=OFF -DZV_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "${JOBS:-4}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  echo "run.sh: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set); the host shows its dialogs" \
    "on one. QT_QPA_PLATFORM=offscreen runs it without, its dialogs unseen." >&2
  exit 1
fi
exec "$BUILD/src/ZorvikWpsAddinHost" "$@"
