#!/usr/bin/env bash
# Installs what is missing, builds every target with the sanitizers on and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc)"

# Includes run downwards only (docs/architecture.md); a wrong one fails before any build.
bash scripts/check-includes.sh

cmake --preset debug
cmake --build --preset debug -j"$jobs"
ctest --preset debug -j"$jobs"

# The threaded code runs once more under ThreadSanitizer.
cmake --preset tsan
cmake --build --preset tsan -j"$jobs" --target test_platform
ctest --preset tsan -j"$jobs"

# Every shipped level must load and be winnable.
# CMake puts each tool at build/debug/tools/<name>.
build/debug/tools/velmora-levelcheck assets/levels
