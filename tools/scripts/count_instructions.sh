#!/usr/bin/env bash
# count_instructions.sh TARVO_SIM [UNITS...]
# Counts with callgrind the instructions that a crowded ranked battle takes a unit and a tick, at each crowd size of
# UNITS (20 150 300): the ticks (sim::playTick) of one battle of seed SEED (5501), after the warm-up battle in which
# the tables load. Instructions do not vary with the machine's load, so two builds or two commits compare exactly.
# With MISSES=1 callgrind also simulates the caches and the branch predictor (about three times slower), and each line
# adds, a unit and a tick, the reads and writes that miss the first-level data cache, the fetches that miss the
# instruction cache and the mispredicted conditional and indirect branches: at about one instruction a cycle these
# cost the battle as much as its instructions do.
set -euo pipefail

sim=$1
shift
[ $# -gt 0 ] || set -- 20 150 300
seed=${SEED:-5501}
misses=${MISSES:-0}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

simulate=()
header=$(printf '%-6s %14s %12s %10s' units instructions unit_ticks per_unit)
if [ "$misses" = 1 ]; then
  simulate=(--cache-sim=yes --branch-sim=yes)
  header+=$(printf ' %9s %9s %9s %9s' d1_read d1_write i1 mispred)
fi
echo "$header"
for units in "$@"; do
  # A part is dumped after each battle: the second is the measured battle alone. The names take in the copies that
  # the optimiser may make of a function (".cold", ".isra").
  line=$(valgrind --tool=callgrind "${simulate[@]}" --callgrind-out-file="$out/$units" --collect-atstart=no \
           --toggle-collect='tarvo::sim::playTick*' --dump-after='tarvo::sim::playOut*' \
           "$sim" --mode realtime --seed "$seed" --battles 1 --units "$units" 2>"$out/$units.log")
  part=$out/$units.2
  read -r -a counts <<<"$(sed -nE 's/^summary: (.*)/\1/p' "$part" 2>/dev/null || true)"
  instructions=${counts[0]:-0}
  if [ "$instructions" = 0 ]; then
    echo "callgrind counted nothing in the measured battle: are sim::playOut and sim::playTick in $sim?" >&2
    exit 1
  fi
  unit_ticks=$(sed -nE 's/.*"unit_ticks": ?([0-9]+).*/\1/p' <<<"$line")
  row=$(printf '%-6s %14s %12s %10s' "$units" "$instructions" "$unit_ticks" $((instructions / unit_ticks)))
  if [ "$misses" = 1 ]; then
    # The events, in callgrind's order: Ir Dr Dw I1mr D1mr D1mw ILmr DLmr DLmw Bc Bcm Bi Bim.
    per() { awk -v n="$1" -v d="$unit_ticks" 'BEGIN { printf "%9.1f", n / d }'; }
    row+=" $(per "${counts[4]}") $(per "${counts[5]}") $(per "${counts[3]}") $(per $((counts[10] + counts[12])))"
  fi
  echo "$row"
done
