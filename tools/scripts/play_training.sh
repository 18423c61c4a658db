#!/usr/bin/env bash
# play_training.sh PROGRAM [WORD...]
# Plays with PROGRAM the battles that the release's optimisations learn from: every mode and crowd size, on
# CMAKE_BUILD_PARALLEL_LEVEL (or every) core. PROGRAM is tarvo-sim, or, with the word sim, the game or tarvo-bench,
# which play the same battles under it. train_profile.sh plays them for the compiler's profile, lay_out.sh for the
# layout of each program's code.
set -euo pipefail

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# Each line is one run: the mode, then how many units to keep on the field (none: as the decks play) and how many
# battles. The crowds are those that tarvo-bench measures; the trial plays its areas of line-up fights.
runs=()
for mode in pve realtime arena boss wave defence forever; do
  runs+=("$mode - 12" "$mode 20 6" "$mode 150 1")
done
runs+=("realtime 300 1" "trial - 6")

# xargs puts each run's three words after the program's.
printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -L 1 bash -c '
  program=("${@:1:$#-3}")
  mode=${*: -3:1} units=${*: -2:1} battles=${*: -1:1}
  crowd=(); [ "$units" = - ] || crowd=(--units "$units")
  "${program[@]}" --mode "$mode" --seed 101 --battles "$battles" "${crowd[@]}" >/dev/null' bash "$@"
