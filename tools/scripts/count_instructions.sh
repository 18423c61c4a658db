#!/usr/bin/env bash
# count_instructions.sh TARVO_SIM [UNITS...]
# Counts with callgrind the instructions that a crowded ranked battle takes a unit and a tick, at each crowd size of
# UNITS (20 150 300): the ticks (sim::playTick) of one battle of seed SEED (5501), after the warm-up battle in which
# the tables load. Instructions do not vary with the machine's load, so two builds or two commits compare exactly.
set -euo pipefail

sim=$1
shift
[ $# -gt 0 ] || set -- 20 150 300
seed=${SEED:-5501}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

printf '%-6s %14s %12s %10s\n' units instructions unit_ticks per_unit
for units in "$@"; do
  # A part is dumped after each battle: the second is the measured battle alone. The names take in the copies that
  # the optimiser may make of a function (".cold", ".isra").
  line=$(valgrind --tool=callgrind --callgrind-out-file="$out/$units" --collect-atstart=no \
           --toggle-collect='tarvo::sim::playTick*' --dump-after='tarvo::sim::playOut*' \
           "$sim" --mode realtime --seed "$seed" --battles 1 --units "$units" 2>"$out/$units.log")
  part=$out/$units.2
  instructions=$(sed -nE 's/^summary: ([0-9]+).*/\1/p' "$part" 2>/dev/null || true)
  if [ -z "$instructions" ] || [ "$instructions" = 0 ]; then
    echo "callgrind counted nothing in the measured battle: are sim::playOut and sim::playTick in $sim?" >&2
    exit 1
  fi
  unit_ticks=$(sed -nE 's/.*"unit_ticks": ?([0-9]+).*/\1/p' <<<"$line")
  printf '%-6s %14s %12s %10s\n' "$units" "$instructions" "$unit_ticks" $((instructions / unit_ticks))
done
