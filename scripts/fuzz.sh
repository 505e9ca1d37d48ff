#!/bin/sh
# Runs one fuzz target for SECONDS (60 unless given) from its seed corpus and
# what earlier runs kept in build/clang/fuzz/found/TARGET/, where new inputs and
# any crash are written. Further arguments go to libFuzzer.
# Usage: scripts/fuzz.sh TARGET [SECONDS [OPTION...]], TARGET as in fuzz/TARGET_fuzz.cpp
set -eu
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || [ ! -f "fuzz/${1%_fuzz}_fuzz.cpp" ]; then
  echo "usage: scripts/fuzz.sh TARGET [SECONDS [OPTION...]]; targets:" \
    "$(ls fuzz/*_fuzz.cpp | sed 's|fuzz/||; s|_fuzz.cpp||' | tr '\n' ' ')" >&2
  exit 2
fi
NAME=${1%_fuzz}
TIME=${2:-60}
[ $# -ge 2 ] && shift 2 || shift 1
scripts/install-deps.sh
. scripts/builds.sh
build_clang --target "${NAME}_fuzz" >/dev/null
FOUND="build/clang/fuzz/found/$NAME"
mkdir -p "$FOUND"
# shellcheck disable=SC2046
exec "build/clang/fuzz/${NAME}_fuzz" -max_total_time="$TIME" -timeout=20 -print_final_stats=1 \
  -artifact_prefix="$FOUND/" "$@" "$FOUND" $(cat "build/clang/fuzz/$NAME.seeds")
