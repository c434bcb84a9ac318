#!/usr/bin/env bash
# Builds the fuzz targets (the `fuzz` preset: clang, libFuzzer, ASan+UBSan, every library
# instrumented) and runs each for SECONDS from its seed corpus in fuzz/corpus/<target>.
# New inputs go to a scratch folder (kept with --keep); a crash leaves its input as
# crash-* in the current folder and fails the run.
#
#   bash scripts/fuzz.sh [SECONDS] [--keep DIR]     # 20 s each is a short round
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
keep=""
if [ "${2:-}" = "--keep" ]; then keep="${3:?--keep needs a folder}"; fi
jobs="$(nproc)"
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j"$jobs"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
status=0
for seeds in fuzz/corpus/*/; do
  target="$(basename "$seeds")"
  program="build/fuzz/fuzz/fuzz_$target"
  [ -x "$program" ] || { echo "fuzz: $program is not built" >&2; status=1; continue; }
  work="${keep:-$scratch}/$target"
  mkdir -p "$work"
  log="$scratch/$target.log"
  if "$program" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
      "$work" "$seeds" > "$log" 2>&1; then
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')"
    edges="$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')"
    echo "fuzz_$target: $runs executions, $edges edges, ${seconds} s, 0 failures"
  else
    echo "fuzz_$target: FAILED"
    tail -60 "$log"
    status=1
  fi
done
exit $status
