#!/usr/bin/env bash
# Kills the client at random moments while a new player registers, plays and changes the settings, and starts it again
# each time on the same data folder: every file must still read, the stand-in's store must be whole, and the client must
# come back with the account that it had written down.
set -euo pipefail
cd "$(dirname "$0")/../.."

rounds=${1:-20}
drive=${DRIVE:-build/dev/bin/tarvo-drive}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/play.txt" <<'SCRIPT'
tap Button_Register
fill Sprite_UserName Kimberly
fill Sprite_Password swordfish
tap Button_Register
tap Button_EnterGame
include PARTS/first_lord.txt
server grant item 101 3
fight pve veteran level 30
wait Button_speed
tap Button_speed
expect Text_speed x2
advance 600
SCRIPT
sed -i "s|PARTS|$PWD/tests/journeys/parts|" "$work/play.txt"

# What the restarted client must show, given what the files say.
comeback_script() {
  if grep -q '"Kimberly"' "$1/account_data.json" 2>/dev/null; then
    printf 'wait Panel_Logined\nexpect Text_UserName Kimberly\nadvance 5\n'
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

for round in $(seq "$rounds"); do
  data="$work/data"
  [ $((round % 5)) -eq 1 ] && rm -rf "$data"  # every fifth round from a new device
  mkdir -p "$data"
  "$drive" --data-dir "$data" "$work/play.txt" > "$work/play.log" 2>&1 &
  victim=$!
  sleep "$(python3 -c "import random; print(random.uniform(0.05, 2))")"
  kill -9 "$victim" 2>/dev/null || true
  wait "$victim" 2>/dev/null || true
  files_are_whole "$data" || { echo "round $round: a file does not read"; exit 1; }
  comeback_script "$data" > "$work/comeback.txt"
  if ! "$drive" --data-dir "$data" "$work/comeback.txt" > "$work/comeback.log" 2>&1; then
    cat "$work/comeback.log"
    echo "round $round: the client did not come back"
    exit 1
  fi
  echo "round $round: came back $(grep -q Kimberly "$work/comeback.txt" && echo 'with the account' || echo 'at the login')$(grep -q Text_speed "$work/comeback.txt" && echo ', at the chosen speed')"
done
