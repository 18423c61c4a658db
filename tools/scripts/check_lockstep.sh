#!/usr/bin/env bash
# Plays N ranked matches between two clients through the stand-in's fight relay. In each, one side's fight link is hung
# up or falls silent at a random moment, and that side rejoins while the other plays on. Both sides must find the match
# decided at the same tick, with the same fingerprint, winner and chain of every tick's fingerprint, and each side's
# uploaded record must replay to the same tick, fingerprint and winner.
# Prints a line per match and a summary; fails if any match does. FIRST and LAST play only those matches of the N that
# SEED plans, to see one again alone.
#   tools/scripts/check_lockstep.sh [N] [SEED] [FIRST] [LAST]
set -euo pipefail
cd "$(dirname "$0")/../.."

matches=${1:-10}
seed=${2:-1}
first=${3:-1}
final=${4:-$matches}
drive=${DRIVE:-build/dev/bin/tarvo-drive}
# The whole log of each failed match goes there.
logs=${LOGS:-build/dev/lockstep}
parts=$PWD/tests/journeys/parts
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
RANDOM=$seed

# Both players sign in and reach the ranked lobby.
opening() {
  cat <<SCRIPT
include $parts/sign_in.txt
server grant starter_map 10
server grant level 10
server grant deck 1 4 10 14 19 20 1001 8 2 6
# Tickets for the matches out of the free hours.
server grant item 169 $((matches + 10))
relaunch
tap LoginLayer/Button_Login
tap Button_Login
include $parts/enter_game.txt
wait HomeScene
tap SecondDayHeroTryLayer/btn_i_got
gone SecondDayHeroTryLayer
tap Button_qualifyting
wait QualifyingLayer
SCRIPT
}

# A side leaves the decided match and watches its own record of it, the newest in its list, which comes first.
replay() {
  cat <<SCRIPT
player $1
wait Button_ok 30
advance 3
tap Button_ok
wait QualifyingLayer 30
tap Button_my_rec
wait QualifyingMyRecord
tap QualifyingMyRecord/Button_play
wait ReplayFightScene 30
tap Button_Speed
same-replay $2
wait ReplayOverLayer 30
tap ReplayOverLayer/Button_Exit
wait QualifyingLayer 30
SCRIPT
}

# Match $1: the side $2 is cut off ($3: fight-cut or fight-silence) after $4 seconds, while the other plays $5 more.
match() {
  local other=A
  [[ $2 == A ]] && other=B
  cat <<SCRIPT
# match $1: $2 $3 after ${4}s, the other plays ${5}s meanwhile
player A
tap Button_match
wait QualifyingMatchLayer
player B
tap Button_match
wait NormalFightScene 30
player A
wait NormalFightScene 30
gone QualifyingVsLayer 10
play-cards $4
player $2
server $3
player $other
play-cards $5
player $2
wait NormalFightScene 30
play-cards 20
player $other
play-cards 20
player A
play-cards 300
same-battle m$1
player B
play-cards 300
same-battle m$1
SCRIPT
  replay A "m$1"
  replay B "m$1"
}

plan=$work/plan.txt
: > "$plan"
for ((i = 1; i <= matches; i++)); do
  sides=(A B)
  cuts=(fight-cut fight-silence)
  echo "$i ${sides[RANDOM % 2]} ${cuts[RANDOM % 2]} $((2 + RANDOM % 40)) $((1 + RANDOM % 20))" >> "$plan"
done

# One driver run plays the matches from the first not yet played; a failed match ends the run, and the next one
# starts afresh with the rest.
failures=0
started=$(date +%s)
next=$first
while ((next <= final)); do
  script=$work/run.txt
  {
    opening
    echo "player B"
    echo "wait LoginLayer"
    opening
    sed -n "$next,${final}p" "$plan" | while read -r i side cut after meanwhile; do
      match "$i" "$side" "$cut" "$after" "$meanwhile"
    done
  } > "$script"
  log=$work/run.log
  status=0
  # shellcheck disable=SC2086 # DRIVE_ARGS is a list of words, as -v
  "$drive" ${DRIVE_ARGS:-} --data-dir "$work/data$next" "$script" > "$log" 2>&1 || status=$?
  rm -rf "$work/data$next"
  last=$((next - 1))
  while read -r i side cut after meanwhile; do
    a=$(grep -m1 "^battle m$i: " "$log" | cut -d' ' -f3- || true)
    b=$(grep "^battle m$i: " "$log" | sed -n 2p | cut -d' ' -f3- || true)
    replays=$(grep -c "^replay m$i: " "$log" || true)
    [[ -n $a && -n $b && $replays == 2 ]] || break
    echo "match $i: $side $cut after ${after}s: $a"
    last=$i
  done < <(sed -n "$next,${final}p" "$plan")
  if ((status != 0)); then
    failed=$((last + 1))
    if ((failed > final)); then failed=$final; fi
    failures=$((failures + 1))
    echo "match $failed: FAILED ($(sed -n "${failed}p" "$plan" | cut -d' ' -f2-)): $(grep -m1 '^FAILED' "$log" || tail -n1 "$log")"
    mkdir -p "$logs" && cp "$log" "$logs/failed-$failed.log"
    last=$failed
  fi
  next=$((last + 1))
done
echo "$((final - first + 1)) matches, $failures failed, seed $seed, $(($(date +%s) - started))s, load $(cut -d' ' -f1-3 /proc/loadavg)"
((failures == 0))
