// What the modes of levels won once and swept after share: the material copies, the rune vaults and the weekday bosses.
// Each keeps a record of its own in the player's state, with the day's counts by kind in `today`, the won rows in
// `won`, the row whose start was accepted in `started` and the server's day in `day`:
//
//   Copies& copies = dailyRecord<Copies>(player);
//   acceptWin(copies, request.iswin() == 1, row.id);
#pragma once

#include <functional>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "config/economy_codes.h"
#include "devserver/cards.h"
#include "devserver/feature.h"
#include "devserver/player.h"
#include "devserver/possessions.h"
#include "proto/resource.h"

namespace tarvo::devserver {

// The record, its day's counts cleared once the server's day has turned.
template <typename Record>
Record& dailyRecord(const Player& player) {
  Record& record = player.state<Record>();
  if (dayTurned(player, record.day)) record.today.clear();
  return record;
}

// A reported win is trusted once, for the row whose start was accepted; the row may be swept from then on.
template <typename Record>
void acceptWin(Record& record, bool won, int row) {
  require(won && record.started == row, ERR_ILLEGAL_REQ);
  record.started = 0;
  record.won.insert(row);
}

// A sweep of a row needs the player's level at `sweep_level` and the row won once.
template <typename Record>
void requireSweepable(const Player& player, const Record& record, int row, int sweep_level) {
  require(levelOf(player) >= sweep_level, ERR_LEVEL_NOT_ENOUGH);
  require(record.won.contains(row), ERR_NOT_FINISHED);
}

// An attempt of the kind spent, by a win or a sweep: its food paid (a vault's costs none), then the day's count raised.
template <typename Record>
void spendAttempt(const Player& player, Record& record, int kind, int food = 0) {
  pay(player, ITEM_ID_FOOD, food);
  ++record.today[kind].times;
}

// The kind's levels in the table's order, each with whether it may be swept.
template <typename Info, typename Rows, typename OfKind>
void listLevels(Info& info, const Rows& rows, const std::set<int>& won, const OfKind& of_kind) {
  for (const auto& row : rows) {
    if (!of_kind(row)) continue;
    auto& level = *info.mutable_levelinfo()->add_levels();
    level.set_level(row.level);
    level.set_sweepingflag(won.contains(row.id) ? 1 : 0);
  }
}

// ---- The copies and the vaults: a deck and bought attempts of each kind.

// The kind's row, once the mode is open at the player's level (`open_level`), the kind at its own, and the kind today.
template <typename KindRow>
const KindRow& openKind(const Player& player, const KindRow* kind, int open_level) {
  const KindRow& row = required(kind, ERR_ILLEGAL_REQ);
  require(levelOf(player) >= open_level, ERR_LEVEL_NOT_ENOUGH);
  require(levelOf(player) >= row.open_lv, ERR_LEVEL_NOT_ENOUGH);
  require(opensToday(player, row.open_time), ERR_ACTIVITY_NOT_OPEN);
  return row;
}

// A kind's day: the attempts used and those bought.
struct KindCounts {
  int times = 0;
  int bought = 0;

  // Whether an attempt is left of the kind's `a_day` and those bought.
  bool left(int a_day) const { return times < a_day + bought; }

  TARVO_STORED(KindCounts, times, bought)
};

struct KindDeck {
  std::vector<int> cards;  // card ids, then the lord id
  TARVO_STORED(KindDeck, cards)
};

bool isLord(int card_id);

// The cards of a saved deck as stored: the player's own, each once and admitted by the kind, at most a deck's worth,
// then the one lord, or 0 for none.
std::vector<int> storedDeck(const Player& player, const google::protobuf::RepeatedField<std::int32_t>& ids,
                            const std::function<bool(int)>& admits);

// The kind's levels, the day's attempts and purchases, and its deck.
template <typename Record, typename Rows>
void describeKind(Record& record, int type, const Rows& rows, pb::resource::FetchRsp& reply) {
  pb::resource::FetchRsp::Info& info = *reply.mutable_info();
  info.set_type(type);
  listLevels(info, rows, record.won, [type](const auto& row) { return row.level_type == type; });
  const auto& counts = record.today[type];
  info.set_times(counts.times);
  info.set_buytimes(counts.bought);
  for (const int id : record.decks[type].cards) info.mutable_attackdeack()->add_card(id);
}

// One more attempt of the kind, up to `most` a day, at the price row of the day's next purchase.
template <typename Counts, typename PriceOf>
void buyAttempt(const Player& player, Counts& counts, int most, const PriceOf& price_of, int type,
                pb::resource::BuyTimesRsp& reply) {
  require(counts.bought < most, ERR_VIP_NOT_ENOUGH);
  pay(player, ITEM_ID_DIAMOND, required(price_of(counts.bought + 1), ERR_TIMES_LIMIT).diamond);
  ++counts.bought;
  reply.set_type(type);
  reply.set_hadbuytimes(counts.bought);
}

}  // namespace tarvo::devserver
