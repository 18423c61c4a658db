#!/usr/bin/env bash
# train_profile.sh TRAINING_BUILD PROFILE STAMP [LLVM_PROFDATA]
# Builds the instrumented tarvo-sim of TRAINING_BUILD and, unless STAMP is newer than it and than this script, plays
# battles of every mode and crowd size with it into the folder PROFILE, afresh, then touches STAMP. With LLVM_PROFDATA
# (clang's build), the battles' counts are then merged into PROFILE/battle.profdata. The release build
# with TARVO_PGO runs this at every build (cmake/profile.cmake), so that its profile is always of the code it compiles
# and of the battles named here.
# CMAKE_BUILD_PARALLEL_LEVEL, if set, caps the jobs of the build and of the battles.
set -euo pipefail

build=$1 profile=$2 stamp=$3 merge=${4:-}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
sim=$build/bin/tarvo-sim

cmake --build "$build" -j"$jobs" --target tarvo-sim
# A change of the battles below trains anew too.
[ -f "$stamp" ] && [ "$stamp" -nt "$sim" ] && [ "$stamp" -nt "$0" ] && exit 0

# Each line is one run: the mode, then how many units to keep on the field (none: as the decks play) and how many
# battles. The crowds are those that tarvo-bench measures; the trial plays its areas of line-up fights.
runs=()
for mode in pve realtime arena boss wave defence forever; do
  runs+=("$mode - 12" "$mode 20 6" "$mode 150 1")
done
runs+=("realtime 300 1" "trial - 6")

rm -rf "$profile" "$stamp"
mkdir -p "$profile"
printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -L 1 sh -c '
  sim=$0 mode=$1 units=$2 battles=$3
  crowd=""; [ "$units" = - ] || crowd="--units $units"
  "$sim" --mode "$mode" --seed 101 --battles "$battles" $crowd >/dev/null' "$sim"
counted=$(find "$profile" -name '*.gcda' -o -name '*.profraw' | wc -l)
[ -z "$merge" ] || "$merge" merge -o "$profile/battle.profdata" "$profile"/*.profraw
touch "$stamp"
echo "The battle's profile is trained: $counted files in $profile"
