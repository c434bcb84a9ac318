#!/usr/bin/env bash
# Renders every screen of the game into docs/screens/ (PNG, 720 x 1280), as a player reaches
# it: the menu, the level select, levels of each kind in play, the win, lose and hint popups.
# Needs the release build (bash scripts/run.sh builds it) and no display.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${VELMORA:-build/release/src/app/velmora}
out=${1:-docs/screens}
if [ ! -x "$game" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release -j"${JOBS:-6}" --target velmora
fi
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
scenes=(menu select play:1 play:2 play:3 play:4 play:5 play:6 play:7 play:8 play:9
        play:10 play:11 play:12 win:1 win:12 lose:3 hint:1)
failed=0
for scene in "${scenes[@]}"; do
    file="$out/${scene/:/-}.png"
    if "$game" --screenshot "$file" --scene "$scene" >/dev/null 2>/tmp/velmora-screens.err; then
        echo "screens: $file"
    else
        rm -f "$file"
        echo "screens: $scene failed: $(tail -1 /tmp/velmora-screens.err)" >&2
        failed=1
    fi
done
exit $failed
