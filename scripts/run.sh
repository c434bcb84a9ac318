#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it (--web [PORT]: the browser version,
# served on http://127.0.0.1:PORT/, 8080 unless given).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# --web [PORT]: the browser version, built and served on this machine only.
if [ "${1:-}" = "--web" ]; then
  bash scripts/build-web.sh
  exec node scripts/serve-web.mjs build/web/site "${2:-8080}"
fi
cmake --preset release
cmake --build --preset release -j"$(nproc)"
if [ -x build/release/src/app/velmora ]; then
  exec build/release/src/app/velmora "$@"
fi
exec build/release/src/app/velmora-headless "$@"
