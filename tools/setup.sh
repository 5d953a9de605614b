#!/bin/sh
# Installs the Debian packages Keyhole builds and runs with; does nothing when all are present.
set -eu
PACKAGES="build-essential cmake pkg-config git python3
libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libgl1-mesa-dri libegl1
librsvg2-dev libcairo2-dev libfontconfig-dev fonts-dejavu-core
libbox2d-dev libopenal-dev libsndfile1-dev
nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev ca-certificates xdg-utils
libgtest-dev libgmock-dev libbenchmark-dev sox librsvg2-bin"
missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0
echo "setup: installing$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
