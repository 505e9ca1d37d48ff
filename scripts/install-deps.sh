#!/bin/sh
# Installs the Debian 12 packages the build needs, and those named as arguments
# (a script's own tools); silent when all are present.
set -eu

# clang-14 is the second compiler; libclang-rt-14-dev holds its sanitizer and
# libFuzzer runtimes (-fsanitize=fuzzer).
PACKAGES="g++ cmake make pkg-config libssl-dev libutf8proc-dev libpugixml-dev
nlohmann-json3-dev libboost-dev libgtest-dev libgmock-dev libbenchmark-dev unicode-data bzip2
libreoffice-writer-nogui clang-14 libclang-rt-14-dev qt6-base-dev fonts-liberation fonts-wqy-microhei $*"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "installing:$missing"
export DEBIAN_FRONTEND=noninteractive
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing >/dev/null ||
  { $SUDO apt-get update -q >/dev/null && $SUDO apt-get install -y -q --no-install-recommends $missing >/dev/null; }
