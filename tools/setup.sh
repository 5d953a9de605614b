#!/bin/sh
# Installs the Debian packages Keyhole builds and runs with; does nothing when all are present.
# When another package install holds apt's or dpkg's lock, it waits for it (at most
# KEYHOLE_APT_WAIT seconds, 600 by default) and says so, instead of failing at once.
set -eu
PACKAGES="build-essential cmake pkg-config git python3
libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libgl1-mesa-dri libegl1
librsvg2-dev libcairo2-dev libfontconfig-dev fonts-dejavu-core
libbox2d-dev libopenal-dev libsndfile1-dev
nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev ca-certificates xdg-utils
libgtest-dev libgmock-dev libbenchmark-dev sox librsvg2-bin
clang libclang-rt-14-dev"
WAIT="${KEYHOLE_APT_WAIT:-600}"
POLL="${KEYHOLE_APT_POLL:-5}"
for n in "$WAIT" "$POLL"; do
  case "$n" in
    "" | *[!0-9]*) echo "setup: KEYHOLE_APT_WAIT and KEYHOLE_APT_POLL must be whole seconds" >&2; exit 2 ;;
  esac
done
[ "$POLL" -gt 0 ] || POLL=1
# `setup.sh web`: also the browser build's compiler, the source unpacker for its libraries, and
# the browser its test drives.
if [ "${1:-}" = "web" ]; then
  PACKAGES="$PACKAGES emscripten dpkg-dev chromium python3-websockets"
fi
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

# Runs an apt-get command; while it fails only because another process holds the package lock,
# waits and tries again until WAIT seconds have gone by.
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
waited=0
told=""
apt_locked() {
  grep -q -e "Could not get lock" -e "Unable to acquire the dpkg frontend lock" \
    -e "Unable to lock directory" "$log"
}
apt_get() {
  while :; do
    if DEBIAN_FRONTEND=noninteractive $SUDO apt-get "$@" 2>"$log"; then
      cat "$log" >&2
      return 0
    fi
    if ! apt_locked; then
      cat "$log" >&2
      return 1
    fi
    if [ "$waited" -ge "$WAIT" ]; then
      cat "$log" >&2
      echo "setup: another package install still holds the lock after ${WAIT} s; try again when it has finished" >&2
      return 1
    fi
    if [ -z "$told" ]; then
      echo "setup: another package install holds the lock; waiting for it (at most ${WAIT} s)"
      told=1
    fi
    sleep "$POLL"
    waited=$((waited + POLL))
  done
}
apt_get update -qq
apt_get install -y -qq --no-install-recommends $missing
