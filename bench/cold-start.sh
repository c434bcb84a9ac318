#!/usr/bin/env bash
# Cold start to the first frame drawn, as the game logs it ("first frame N ms after start"),
# over a number of runs of the menu in a hidden window (no display needed). Goal: at most
# 150 ms. Prints the fastest, the median and the slowest run.
#   bash bench/cold-start.sh [runs] [game binary]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
game=${2:-build/release/src/app/velmora}
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for _ in $(seq "$runs"); do
    "$game" --screenshot "$out/menu.png" --scene menu | sed -n 's/.*first frame after \([0-9]*\) ms/\1/p'
done | sort -n | awk '{ v[NR] = $1 } END {
    printf "cold start to the first frame: fastest %d ms, median %d ms, slowest %d ms (%d runs)\n",
           v[1], v[int((NR + 1) / 2)], v[NR], NR }'
