#!/usr/bin/env bash
# The desktop program under its sanitizers, played by a monkey: for every shipped level, a
# settings file with that level reached, then the game started on SDL's offscreen driver
# (no display), the menu's play button pressed and random taps all over the screen, frame by
# fixed frame, until a screenshot is written. Any sanitizer report or a non-zero exit fails it.
#
#   bash scripts/desktop-monkey.sh [BUILD_DIR] [FRAMES_PER_LEVEL] [SEED]
#
# Defaults: build/debug (ASan+UBSan), 240 frames (4 s of play), a random seed (printed).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/debug}"
frames="${2:-240}"
seed="${3:-$RANDOM}"
game="$build/src/app/velmora"
sim="$build/tools/velmora-sim"
if [ ! -x "$game" ]; then
  echo "desktop-monkey: $game is not built (SDL2, GLES2 or OpenAL missing?)" >&2
  exit 1
fi
export SDL_VIDEODRIVER=offscreen
# Mesa's own allocations are only suppressed by its library names, never ours.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-mesa.supp:print_suppressions=0"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=1:abort_on_error=0"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The screen is 180 x 320 pixels, 25 to a world unit, the world's origin at its centre; the
# play button's centre lies at (90, 135) from the lower left.
hole_pixels() {
  grep -o '"position": *\[[^]]*\]' "$1" | tr -d '"positn:[] ' |
    awk -F, '{ printf "%d,%d\n", 90 + 25 * $1, 160 + 25 * $2 }'
}

play_level() {
  local level=$1 n
  n="$(basename "$level" .json)"
  n="${n#Level}"
  RANDOM=$((seed + n))
  "$sim" --level "$level" --store "$work/$n.db" --progress "$n" > /dev/null
  local holes
  mapfile -t holes < <(hole_pixels "$level")
  # Two taps in three on a hole, the others anywhere (the popups' buttons among them).
  local taps=(--tap 90,135@10) frame
  for ((frame = 60; frame < frames; frame += 8 + RANDOM % 12)); do
    if ((RANDOM % 3)); then
      taps+=(--tap "${holes[RANDOM % ${#holes[@]}]}@$frame")
    else
      taps+=(--tap "$((RANDOM % 180)),$((RANDOM % 320))@$frame")
    fi
  done
  if "$game" --screenshot "$work/$n.png" --frames "$frames" --size 180x320 \
      --prefs "$work/$n.db" "${taps[@]}" > "$work/$n.log" 2>&1 &&
      ! grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$work/$n.log"; then
    echo "level $n: $(( ${#taps[@]} / 2 )) taps, $frames frames, clean"
  else
    echo "level $n: FAILED (seed $seed)"
    cat "$work/$n.log"
    return 1
  fi
}

echo "desktop-monkey: seed $seed, $frames frames per level, $game"
pids=()
status=0
for level in assets/levels/Level*.json; do
  play_level "$level" &
  pids+=($!)
  # Three levels at a time: each is one process with its own software GL context.
  if ((${#pids[@]} >= 3)); then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
