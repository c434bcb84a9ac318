#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release
cmake --build --preset release -j"$(nproc)"
if [ -x build/release/src/app/velmora ]; then
  exec build/release/src/app/velmora "$@"
fi
exec build/release/src/app/velmora-headless "$@"
