#!/usr/bin/env bash
# Lets the monkey loose twice with the same seed and size, side by side, on a new device and then for a stocked player,
# and fails unless both runs of each give the same trace of every tap and screen: a run that fails can be played again
# from its seed and size.
#   tools/scripts/check_monkey_replay.sh [TAPS] [SEED] [SIZE]
set -euo pipefail
cd "$(dirname "$0")/../.."

taps=${1:-1500}
seed=${2:-1}
size=${3:-960x640}
drive=${DRIVE:-build/dev/bin/tarvo-drive}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
for start in new stocked; do
  script=()
  [[ $start == stocked ]] && script=(tests/journeys/parts/stocked.txt)
  runs=()
  for run in 1 2; do
    "$drive" --size "$size" --monkey "$taps" --seed "$seed" "${script[@]}" >"$work/$start-$run.txt" 2>&1 &
    runs+=($!)
  done
  for run in "${runs[@]}"; do
    if ! wait "$run"; then
      echo "FAILED the monkey on a $start account:"
      tail -n 5 "$work/$start-1.txt" "$work/$start-2.txt"
      exit 1
    fi
  done
  first=$(grep '^Seed ' "$work/$start-1.txt")
  second=$(grep '^Seed ' "$work/$start-2.txt")
  if [[ $first == "$second" ]]; then
    echo "$start: $first"
  else
    echo "FAILED $start: the same seed went two ways: $first / $second"
    failed=1
  fi
done
exit $failed
