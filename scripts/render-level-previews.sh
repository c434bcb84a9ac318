#!/usr/bin/env bash
# Renders a preview of every shipped level (the board as the player first sees it, before the
# first tap) into docs/levels/LevelN.png with the desktop game's screenshot mode: no display
# needed (SDL's offscreen driver). Run again after changing a level or how the board is drawn.
#   bash scripts/render-level-previews.sh [BUILD_DIR]    (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
game="$build/src/app/velmora"
if [ ! -x "$game" ]; then
  cmake --preset release
  cmake --build --preset release -j"$(nproc)" --target velmora
  game="build/release/src/app/velmora"
fi
mkdir -p docs/levels
for file in assets/levels/Level*.json; do
  name="$(basename "$file" .json)"
  # 40 frames: the level has settled on the board, a dark one still shows it before its
  # window closes. Half the reference size keeps the pictures small.
  SDL_VIDEODRIVER=offscreen "$game" --level "$file" --screenshot "docs/levels/$name.png" \
    --frames 40 --size 360x640 > /dev/null 2>&1 ||
    { echo "render-level-previews: $name failed" >&2; exit 1; }
done
echo "render-level-previews: $(ls docs/levels/Level*.png | wc -l) previews in docs/levels"
