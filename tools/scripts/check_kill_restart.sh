#!/usr/bin/env bash
# Kills the client at random moments while a new player registers, buys the rest of an upgrade in the town, plays and
# changes the settings, and starts it again each time on the same data folder: every file must still read, the stand-in's
# store must be whole and hold every purchase whose answer reached the client, and never half of one, and the client
# must come back with the account that it had written down.
set -euo pipefail
cd "$(dirname "$0")/../.."

rounds=${1:-20}
source tools/scripts/restart_rounds.sh

# The castle's eleventh level, bought on the countdown bar for the 16 minutes or so that are left of it: 9 diamonds.
# The upgrade is granted before the diamonds, so that no moment between the grants looks like half a purchase.
write_script "$work/play.txt" <<'SCRIPT'
tap Button_Register
fill Sprite_UserName Kimberly
fill Sprite_Password swordfish
tap Button_Register
tap Button_EnterGame
include PARTS/first_lord.txt
server grant starter_map 10
server grant level 12
server grant building 1005 10
server grant upgrading 1005
server grant exactly 1 100
relaunch
tap Button_Login
include PARTS/enter_game.txt
wait SecondDayHeroTryLayer
tap SecondDayHeroTryLayer/btn_i_got
gone SecondDayHeroTryLayer
tap FileNode_1005/Panel_touch
expect FileNode_1005/Text_price 9
tap FileNode_1005/Button_instant
expect FileNode_1005/Text_lv 11
# Printed once the client has shown the answer.
tree FileNode_1005/Text_lv
server grant item 101 3
fight pve veteran level 30
wait Button_speed
tap Button_speed
expect Text_speed x2
advance 600
SCRIPT

# What the store holds of the purchase: none (not granted yet), granted, bought; or it stops the check.
purchase_in_store() {
  python3 - "$1/devserver.sqlite" "$2" <<'PY'
import json, pathlib, sqlite3, sys
store, acknowledged = pathlib.Path(sys.argv[1]), sys.argv[2] == 'yes'
CASTLE, DIAMOND, GRANTED, PRICE = 1005, 1, 100, 9
rows = sqlite3.connect(store).execute('select key, uid, json from state').fetchall() if store.exists() else []
kept = {(key, uid): json.loads(text) for key, uid, text in rows}
states = set()
for (key, uid), role in kept.items():
    if key != 'Role':
        continue
    level = dict(kept.get(('Estate', uid), {}).get('buildings', [])).get(CASTLE, 0)
    upgrading = CASTLE in dict(kept.get(('Town', uid), {}).get('upgrades', []))
    diamonds = dict(role['items']).get(DIAMOND, 0)
    if upgrading:
        whole, state = level == 10 and diamonds != GRANTED - PRICE, 'granted'
    elif level == 11:
        whole, state = diamonds == GRANTED - PRICE, 'bought'
    else:  # the upgrade was never granted, and the diamonds come after it
        whole, state = level <= 10 and diamonds not in (GRANTED, GRANTED - PRICE), 'none'
    if not whole:
        sys.exit(f'half a purchase: the castle at {level}, {"still" if upgrading else "not"} upgrading, {diamonds} diamonds')
    states.add(state)
if acknowledged and 'bought' not in states:
    sys.exit('the purchase was acknowledged, and the store has lost it')
print(' '.join(sorted(states)) or 'none')
PY
}

# What the restarted client must show, given what the files say.
comeback_script() {
  if grep -q '"Kimberly"' "$1/account_data.json" 2>/dev/null; then
    printf 'wait Panel_Logined\nexpect Text_UserName Kimberly\nadvance 5\n'
    # The bought level is there in the town.
    if [ "$2" = bought ]; then
      printf 'tap Button_Login\ninclude %s/tests/journeys/parts/enter_game.txt\n' "$PWD"
      printf 'wait HomeScene\nexpect FileNode_1005/Text_lv 11\n'
    fi
  else
    printf 'wait LoginLayer\nadvance 5\n'
  fi
  # The battle speed that was chosen before the kill, if the settings file says so, holds in the next battle.
  if grep -q '"game_speed_sample":2' "$1/settings.json" 2>/dev/null; then
    printf 'fight pve veteran level 30\nwait Button_speed\nexpect Text_speed x2\n'
  fi
}

