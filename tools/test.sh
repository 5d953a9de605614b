#!/bin/sh
# Sets up a fresh Debian 12 machine, builds everything and runs every test.
set -eu
cd "$(dirname "$0")/.."
JOBS=$(nproc 2>/dev/null || echo 2)
sh tools/setup.sh
# Line tables are all a failing test's backtrace needs; full debug information would make the
# compile half as long again.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEYHOLE_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
cmake --build build -j"$JOBS"
ctest --test-dir build --output-on-failure -j"$JOBS" --timeout 600
