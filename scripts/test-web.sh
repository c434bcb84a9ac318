#!/usr/bin/env bash
# The browser version: built, then played by touch in headless chromium (tests/web), then
# measured (bench/web-page.mjs: sizes against the download budget, first frame, frame times).
# Run scripts/setup.sh first (test.sh does).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh
# One file at a time: the update test waits on chromium's own service-worker timing, which
# another file's browsers running beside it can push past its limits.
node --test --test-concurrency=1 --test-reporter=spec --test-timeout=240000 tests/web/game.test.mjs \
  tests/web/services.test.mjs
node bench/web-page.mjs
