#!/bin/sh
# The long trials of every room with a solution script, against a built keyhole: the monkey for
# SECONDS of game time (default 300) on three seeds, then the solution from the room's restart;
# and the solution killed at every store step and at 20 random moments. Prints one figures line
# per trial and a total. Usage: sh tools/soak.sh [BUILD_DIR] [SECONDS]
# (a sanitizer build is the one to soak: sh tools/soak.sh build-asan)
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
SECONDS_EACH=${2:-300}
TRIALS="$BUILD/tests/reliability/keyhole_trials"
KEYHOLE="$BUILD/app/keyhole"
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
LOG="$BUILD/soak.log"
: > "$LOG"
status=0
scripts=$(ls game/Levels/Level[0-9][0-9][0-9]/tests/Level[0-9][0-9][0-9].kh \
  tests/game/Levels/scripts/Level[0-9][0-9][0-9].kh \
  game/Levels/Level[0-9][0-9][0-9]/Level[0-9][0-9][0-9].kh \
  assets/Levels/Level[0-9][0-9][0-9]/Level[0-9][0-9][0-9].kh 2>/dev/null || true)
seen=""
for script in $scripts; do
  number=$(basename "$script" .kh | cut -c6-8)
  case " $seen " in *" $number "*) continue ;; esac
  seen="$seen $number"
  room=$(expr "$number" + 0)
  "$TRIALS" monkey --keyhole "$KEYHOLE" --script "$script" --room "$room" --seeds 11,12,13 \
    --seconds "$SECONDS_EACH" >>"$LOG" 2>&1 || status=1
  "$TRIALS" kill --keyhole "$KEYHOLE" --script "$script" --room "$room" --random 20 \
    --seed "$room" >>"$LOG" 2>&1 || status=1
done
"$TRIALS" kill --keyhole "$KEYHOLE" --script tests/reliability/FirstRoom.kh --random 20 \
  >>"$LOG" 2>&1 || status=1
grep '^TRIALS' "$LOG"
grep '^TRIALS' "$LOG" | awk -F'[:,] ' '{
  for (i = 2; i <= NF; i++) { split($i, kv, " "); v = kv[length(kv)]; n[i] += v }
} END { printf "TOTAL: runs %d, crashes %d, sanitizer reports %d, stuck %d, progress lowered or lost %d\n", n[2], n[3], n[4], n[5], n[6] }'
[ $status -eq 0 ] || echo "soak: failures above; details in $LOG"
exit $status
