#!/bin/sh
# Shows each of the GUI's boxes and dialogs in a real window under Xvfb and saves
# a PNG of each in OUTDIR (build/screenshots unless given), to look at before a
# change lands.
set -eu
cd "$(dirname "$0")/.."
# Xvfb and xauth serve the pictures only, not the build.
scripts/install-deps.sh xvfb xauth
JOBS=${JOBS:-$(nproc)}
[ "$JOBS" -gt 8 ] && JOBS=8
BUILD=build/release
OUT=${1:-build/screenshots}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DZV_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target zv_screenshots
mkdir -p "$OUT"
rm -f "$OUT"/*.png
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$BUILD/tools/zv-screenshots" "$OUT"
