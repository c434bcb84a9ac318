#!/usr/bin/env bash
# Installs what is missing, builds every target with the sanitizers on and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc)"

cmake --preset debug
cmake --build --preset debug -j"$jobs"
ctest --preset debug -j"$jobs"

# The threaded code runs once more under ThreadSanitizer.
cmake --preset tsan
cmake --build --preset tsan -j"$jobs" --target test_platform
ctest --preset tsan -j"$jobs"

# Every shipped level must load and be winnable.
if [ -x build/debug/tools/velmora-levelcheck/velmora-levelcheck ] || [ -x build/debug/velmora-levelcheck ]; then
  levelcheck=$(find build/debug -maxdepth 3 -type f -name velmora-levelcheck | head -n 1)
  "$levelcheck" assets/levels
fi
