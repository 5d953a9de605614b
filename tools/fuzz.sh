#!/bin/sh
# Builds the fuzz targets as libFuzzer programs with clang, under AddressSanitizer and
# UndefinedBehaviorSanitizer (in build-fuzz/), and runs each for SECONDS (default 10) from its
# corpus and seeds, up to JOBS targets at a time (default: the number of cores). A crash, a leak
# or a sanitizer report stops that target's run with the input that caused it: fix the fault and
# keep the input under tests/fuzz/corpus/NAME/, where the normal build's CTest fuzz_replay_NAME
# replays it. Usage: [JOBS=N] [FUZZ_OPT=-O0] sh tools/fuzz.sh [SECONDS] [NAME...]
# (FUZZ_OPT: the optimisation of the build, -O1 by default; CI's short run builds with -O0, which
# compiles in half the time and finds the same faults, only more slowly.)
set -eu
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-10}
[ $# -gt 0 ] && shift
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
OPT=${FUZZ_OPT:--O1}
BUILD=${FUZZ_BUILD:-build-fuzz}
SAN="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$BUILD" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=None -DKEYHOLE_FUZZ=ON -DKEYHOLE_BUILD_TESTS=OFF -DKEYHOLE_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$OPT -gline-tables-only -fsanitize=fuzzer-no-link $SAN" \
  -DCMAKE_EXE_LINKER_FLAGS="$SAN" >/dev/null
cmake --build "$BUILD" -j"$JOBS" --target fuzzers
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1

# Runs one target; its verdict goes to $BUILD/fuzz_NAME.result.
run_one() {
  name=$1 corpus=$2
  shift 2
  work="$BUILD/corpus/$name"
  crashes="$BUILD/crashes/$name"
  log="$BUILD/fuzz_$name.log"
  mkdir -p "$work" "$crashes"
  # New inputs go to the work folder; the repository's corpus and seeds are only read.
  if "$BUILD/tests/fuzz/fuzz_$name" -max_total_time="$SECONDS_EACH" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/" \
      "$work" "$corpus" "$@" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $name: ${runs:-?} runs in ${SECONDS_EACH} s, no crash" >"$BUILD/fuzz_$name.result"
  else
    {
      echo "fuzz $name: FAILED (log: $log, input: $(ls -t "$crashes" | head -1))"
      tail -40 "$log"
    } >"$BUILD/fuzz_$name.result"
  fi
}

names=""
running=0
while read -r name corpus seeds; do
  [ -n "$name" ] || continue
  if [ $# -gt 0 ]; then
    case " $* " in *" $name "*) ;; *) continue ;; esac
  fi
  names="$names $name"
  rm -f "$BUILD/fuzz_$name.result"
  # shellcheck disable=SC2086
  run_one "$name" "$corpus" $seeds &
  running=$((running + 1))
  if [ "$running" -ge "$JOBS" ]; then
    wait
    running=0
  fi
done <"$BUILD/tests/fuzz/targets.txt"
wait
status=0
for name in $names; do
  cat "$BUILD/fuzz_$name.result"
  case "$(head -1 "$BUILD/fuzz_$name.result")" in *FAILED*) status=1 ;; esac
done
[ -n "$names" ] || { echo "fuzz: no target named $*" >&2; exit 2; }
exit $status
