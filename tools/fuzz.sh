#!/bin/sh
# Builds the fuzz targets as libFuzzer programs with clang, under AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-fuzz/), and runs each for SECONDS (default 10) from its
# corpus and seeds. A crash stops the run with the input that caused it: fix the fault and keep
# the input under tests/fuzz/corpus/NAME/, where the normal build's CTest fuzz_replay_NAME
# replays it. Usage: sh tools/fuzz.sh [SECONDS] [NAME...]
set -eu
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-10}
[ $# -gt 0 ] && shift
JOBS=$(nproc 2>/dev/null || echo 2)
BUILD=build-fuzz
SAN="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$BUILD" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=None -DKEYHOLE_FUZZ=ON -DKEYHOLE_BUILD_TESTS=OFF -DKEYHOLE_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only -fsanitize=fuzzer-no-link $SAN" \
  -DCMAKE_EXE_LINKER_FLAGS="$SAN" >/dev/null
cmake --build "$BUILD" -j"$JOBS" --target fuzzers
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
status=0
while read -r name corpus seeds; do
  [ -n "$name" ] || continue
  if [ $# -gt 0 ]; then
    case " $* " in *" $name "*) ;; *) continue ;; esac
  fi
  work="$BUILD/corpus/$name"
  crashes="$BUILD/crashes/$name"
  mkdir -p "$work" "$crashes"
  # New inputs go to the work folder; the repository's corpus and seeds are only read.
  # shellcheck disable=SC2086
  if "$BUILD/tests/fuzz/fuzz_$name" -max_total_time="$SECONDS_EACH" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/" \
      "$work" "$corpus" $seeds >"$BUILD/fuzz_$name.log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$BUILD/fuzz_$name.log")
    echo "fuzz $name: ${runs:-?} runs in ${SECONDS_EACH} s, no crash"
  else
    status=1
    echo "fuzz $name: FAILED (log: $BUILD/fuzz_$name.log, input: $(ls "$crashes" | head -1))"
    tail -40 "$BUILD/fuzz_$name.log"
  fi
done < "$BUILD/tests/fuzz/targets.txt"
exit $status
