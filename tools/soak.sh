#!/bin/sh
# The long trials of every room with a solution script, against a built keyhole: the monkey for
# SECONDS of game time (default 300) on three seeds, then the solution from the room's restart;
# and the solution killed at every store step and at 20 random moments. Rooms are found by their
# scripts, so a new room is soaked without being listed anywhere. Up to JOBS rooms run at a time
# (default 1). Prints one figures line per trial and a total.
# Usage: [JOBS=N] sh tools/soak.sh [BUILD_DIR] [SECONDS]
# (a sanitizer build is the one to soak: sh tools/soak.sh build-asan)
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
SECONDS_EACH=${2:-300}
JOBS=${JOBS:-1}
TRIALS="$BUILD/tests/reliability/keyhole_trials"
KEYHOLE="$BUILD/app/keyhole"
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
LOG="$BUILD/soak.log"
PARTS="$BUILD/soak"
rm -rf "$PARTS"
mkdir -p "$PARTS"
scripts=$(ls game/Levels/Level[0-9][0-9][0-9]/tests/Level[0-9][0-9][0-9].kh \
  tests/game/Levels/scripts/Level[0-9][0-9][0-9].kh \
  game/Levels/Level[0-9][0-9][0-9]/Level[0-9][0-9][0-9].kh \
  assets/Levels/Level[0-9][0-9][0-9]/Level[0-9][0-9][0-9].kh 2>/dev/null || true)

# One room's two trials; a failure leaves a mark beside its log.
soak_room() {
  script=$1 number=$2
  room=$(expr "$number" + 0)
  out="$PARTS/room$number.log"
  "$TRIALS" monkey --keyhole "$KEYHOLE" --script "$script" --room "$room" --seeds 11,12,13 \
    --seconds "$SECONDS_EACH" >"$out" 2>&1 || touch "$out.failed"
  "$TRIALS" kill --keyhole "$KEYHOLE" --script "$script" --room "$room" --random 20 \
    --seed "$room" >>"$out" 2>&1 || touch "$out.failed"
}

seen=""
running=0
for script in $scripts; do
  number=$(basename "$script" .kh | cut -c6-8)
  case " $seen " in *" $number "*) continue ;; esac
  seen="$seen $number"
  soak_room "$script" "$number" &
  running=$((running + 1))
  if [ "$running" -ge "$JOBS" ]; then
    wait
    running=0
  fi
done
"$TRIALS" kill --keyhole "$KEYHOLE" --script tests/reliability/FirstRoom.kh --random 20 \
  >"$PARTS/fresh.log" 2>&1 || touch "$PARTS/fresh.log.failed"
wait
cat "$PARTS"/room*.log "$PARTS/fresh.log" >"$LOG"
grep '^TRIALS' "$LOG"
grep '^TRIALS' "$LOG" | awk -F'[:,] ' '{
  for (i = 2; i <= NF; i++) { split($i, kv, " "); v = kv[length(kv)]; n[i] += v }
} END { printf "TOTAL: runs %d, crashes %d, sanitizer reports %d, stuck %d, progress lowered or lost %d\n", n[2], n[3], n[4], n[5], n[6] }'
if ls "$PARTS"/*.failed >/dev/null 2>&1; then
  echo "soak: failures above; details in $LOG"
  exit 1
fi
