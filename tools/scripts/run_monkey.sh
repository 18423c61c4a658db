#!/usr/bin/env bash
# Lets the monkey loose on every seed from FIRST to LAST, on a new device, for a stocked player, and for a stocked
# player keeping to one feature, at four window sizes (narrow, the design's, wide and a tablet's), JOBS runs at a time.
# Prints a line per run and a summary: the taps, the runs that failed with the command that plays one again, how many
# of the views with an opener some run reached and which no run did. A failed run's whole output stays in LOGS, and so
# does the list of views that some run reached.
#   tools/scripts/run_monkey.sh TAPS FIRST LAST [JOBS]
set -uo pipefail
cd "$(dirname "$0")/../.."

taps=${1:?taps}
first=${2:?first seed}
last=${3:?last seed}
jobs=${4:-2}
drive=${DRIVE:-build/dev/bin/tarvo-drive}
logs=${LOGS:-build/dev/monkey}
sizes=(960x640 1200x720 1920x1080 1024x768)
mkdir -p "$logs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: its name, then the driver's arguments.
runOne() {
  local name=$1
  shift
  if "$drive" "$@" >"$work/$name.txt" 2>&1 && ! grep -q 'Sanitizer\|runtime error:' "$work/$name.txt"; then
    echo "ok $name: $(grep '^Seed ' "$work/$name.txt")"
  else
    cp "$work/$name.txt" "$logs/$name.txt"
    echo "FAILED $name: $drive $*: $(grep -m1 'FAILED\|ERROR\|runtime error' "$work/$name.txt")"
  fi
}

runs=0
for ((seed = first; seed <= last; ++seed)); do
  for start in new stocked kept; do
    # Two seeds in a row cover each size with a new and a stocked start, four with one that keeps to a feature.
    case $start in
      new) place=$((2 * seed)) ;;
      stocked) place=$((2 * seed + 1)) ;;
      kept) place=$((3 * seed)) ;;
    esac
    size=${sizes[$((place % ${#sizes[@]}))]}
    args=()
    [[ $start != new ]] && args=(tests/journeys/parts/stocked.txt)
    # The stocked player keeping to the seed's one of the features' openers, as a tour's stop, goes deeper into it.
    [[ $start == kept ]] && args+=(--keep-to any)
    while (($(jobs -rp | wc -l) >= jobs)); do wait -n; done
    runOne "$start-$size-$seed" --size "$size" --monkey "$taps" --seed "$seed" "${args[@]}" &
    runs=$((runs + 1))
  done
done
wait

failed=0
for log in "$work"/*.txt; do
  if [[ -e "$logs/$(basename "$log")" ]]; then failed=$((failed + 1)); fi
done
reached=$(grep -h '^Views reached:' "$work"/*.txt | sed 's/^[^:]*:[^:]*://' | tr ' ' '\n' | sort -u | grep -c .)
openable=$(grep -h -m1 '^Views reached:' "$work"/*.txt | head -n 1 | sed -E 's/.* of the ([0-9]+) .*/\1/')
echo "$runs runs of $taps taps ($((runs * taps)) taps), $failed failed; views reached in some run: $reached of $openable"
# A view that some run reached is in no run's list of those not reached.
grep -h '^Views reached:' "$work"/*.txt | sed 's/^[^:]*:[^:]*://' | tr ' ' '\n' | grep . | sort -u >"$logs/reached-$first-$last.txt"
echo "Views that no run reached:" $(grep -h '^Views not reached:' "$work"/*.txt | sed 's/^[^:]*://' | tr ' ' '\n' |
  grep . | sort -u | comm -23 - "$logs/reached-$first-$last.txt")
((failed == 0))
