#!/usr/bin/env bash
# play_training.sh TARVO_SIM
# Plays with TARVO_SIM the battles that the release's optimisations learn from: every mode and crowd size, on
# CMAKE_BUILD_PARALLEL_LEVEL (or every) core. train_profile.sh plays them for the compiler's profile, lay_out.sh for
# the layout of tarvo-sim's code.
set -euo pipefail

sim=$1
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# Each line is one run: the mode, then how many units to keep on the field (none: as the decks play) and how many
# battles. The crowds are those that tarvo-bench measures; the trial plays its areas of line-up fights.
runs=()
for mode in pve realtime arena boss wave defence forever; do
  runs+=("$mode - 12" "$mode 20 6" "$mode 150 1")
done
runs+=("realtime 300 1" "trial - 6")

printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -L 1 sh -c '
  sim=$0 mode=$1 units=$2 battles=$3
  crowd=""; [ "$units" = - ] || crowd="--units $units"
  "$sim" --mode "$mode" --seed 101 --battles "$battles" $crowd >/dev/null' "$sim"
