#!/usr/bin/env bash
# lay_out.sh LLVM_BOLT PROGRAM TRAINING...
# Lays PROGRAM's code out anew after its link, from where its time goes: llvm-bolt copies it with counters on every
# branch, TRAINING is run (its word {} stands for that copy, which lies beside PROGRAM and so finds the same data),
# and llvm-bolt then rewrites PROGRAM from what was counted: the blocks of each function in the order the training
# ran them, the hot functions together and apart from the cold ones, and the blocks that never ran moved out of the
# functions' way. Instructions keep their order within a block, so nothing that is computed changes. PROGRAM must be
# linked with its relocations (--emit-relocs). CMAKE_BUILD_PARALLEL_LEVEL, if set, caps the training's jobs.
set -euo pipefail

# llvm-bolt finds its runtime beside where it lies, not beside a link to it.
bolt=$(readlink -f "$1") program=$2
shift 2
counting=$program.counting
counts=$(mktemp -d)
# A program left as linked would look up to date to the next build: unless it is laid out, it is linked again.
finish() {
  local status=$?
  rm -rf "$counts" "$counting" "$program.laid-out"
  [ "$status" = 0 ] || rm -f "$program"
}
trap finish EXIT

"$bolt" "$program" -instrument -o "$counting" --instrumentation-file="$counts/run" --instrumentation-file-append-pid \
  >"$counts/instrument.log" 2>&1 || { cat "$counts/instrument.log"; exit 1; }
command=()
for word in "$@"; do command+=("${word//\{\}/$counting}"); done
"${command[@]}" >"$counts/training.log" 2>&1 || { cat "$counts/training.log"; exit 1; }
merged=$counts/merged.fdata
"$(dirname "$bolt")/merge-fdata" "$counts"/run.*.fdata >"$merged" 2>"$counts/merge.log" || { cat "$counts/merge.log"; exit 1; }
"$bolt" "$program" -o "$program.laid-out" -data="$merged" -reorder-blocks=ext-tsp -reorder-functions=hfsort+ \
  -split-functions -split-all-cold -split-eh -icf=1 >"$counts/optimise.log" 2>&1 || { cat "$counts/optimise.log"; exit 1; }
chmod --reference="$program" "$program.laid-out"
mv "$program.laid-out" "$program"