files_are_whole() {
  python3 - "$1" <<'PY'
import json, pathlib, sqlite3, sys
folder = pathlib.Path(sys.argv[1])
for file in folder.glob('*.json'):
    text = file.read_text()
    if file.name == 'record_data.json':  # table text, of the latest battle
        assert text == '' or text.startswith('do local ret'), f'{file.name}: {text[:80]!r}'
        continue
    try:
        json.loads(text) if text.strip() else None  # a new file is blank
    except ValueError as error:
        sys.exit(f'{file.name}: {error}: {text[:80]!r}')
store = folder / 'devserver.sqlite'
if store.exists():
    assert sqlite3.connect(store).execute('pragma integrity_check').fetchone()[0] == 'ok', 'the store is damaged'
PY
}

# One play to its end, untouched: the purchase must be reachable and bought once. How long the client takes to show it
# in this build, on this machine, spans the moments of the kills, a quarter more so that the speed's choice after it
# falls in too: a slower build is then killed after its purchase as often as a fast one.
rm -rf "$data"
mkdir -p "$data"
started=$(date +%s.%N)
stdbuf -oL "$drive" --data-dir "$data" "$work/play.txt" > "$work/play.log" 2>&1 &
victim=$!
until grep -q 'Text_lv "11"' "$work/play.log" || ! kill -0 "$victim" 2>/dev/null; do sleep 0.02; done
shown=$(awk -v from="$started" -v to="$(date +%s.%N)" 'BEGIN { printf "%.2f", to - from }')
span=$(awk -v shown="$shown" 'BEGIN { printf "%.2f", shown * 1.25 }')
wait "$victim" || { cat "$work/play.log"; echo "the play failed"; exit 1; }
grep -q 'Text_lv "11"' "$work/play.log" || { cat "$work/play.log"; echo "the play never showed the bought level"; exit 1; }
purchase_in_store "$data" yes > /dev/null
echo "the client showed the purchase acknowledged ${shown}s after it started: kills fall within ${span}s"

acknowledged=no
played=0
seen=0
for round in $(seq "$rounds"); do
  # Every fifth round goes on from the last one's folder, and is killed while it comes back; the others are new devices.
  if [ $((round % 5)) -ne 0 ]; then
    rm -rf "$data"
    acknowledged=no
  fi
  mkdir -p "$data"
  script="$work/play.txt"
  if grep -q '"Kimberly"' "$data/account_data.json" 2>/dev/null; then
    comeback_script "$data" "$(purchase_in_store "$data" "$acknowledged")" > "$work/again.txt"
    script="$work/again.txt"
  fi
  stdbuf -oL "$drive" --data-dir "$data" "$script" > "$work/play.log" 2>&1 &
  victim=$!
  moment=$(python3 -c "import random, sys; print(round(random.uniform(0.05, float(sys.argv[1])), 2))" "$span")
  kill_after "$moment"
  grep -q 'Text_lv "11"' "$work/play.log" && acknowledged=yes
  files_are_whole "$data" || { echo "round $round: a file does not read"; exit 1; }
  purchase=$(purchase_in_store "$data" "$acknowledged") || { echo "round $round: killed after ${moment}s"; exit 1; }
  comeback_script "$data" "$purchase" > "$work/comeback.txt"
  come_back "$work/comeback.txt"
  if [ "$script" = "$work/play.txt" ]; then
    played=$((played + 1))
    [ "$acknowledged" = yes ] && seen=$((seen + 1))
    what="killed after ${moment}s"
  else
    what="killed ${moment}s into coming back"
  fi
  echo "round $round: $what, $([ "$acknowledged" = yes ] && echo 'the purchase acknowledged' || echo "the purchase $purchase in the store"), came back $(grep -q Kimberly "$work/comeback.txt" && echo 'with the account' || echo 'at the login')$(grep -q Text_lv "$work/comeback.txt" && echo ', the castle bought')$(grep -q Text_speed "$work/comeback.txt" && echo ', at the chosen speed')"
done
echo "$seen of the $played rounds that played were killed after the client saw the purchase acknowledged"
