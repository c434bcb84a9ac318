#!/usr/bin/env bash
# Measures every shipped level with the checker and writes docs/levels.md and its curve
# (docs/levels/curve.svg).   bash scripts/level-report.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
if [ ! -x "$build/tools/velmora-levelreport" ]; then
  cmake --preset release
  cmake --build --preset release -j"$(nproc)" --target velmora-levelcheck velmora-levelreport
  build="build/release"
fi
check="$(mktemp)"
trap 'rm -f "$check"' EXIT
"$build/tools/velmora-levelcheck" assets/levels --json > "$check"
"$build/tools/velmora-levelreport" "$check" assets/levels docs
echo "level-report: docs/levels.md and docs/levels/curve.svg written"
