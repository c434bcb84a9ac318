#!/usr/bin/env bash
# The browser version: built, then played by touch in headless chromium (tests/web), then
# measured (bench/web-page.mjs: sizes against the download budget, first frame, frame times).
# Run scripts/setup.sh first (test.sh does).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh
# One file at a time: each drives headless browsers of its own, and on a small machine two
# files at once slow each other's timed checks.
node --test --test-concurrency=1 --test-reporter=spec --test-timeout=300000 tests/web/game.test.mjs \
  tests/web/services.test.mjs
node bench/web-page.mjs
