#!/bin/sh
# Builds the browser page into build-web/page and serves it on localhost (PORT, default 8080).
#   sh tools/web.sh           build and serve: open http://localhost:8080/ (a phone on the same
#                             machine's network needs a tunnel: the page is served on loopback)
#   sh tools/web.sh --build   build only
# The libraries come from Debian's source packages, built once by tools/web-libs.sh into a
# cache outside the clone; the sounds are synthesised by the native build's tool (build/).
set -eu
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
sh tools/setup.sh web
# Debian's emscripten runs its JavaScript tools with the machine's node, which must find
# Debian's acorn.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

PREFIX=$(sh tools/web-libs.sh | tail -n1)

# Made again when a recipe changed or came (nothing to do otherwise).
SOUNDS=build/assets/audio
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$JOBS" --target keyhole_sounds >/dev/null

# Warnings are the native build's gate (-Werror there); clang here may see a few more.
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=MinSizeRel -DKEYHOLE_WEB_PREFIX="$PREFIX" \
  -DKEYHOLE_WEB_SOUNDS="$(pwd)/$SOUNDS" -DKEYHOLE_WERROR=OFF >/dev/null
cmake --build build-web -j"$JOBS"
echo "web: the page is in build-web/page ($(du -ch build-web/page/index.wasm build-web/page/index.data | tail -n1 | cut -f1) of wasm and data)"

[ "${1:-}" = "--build" ] && exit 0
exec /usr/bin/python3 tools/web/serve.py build-web/page --port "${PORT:-8080}"
