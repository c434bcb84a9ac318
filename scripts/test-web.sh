#!/usr/bin/env bash
# The browser version: built, then played by touch in headless chromium (tests/web), then
# measured (bench/web-page.mjs: sizes against the download budget, first frame, frame times).
# Run scripts/setup.sh first (test.sh does).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh
node --test --test-reporter=spec --test-timeout=240000 tests/web/game.test.mjs tests/web/services.test.mjs
node bench/web-page.mjs
