#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev nlohmann-json3-dev libstb-dev libpng-dev
  libsdl2-dev libgles-dev libegl-dev libopenal-dev fonts-dejavu-core
  # Mesa's software renderer: a real GLES context with no display (screenshots, render tests)
  libgl1-mesa-dri
  clang clang-format libclang-rt-14-dev
  xvfb
  # xdg-open: the desktop game opens web pages and the shared picture's folder with it
  xdg-utils
  # Web requests and video for the online services; the development server and its videos
  libcurl4-openssl-dev libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  python3 ffmpeg curl
  # The browser build and its tests: Emscripten (with its wasm optimiser), a browser to drive
  # headless, Node for the test driver, fonttools to cut the font down to the glyphs we show
  emscripten binaryen chromium nodejs fonttools
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm comes with NodeSource's nodejs; Debian's own nodejs has it as a package of its own.
if ! command -v npm >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends npm
fi

# The Node modules of the browser build and its tests, into the repo's own node_modules
# (git-ignored). playwright-core drives Debian's chromium and never downloads a browser.
repo="$(cd "$(dirname "$0")/.." && pwd)"
if [ ! -f "$repo/node_modules/.package-lock.json" ] ||
   [ "$repo/package-lock.json" -nt "$repo/node_modules/.package-lock.json" ]; then
  (cd "$repo" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
