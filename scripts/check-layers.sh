#!/bin/sh
# Fails when a layer's sources or tests include a header of a layer above it,
# or when a topic folder includes a folder after it in its layer's folder order.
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

# Each layer's folders, lowest first: a folder includes only itself and the
# folders before it. "." is the layer's own files beside its folders. A folder
# of tests/<layer>/ is held to the order of the folder it tests; the tests at
# tests/<layer>/ itself run across the layer and may include any of it.
FOLDER_LAYERS="core model format document host ui"
folder_order() {
  case "$1" in
    core) echo "runtime text dates log containers files xml persist protocol messages" ;;
    model) echo ". config meta items item_info settings style terms" ;;
    format) echo "text names refs templates journals output disambiguation formatters" ;;
    document) echo "services editor citations systems documents" ;;
    host) echo "net setup ribbon writer addin endpoint" ;;
    ui) echo ". dialogs" ;;
  esac
}

# The files of one folder of a layer, sources and tests.
folder_files() {
  if [ "$2" = . ]; then
    find "src/$1" -maxdepth 1 -type f
  else
    find "src/$1/$2" "tests/$1/$2" -type f 2>/dev/null || true
  fi
}

for layer in $FOLDER_LAYERS; do
  order=$(folder_order "$layer")
  for dir in "src/$layer"/*/ "tests/$layer"/*/; do
    [ -d "$dir" ] || continue
    folder=$(basename "$dir")
    case " $order " in
      *" $folder "*) ;;
      *)
        echo "check-layers: $layer/$folder has no place in the folder order of $layer" >&2
        status=1
        ;;
    esac
  done
  later="$order"
  for folder in $order; do
    later="${later#"$folder"}"
    later="${later# }"
    [ -n "$later" ] || break
    files=$(folder_files "$layer" "$folder")
    [ -n "$files" ] || continue
    for target in $later; do
      if [ "$target" = . ]; then
        include="$layer/[^/\">]+[\">]"
      else
        include="$layer/$target/"
      fi
      # shellcheck disable=SC2086 # one word per file
      if grep -HnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]$include" $files; then
        echo "check-layers: $layer/$folder includes $layer/$target, which comes after it in the folder order of $layer" >&2
        status=1
      fi
    done
  done
done
exit $status
