#!/bin/sh
# Checks that no layer includes a layer above it, then builds everything twice,
# with g++ and with clang, both with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test of each build; the clang build's tests also run each fuzz
# target over its seed corpus and a short run. Arguments go to ctest (-L core).
# A test that runs past a minute fails: the grown-input tests rely on it.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-layers.sh
. scripts/builds.sh
build_gcc
ctest --test-dir build/sanitize --output-on-failure --timeout 60 -j "$JOBS" "$@"
build_clang
ctest --test-dir build/clang --output-on-failure --timeout 60 -j "$JOBS" "$@"
