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

# Every test that touches a queue fed from another thread runs once more under
# ThreadSanitizer: the engine layer (queue, log, log file), the services (the advert network's
# thread racing the frames) and the screens (rewards reaching the popups).
cmake --preset tsan
cmake --build --preset tsan -j"$jobs" --target test_platform test_services test_screens
for program in test_platform test_services test_screens; do
  build/tsan/tests/$program --gtest_brief=1
done

# Every shipped level must load and be winnable.
# CMake puts each tool at build/debug/tools/<name>.
build/debug/tools/velmora-levelcheck assets/levels

# Monkeys under ASan+UBSan: random taps, presses, waits and restarts through the headless game
# over every shipped level (replays and next levels included), then the desktop program on
# SDL's offscreen driver. Bounded in time; scripts/soak.sh runs them long.
# Two monkeys of 10,000 taps each side by side, each with its own seed (printed).
build/debug/tools/velmora-monkey assets/levels --taps 10000 --seconds 55 & first=$!
build/debug/tools/velmora-monkey assets/levels --taps 10000 --seconds 55
wait "$first"
bash scripts/desktop-monkey.sh build/debug 150

# Every fuzz target, built with clang and libFuzzer over instrumented libraries, for 20 s on
# its committed seed corpus; scripts/fuzz.sh SECONDS runs them long.
bash scripts/fuzz.sh 20

# The browser version, played by touch in headless chromium, and its size and speed report.
# Its icons are drawn by the debug build above rather than a release build of their own.
VELMORA_ICON_PRESET=debug bash scripts/test-web.sh
