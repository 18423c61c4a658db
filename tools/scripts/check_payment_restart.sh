#!/usr/bin/env bash
# Kills the client between a purchase in the platform store and the recharge server's answer, and starts it again on
# the same data folder: the paid order, kept in orders.json, is submitted again and credited exactly once. A third of
# the rounds have the stand-in hold its answer to the submission, so that the kill falls after the payment and before
# the credit; a third have it credit the order and lose the answer, so that the order comes again once credited; the
# others kill at a random moment of the purchase, which takes a few frames.
set -euo pipefail
cd "$(dirname "$0")/../.."

rounds=${1:-10}
source tools/scripts/restart_rounds.sh

edition="$work/edition"
mkdir -p "$edition"
echo '{"account_channel_id": ["000000000"], "pay_channel_id": ["000000200"]}' > "$edition/channel_config.json"

# A new guest with no diamonds buys the store's fifth offer; the line printed before the tap marks the moment.
play_script() {
  cat <<SCRIPT
include PARTS/sign_in.txt
server grant starter_map 10
server grant exactly 1 0
relaunch
tap LoginLayer/Button_Login
tap Button_Login
include PARTS/enter_game.txt
wait SecondDayHeroTryLayer
tap SecondDayHeroTryLayer/btn_i_got
tap Button_adddiamond
wait StoreLayer
paying-phone
$(case $1 in held) echo 'server hold CSRechargeCmd_SubmitOrder' ;; lost) echo 'server lose CSRechargeCmd_SubmitOrder' ;; esac)
tree Text_Title
tap Button_Buy[5]
advance 300
SCRIPT
}

# Back in the game, where the client submits what it still holds.
comeback_script() {
  cat <<SCRIPT
paying-phone
wait LoginLayer
tap LoginLayer/Button_Login
tap Button_Login
include PARTS/enter_game.txt
wait HomeScene
advance 10
SCRIPT
}

# How many times the store credited the pack, and whether the client still holds an order: "credits held". The
# diamonds must agree with the credits, and the order's own mark with the ledger.
state_of() {
  python3 - "$1" <<'PY'
import json, pathlib, sqlite3, sys
folder = pathlib.Path(sys.argv[1])
ONCE = 1
DIAMOND, PACK, FIRST_BONUS = 1, 980, 980
store = folder / 'devserver.sqlite'
rows = sqlite3.connect(store).execute('select key, json from state').fetchall() if store.exists() else []
kept = {key: json.loads(text) for key, text in rows}
# The guest buys nothing else: each payment of the ledger is a credit of the pack.
payments = kept.get('RechargeLedger', {}).get('payments', [])
credits = len(payments)
marked = sum(order['credited'] for order in kept.get('Recharge', {}).get('orders', {}).values())
diamonds = dict(kept.get('Role', {}).get('items', [])).get(DIAMOND, 0)
orders = folder / 'orders.json'
held = bool(orders.exists() and orders.read_text().strip() and json.loads(orders.read_text()))
if credits > ONCE:
    sys.exit(f'the pack was credited {credits} times')
if marked != credits or any(payment['diamonds'] != PACK for payment in payments):
    sys.exit(f'{credits} payments in the ledger, {marked} orders marked credited')
if 'Role' in kept and diamonds != (PACK + FIRST_BONUS) * credits:
    sys.exit(f'{diamonds} diamonds for {credits} credits of the pack')
print(credits, 'held' if held else 'none')
PY
}

held_rounds=0
lost_rounds=0
for round in $(seq "$rounds"); do
  rm -rf "$data"
  mkdir -p "$data"
  kind=$(case $((round % 3)) in 1) echo free ;; 2) echo held ;; 0) echo lost ;; esac)
  play_script "$kind" | write_script "$work/play.txt"
  start_until Text_Title 'the store never opened' --edition "$edition" "$work/play.txt"
  moment=$(python3 -c "import random; print(round(random.uniform(0.0, 0.2) if '$kind' == 'free' else random.uniform(0.5, 1), 3))")
  # the order is paid, and written down, well within the longer moments
  kill_after "$moment"
  read -r before order < <(state_of "$data") || { echo "round $round: killed after ${moment}s"; exit 1; }
  case $kind in
    held)
      [ "$before" = 0 ] && [ "$order" = held ] || { echo "round $round: the held order was not kept ($before, $order)"; exit 1; }
      held_rounds=$((held_rounds + 1)) ;;
    lost)
      [ "$before" = 1 ] && [ "$order" = held ] || { echo "round $round: the lost answer's order was not kept ($before, $order)"; exit 1; }
      lost_rounds=$((lost_rounds + 1)) ;;
  esac
  comeback_script | write_script "$work/comeback.txt"
  come_back --edition "$edition" "$work/comeback.txt"
  read -r after left < <(state_of "$data") || { echo "round $round: after the comeback"; exit 1; }
  if [ "$order" = held ] || [ "$before" = 1 ]; then
    [ "$after" = 1 ] || { echo "round $round: a paid order was never credited"; exit 1; }
  fi
  [ "$left" = none ] || { echo "round $round: the order is still held after it was credited"; exit 1; }
  echo "round $round ($kind): killed ${moment}s after the tap, credited $before time(s) before and $after after the comeback"
done
echo "$held_rounds rounds were killed while the paid order waited for its answer, $lost_rounds after its answer was lost"
