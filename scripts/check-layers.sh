#!/bin/sh
# Fails when a layer's sources or tests include a header of a layer above it.
set -eu
cd "$(dirname "$0")/.."

LAYERS="core model format document host ui app"
status=0
above="$LAYERS"
for layer in $LAYERS; do
  above="${above#"$layer"}"
  above="${above# }"
  [ -n "$above" ] || break
  pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($(echo "$above" | tr ' ' '|'))/"
  for dir in "src/$layer" "tests/$layer"; do
    [ -d "$dir" ] || continue
    if grep -rnE "$pattern" "$dir"; then
      echo "check-layers: $dir includes a layer above $layer" >&2
      status=1
    fi
  done
done
exit $status
