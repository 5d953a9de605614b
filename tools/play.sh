#!/bin/sh
# Sets up a fresh Debian 12 machine, builds the game and starts it. Arguments go to the game.
set -eu
cd "$(dirname "$0")/.."
JOBS=$(nproc 2>/dev/null || echo 2)
sh tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$JOBS" --target keyhole
exec ./build/app/keyhole "$@"
