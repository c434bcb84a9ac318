#!/usr/bin/env bash
# Builds the browser version into build/web/site: the page, its program and data, the
# manifest with the icons the game's renderer draws, and the service worker stamped with
# this build's version and files. Run scripts/setup.sh first (run.sh and test.sh do).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${VELMORA_JOBS:-$(nproc)}"
site=build/web/site

cmake --preset web >/dev/null
cmake --build --preset web -j"$jobs"

# The icons: the desktop renderer draws them with no display (SDL's offscreen driver). The
# release build draws them unless VELMORA_ICON_PRESET names another desktop build (the test
# command passes its sanitized debug build, already built, instead of building release too).
icons="${VELMORA_ICON_PRESET:-release}"
cmake --preset "$icons" >/dev/null
cmake --build --preset "$icons" -j"$jobs" --target velmora-icon
rm -rf "$site"
mkdir -p "$site"
# Mesa's own allocations are only suppressed by its library names, never ours.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-mesa.supp:print_suppressions=0"
for size in 192 512; do
  SDL_VIDEODRIVER=offscreen "build/$icons/src/app/velmora-icon" "$site/icon-$size.png" "$size" >/dev/null
done

cp build/web/src/app/web/velmora.{js,wasm,data} "$site/"
cp web/index.html web/manifest.webmanifest "$site/"

# The service worker caches exactly these files under a version made of their contents.
files=(index.html manifest.webmanifest velmora.js velmora.wasm velmora.data icon-192.png icon-512.png)
version="$(cd "$site" && cat "${files[@]}" | sha256sum | cut -c1-16)"
list="['./'$(printf ", './%s'" "${files[@]}")]"
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" web/sw.js >"$site/sw.js"
echo "build-web: $site (version $version)"
