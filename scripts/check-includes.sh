#!/usr/bin/env bash
# Checks that every #include "..." under src/ follows the layer order of docs/architecture.md:
# a folder includes only its own layer and the layers below it, so no include can tie the
# board back to the game controller again. tools/, tests/ and bench/ may include anything.
#
#   bash scripts/check-includes.sh [SRC_DIR]     exit 0: clean; exit 1: each wrong include listed
set -euo pipefail
cd "$(dirname "$0")/.."
src="${1:-src}"

# What each folder may include besides itself, lowest layer first. Keep in step with the table
# in docs/architecture.md.
declare -A allowed=(
  [platform]=""
  [core]="platform"
  [persist]="platform core"
  [audio]="platform core persist"
  [actors]="platform core persist audio board"
  [board]="platform core persist audio actors specials"
  [specials]="platform core persist audio board actors"
  [levels]="platform core persist audio board actors specials"
  [flow]="platform core persist audio board actors specials levels"
  [services]="platform core persist audio board actors specials levels flow"
  [share]="platform core persist audio board actors specials levels flow services"
  [ui]="platform core persist audio board actors specials levels flow services share"
  [app]="platform core persist audio board actors specials levels flow services share ui"
)

# The board's plain value types that level files store: they include no game header, so any
# game folder may name them (the sound bank picks a weapon's clip by WeaponType).
vocabulary=" board/WeaponType.h board/TrapType.h board/TypeLevel.h board/FightingDirection.h "

failures=0
report() {
  echo "$1"
  failures=$((failures + 1))
}

while IFS= read -r file; do
  rel="${file#"$src"/}"
  from="${rel%%/*}"
  [ "$from" = "$rel" ] && continue  # a file directly in src/ belongs to no layer
  if [ -z "${allowed[$from]+set}" ]; then
    report "$file: the folder src/$from/ has no place in the layer order (docs/architecture.md)"
    continue
  fi
  while IFS=: read -r line include; do
    include="${include#*\"}"
    include="${include%%\"*}"
    [[ "$include" == */* ]] || continue  # a neighbour in the same folder
    to="${include%%/*}"
    # A backend (headless, sdl, web) is chosen by the program in src/app/ alone; inside the
    # engine layer only the backend's own files name it.
    if [[ "$include" == platform/backends/*/* && "$from" != app ]]; then
      backend="${include#platform/backends/}"
      backend="platform/backends/${backend%%/*}/"
      if [[ "$rel" != "$backend"* ]]; then
        report "$file:$line: $include: only src/app/ and the backend itself include a backend"
        continue
      fi
    fi
    [ "$to" = "$from" ] && continue
    if [[ "$vocabulary" == *" $include "* && "$from" != platform ]]; then
      continue
    fi
    if [[ " ${allowed[$from]} " != *" $to "* ]]; then
      report "$file:$line: $from/ may not include $include (it may include: ${allowed[$from]:-nothing outside platform/})"
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

# The shared value types must stay free of game headers, or the exception above would let a
# cycle through.
for header in $vocabulary; do
  [ -f "$src/$header" ] || continue
  if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$src/$header" >/dev/null; then
    report "$src/$header: a shared value type may include only standard headers"
  fi
done

if ((failures)); then
  echo "check-includes: $failures include(s) break the layer order of docs/architecture.md"
  exit 1
fi
echo "check-includes: every include under $src/ follows the layer order"
