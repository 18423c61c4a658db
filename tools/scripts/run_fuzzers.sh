#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz, or those named after the seconds and jobs, for so many seconds, side by side,
# from the committed cases and what earlier runs gathered. Fails if any finds something: the input is left in
# build/fuzz/findings/<name>/, and belongs in fuzz/cases/<name>/ once it is mended.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-300}
jobs=${2:-$(nproc)}
shift $(($# < 2 ? $# : 2))
status=0
# The targets that write the player's files write them thousands of times a second: in memory, where there is some, as
# the disk's flushes would leave them idle most of the time.
scratch=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
targets=(build/fuzz/bin/fuzz_*)
if [ $# -gt 0 ]; then
  targets=()
  for name in "$@"; do
    [ -x "build/fuzz/bin/fuzz_$name" ] || { echo "no fuzz target $name" >&2; exit 1; }
    targets+=("build/fuzz/bin/fuzz_$name")
  done
fi
for target in "${targets[@]}"; do
  name=${target##*/fuzz_}
  mkdir -p "build/fuzz/corpus/$name" "build/fuzz/findings/$name"
  echo "$target -max_total_time=$seconds -timeout=25 -rss_limit_mb=4096 -print_final_stats=1" \
    "-artifact_prefix=build/fuzz/findings/$name/ build/fuzz/corpus/$name fuzz/cases/$name > build/fuzz/$name.log 2>&1" \
    "|| echo FAILED $name"
done | xargs -P "$jobs" -I COMMAND sh -c COMMAND | tee build/fuzz/failures.txt

for target in "${targets[@]}"; do
  name=${target##*/fuzz_}
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/$name.log" | grep -o '[0-9]*$' || echo 0)
  findings=$(find "build/fuzz/findings/$name" -type f | wc -l)
  echo "$name: $runs inputs in ${seconds}s, $findings found"
  [ "$findings" -eq 0 ] || status=1
done
[ ! -s build/fuzz/failures.txt ] || status=1
exit $status
