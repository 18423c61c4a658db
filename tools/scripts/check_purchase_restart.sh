#!/usr/bin/env bash
# Kills the client at a random moment around a purchase in the food shop and around the claim of a mail's items, and
# starts it again on the same data folder: what the stand-in took is there exactly once, never half of it, and the
# client comes back with its account to the town, where the shop sells again and the mail shows claimed, or is claimed
# then, and credited once. The stand-in runs inside the client, so a kill after its answer left is one after the credit.
set -euo pipefail
cd "$(dirname "$0")/../.."

rounds=${1:-10}
source tools/scripts/restart_rounds.sh

# From the title into the town, past the second day's hero to try.
enter_town() {
  cat <<SCRIPT
tap LoginLayer/Button_Login
tap Button_Login
include PARTS/enter_game.txt
wait SecondDayHeroTryLayer
tap SecondDayHeroTryLayer/btn_i_got
gone SecondDayHeroTryLayer
SCRIPT
}

# A new guest with 100 diamonds, 300 gold and no food; the line printed before the tap marks the moment. A third of the
# rounds have the stand-in hold the request, so that the kill falls before it is taken; a third have it take the request
# and lose the answer, so that the kill falls after it was taken and before the client heard; the others kill at random.
play_script() {
  cat <<SCRIPT
include PARTS/sign_in.txt
server grant starter_map 10
server grant exactly 1 100
server grant exactly 2 300
server grant exactly 7 0
relaunch
SCRIPT
  enter_town
  case $1 in
    shop) printf 'tap Button_addfood\nwait FoodShopLayer\n%s\ntree FoodShopLayer/Button_buy\ntap FoodShopLayer/Button_buy\n' "$(trouble "$2" CSStoreCmd_BuyFood)" ;;
    claim) printf 'tap HomeChatLayer/Button_email\nwait ChatLayer\nsee "Welcome to the realm"\n%s\ntree ChatLayer/Button_exit\ntap "=Claim the items"\n' \
      "$(trouble "$2" CSTimeMsgCmd_Award)" ;;
  esac
  echo 'advance 300'
}

trouble() {
  case $1 in held) echo "server hold $2" ;; lost) echo "server lose $2" ;; *) echo 'advance 0' ;; esac
}

comeback_script() {
  cat <<SCRIPT
wait LoginLayer
SCRIPT
  enter_town
  case $1 in
    shop:*) printf 'tap Button_addfood\nwait FoodShopLayer\ntap FoodShopLayer/Button_buy\nsee "Bought."\n' ;;
    claim:taken) printf 'tap HomeChatLayer/Button_email\nwait ChatLayer\nsee "Welcome to the realm"\nsee "Claimed"\n' ;;
    claim:*) printf 'tap HomeChatLayer/Button_email\nwait ChatLayer\nsee "Welcome to the realm"\ntap "=Claim the items"\n'
      printf 'wait GainItemLayer\nadvance 2\ntap GainItemLayer/Text_1\ngone GainItemLayer\nsee "Claimed"\n' ;;
  esac
  echo 'advance 5'
}

# What the stand-in holds of the purchase or the claim, of which it may have taken at most TIMES, or with `exactly`
# just TIMES: "none" or "taken"; or it stops the check. Every kill comes after the grants, so the diamonds, gold and
# food say exactly what was taken, and the mail's flag must agree.
state_of() { # FOLDER KIND TIMES [exactly]
  python3 - "$1" "$2" "$3" "${4:-}" <<'PY'
import json, pathlib, sqlite3, sys
folder, kind, times, exactly = pathlib.Path(sys.argv[1]), sys.argv[2], int(sys.argv[3]), sys.argv[4] == 'exactly'
DIAMOND, GOLD, FOOD = 1, 2, 7
DIAMONDS, GOLD_HELD = 100, 300
FOOD_PRICE, FOOD_PACK, MAIL_DIAMONDS, MAIL_GOLD = 50, 100, 50, 2000
CLAIMED = 2


def miscounted(count):
    return count != times if exactly else count > times


store = folder / 'devserver.sqlite'
rows = sqlite3.connect(store).execute('select key, uid, json from state').fetchall() if store.exists() else []
kept = {(key, uid): json.loads(text) for key, uid, text in rows}
players = [uid for key, uid in kept if key == 'Role']
if len(players) != 1:
    sys.exit(f'{len(players)} players in the store')
uid = players[0]
items = dict(kept[('Role', uid)].get('items', []))
diamonds, gold, food = items.get(DIAMOND, 0), items.get(GOLD, 0), items.get(FOOD, 0)
if kind == 'shop':
    bought = kept.get(('Shops', uid), {}).get('food_bought', 0)
    if miscounted(bought) or diamonds != DIAMONDS - FOOD_PRICE * bought or food != FOOD_PACK * bought:
        sys.exit(f'{bought} purchases for {DIAMONDS - diamonds} diamonds and {food} food')
    print('taken' if bought else 'none')
else:
    mails = kept.get(('Mailbox', uid), {}).get('mails', [])
    welcome = [mail for mail in mails if mail.get('mail', '').startswith('Welcome to the realm')]
    if len(welcome) != 1:
        sys.exit(f'{len(welcome)} letters of welcome in the mailbox')
    claims = 1 if welcome[0].get('AwardFlag') == CLAIMED else 0
    if miscounted(claims) or diamonds != DIAMONDS + MAIL_DIAMONDS * claims or gold != GOLD_HELD + MAIL_GOLD * claims:
        sys.exit(f'the mail {"claimed" if claims else "not claimed"}, with {diamonds} diamonds and {gold} gold')
    print('taken' if claims else 'none')
PY
}

taken_rounds=0
for round in $(seq "$rounds"); do
  rm -rf "$data"
  mkdir -p "$data"
  kind=$( ((round % 2)) && echo shop || echo claim)
  way=$(case $(((round - 1) / 2 % 3)) in 0) echo free ;; 1) echo held ;; 2) echo lost ;; esac)
  marker=$([ "$kind" = shop ] && echo Button_buy || echo Button_exit)
  play_script "$kind" "$way" | write_script "$work/play.txt"
  start_until "$marker" "the $kind never came" "$work/play.txt"
  moment=$(python3 -c "import random; print(round(random.uniform(0.0, 0.6), 3))")
  kill_after "$moment"
  before=$(state_of "$data" "$kind" 1) || { echo "round $round: killed ${moment}s after the $kind's tap"; exit 1; }
  case $way:$before in
    held:taken) echo "round $round: the held $kind was taken"; exit 1 ;;
    lost:none) echo "round $round: the $kind whose answer was lost was not taken"; exit 1 ;;
  esac
  [ "$before" = taken ] && taken_rounds=$((taken_rounds + 1))
  comeback_script "$kind:$before" | write_script "$work/comeback.txt"
  come_back "$work/comeback.txt"
  # The shop sold once more after the comeback; the mail was claimed once in all.
  expected=$([ "$kind" = shop ] && echo $(( $([ "$before" = taken ] && echo 1 || echo 0) + 1 )) || echo 1)
  after=$(state_of "$data" "$kind" "$expected" exactly) || { echo "round $round: after the comeback"; exit 1; }
  [ "$after" = taken ] || { echo "round $round: the $kind after the comeback was not credited"; exit 1; }
  echo "round $round ($kind, $way): killed ${moment}s after the tap, $before before the comeback, credited once after it"
done
echo "$taken_rounds of $rounds rounds were killed after the stand-in had taken the purchase or the claim"
