#!/usr/bin/env bash
# The long runs the test command keeps short, on the debug build (ASan+UBSan):
#   - velmora-monkey over every shipped level, 1,000,000 taps by default;
#   - the desktop program's monkey, 1,800 frames (30 s of play) per level;
#   - the settings store's kill test, 50 times over (400 kills while saving).
#
#   bash scripts/soak.sh [TAPS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
taps="${1:-1000000}"
seed="${2:-$RANDOM}"
cmake --preset debug > /dev/null
cmake --build --preset debug -j"$(nproc)"

build/debug/tools/velmora-monkey assets/levels --taps "$taps" --seconds 86400 --seed "$seed"
bash scripts/desktop-monkey.sh build/debug 1800 "$seed"
build/debug/tests/test_persist --gtest_filter='CrashFixture.*' --gtest_repeat=50 --gtest_brief=1
echo "soak: $taps taps, the desktop monkey and 400 kills while saving, all clean"
