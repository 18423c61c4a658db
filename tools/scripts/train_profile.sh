#!/usr/bin/env bash
# train_profile.sh TRAINING_BUILD PROFILE STAMP [LLVM_PROFDATA]
# Builds the instrumented tarvo-sim of TRAINING_BUILD and, unless STAMP is newer than it and than this script and
# play_training.sh, plays the battles of play_training.sh with it into the folder PROFILE, afresh, then touches STAMP.
# With LLVM_PROFDATA (clang's build), the battles' counts are then merged into PROFILE/battle.profdata. The release
# build with TARVO_PGO runs this at every build (cmake/profile.cmake), so that its profile is always of the code it
# compiles and of the battles named there.
# CMAKE_BUILD_PARALLEL_LEVEL, if set, caps the jobs of the build and of the battles.
set -euo pipefail

build=$1 profile=$2 stamp=$3 merge=${4:-}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
sim=$build/bin/tarvo-sim

cmake --build "$build" -j"$jobs" --target tarvo-sim
# A change of the battles trains anew too.
training=$(dirname "$0")/play_training.sh
[ -f "$stamp" ] && [ "$stamp" -nt "$sim" ] && [ "$stamp" -nt "$0" ] && [ "$stamp" -nt "$training" ] && exit 0

rm -rf "$profile" "$stamp"
mkdir -p "$profile"
"$training" "$sim"
counted=$(find "$profile" -name '*.gcda' -o -name '*.profraw' | wc -l)
[ -z "$merge" ] || "$merge" merge -o "$profile/battle.profdata" "$profile"/*.profraw
touch "$stamp"
echo "The battle's profile is trained: $counted files in $profile"
