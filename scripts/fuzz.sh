#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, starting from the seed corpus
# in fuzz/corpus/<target> (read only: new inputs go to a working copy in the build folder).
# Prints one line per target; exits non-zero if any target found a crash, a leak, a hang
# or ran out of memory (the reproducer is kept in BUILD/fuzz-crashes/).
# Usage: scripts/fuzz.sh BUILD_DIR SECONDS_PER_TARGET
set -uo pipefail
build=${1:?build folder}
seconds=${2:?seconds per target}
root="$(cd "$(dirname "$0")/.." && pwd)"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
crashes="$build/fuzz-crashes"
mkdir -p "$crashes"
failed=0
for t in "$build"/fuzz/fuzz_*; do
  [ -x "$t" ] || continue
  name=$(basename "$t")
  work="$build/fuzz-corpus/$name"
  mkdir -p "$work"
  log="$build/fuzz-$name.log"
  "$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
       -artifact_prefix="$crashes/$name-" "$work" "$root/fuzz/corpus/$name" >"$log" 2>&1
  rc=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  corpus=$(ls "$work" | wc -l)
  if [ $rc -eq 0 ]; then
    echo "fuzz $name: ${seconds}s, ${runs:-?} runs, corpus $corpus, nothing found"
  else
    failed=1
    echo "fuzz $name: FOUND A FAULT after ${runs:-?} runs (exit $rc); see $log"
    grep -m1 -E 'ERROR: |runtime error:|==ERROR|SUMMARY' "$log" || true
    ls "$crashes"/"$name"-* 2>/dev/null | sed 's/^/  reproducer: /'
  fi
done
exit $failed
