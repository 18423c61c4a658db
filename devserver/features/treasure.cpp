/*
 * Raises the levels of treasures and their parts, runs the free and paid draws, and breaks items
 * down into coins. Treasure levels are kept in Treasures and part levels in Estate, and
 * promotions, grants and describeTreasures all work on these same two maps. Astrology holds the
 * draw counters and is reached through astrologyOf, which first clears the daily count on a new
 * day. A draw is paid for, reported to the treasure feast, and then rolled one by one, with the
 * running total choosing the drop.
 */
#include "proto/treasure.h"

#include <algorithm>

#include "base/lookup.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_lookups.h"
#include "config/tables/draw_treasure_config.h"
#include "config/tables/item_info_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/treasure_info_config.h"
#include "config/tables/treasure_item_lv_config.h"
#include "config/tables/treasure_lv_config.h"
#include "config/tables/vip_info_config.h"
#include "devserver/activities.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/treasures.h"

namespace tarvo::devserver {
namespace {

using namespace pb::treasure;

constexpr int FREE_DRAW = 4;
constexpr int DRAWS_PER_CYCLE = 20;
constexpr int RESOLVE_TREASURE_ITEMS = 1;

struct Astrology {
  // The first free draw is there at once.
  void start(const Player& player) {
    // Two intervals back is more than payForDraw asks for: with an interval of 100 and a clock at
    // 1000 this gives 800, and the 200 elapsed pass the check.
    last_free = player.now() - 2 * required(player.config().read(DRAW_TREASURE_CONFIG, FREE_DRAW)).space_time;
  }

  std::int64_t last_free = 0;
  // Counts single draws, free ones included, and is not cleared by the day. Its value decides when
  // a special drop falls, so resetting it would shift that cycle.
  int total = 0;
  // Counts single draws rather than requests, and leaves free ones out.
  int paid_today = 0;
  int day = 0;

  TARVO_STORED(Astrology, last_free, total, paid_today, day)
};

// Reading the state directly could show yesterday's paid_today; going through here clears it once
// the day has turned.
Astrology& astrologyOf(const Player& player) {
  Astrology& state = player.state<Astrology>();
  if (dayTurned(player, state.day)) state.paid_today = 0;
  return state;
}

void requireOpen(const Player& player) {
  require(levelOf(player) >= player.config().param(Param::TREASURE_OPEN_LEVEL), ERR_LEVEL_NOT_ENOUGH);
}

// Serves both level tables, whose rows share the resource_id and resource_num columns. The caller
// passes the row of the level to be reached, and a null row means that the table has no such
// level, which is reported as the maximum reached.
template <typename LevelRow>
void payForLevel(const Player& player, const LevelRow* next) {
  requireOpen(player);
  const LevelRow& row = required(next, ERR_MAX_LEVEL);
  // The two columns run in parallel: the amount for a resource stands in the same slot.
  for (std::size_t slot = 0; slot < row.resource_id.size(); ++slot)
    pay(player, row.resource_id[slot], row.resource_num[slot]);
}

void fetch(Call& call, const FetchReq& request, FetchRsp& reply) {
  reply.set_fetchuid(request.fetchuid());
  // An id of 0 or less stands for the caller.
  const Player owner = call.other(request.fetchuid() > 0 ? request.fetchuid() : call.uid());
  // The requested id is already in the reply, so for a robot it goes back with empty lists.
  if (request.fetchuid() > 0 && !hasRole(owner)) return;  // A robot has none.
  const pb::TreasureInfo info = describeTreasures(owner);
  *reply.mutable_treasurelist() = info.treasurelist();
  *reply.mutable_treasurepartlist() = info.treasurepartlist();
}

void promoteTreasure(Call& call, const PromoteReq& request, PromoteRsp& reply) {
  const TreasureInfoRow& treasure = required(call.config().read(TREASURE_INFO_CONFIG, request.id()));
  // A treasure without an entry counts as level 0, so its first promotion leads to level 1.
  const int level = ++call.state<Treasures>().levels[request.id()];
  payForLevel(call, call.config().read(TREASURE_LV_CONFIG, treasureLvKey(request.id(), level)));
  for (const int part : treasure.treasure_item_id) {
    // A slot of 0 holds no part. The parts go first: to bring a treasure from 2 to 3, each of its
    // parts must already be at 3, and a part without an entry counts as 0.
    require(part == 0 || lookupOr(call.state<Estate>().treasure_parts, part, 0) >= level, ERR_NOT_FINISHED);
  }
  reply.set_id(request.id());
  reply.set_lv(level);
}

void promotePart(Call& call, const PromoteReq& request, PromoteRsp& reply) {
  const ItemInfoRow& part = required(call.config().read(ITEM_INFO_CONFIG, request.id()));
  const int level = ++call.state<Estate>().treasure_parts[part.item_id];
  payForLevel(call, call.config().read(TREASURE_ITEM_LV_CONFIG, treasureLvKey(part.item_id, level)));
  reply.set_id(part.item_id);
  reply.set_lv(level);
}

void payForDraw(const Player& player, const DrawTreasureRow& kind) {
  Astrology& state = astrologyOf(player);
  if (kind.draw_type == FREE_DRAW) {
    // The exchange stores the present time and hands back the old one, so the same expression that
    // tests the interval also starts the next. Free draws then return before the daily count, the
    // VIP cap and the price.
    require(player.now() - std::exchange(state.last_free, player.now()) >= kind.space_time, ERR_TOO_FREQUENT);
    return;
  }
  // The whole batch is added before the comparison, so it must fit under the cap: with 25 made and
  // a cap of 30, a batch of 10 comes to 35 and is refused.
  state.paid_today += kind.draw_times;
  const VipInfoRow& vip = required(vipRow(player));
  require(state.paid_today <= vip.buy_horoscope_num, ERR_TIMES_LIMIT);
  pay(player, kind.item_id, kind.num);
}

// The last draw of each cycle is a special one, and the three special drops take turns.
int dropOfDraw(const DrawTreasureRow& kind, int number) {
  // The order matters, because the first special draw has index 1, not 0: draw 20 takes spe_drop,
  // draw 40 spe_drop2, and draw 60 wraps round to spe_drop3. Draw 19 takes pay_drop.
  const std::array specials{kind.spe_drop3, kind.spe_drop, kind.spe_drop2};
  return number % DRAWS_PER_CYCLE == 0 ? specials[number / DRAWS_PER_CYCLE % specials.size()] : kind.pay_drop;
}

void draw(Call& call, const AstrologyReq& request, AstrologyRsp& reply) {
  requireOpen(call);
  const DrawTreasureRow& kind = required(call.config().read(DRAW_TREASURE_CONFIG, request.type()));
  payForDraw(call, kind);
  // Free draws count towards the feast too, as the call is made for either kind.
  noteTreasureDraws(call, kind.draw_times);
  Astrology& state = astrologyOf(call);
  for (int time = 0; time < kind.draw_times; ++time) {
    // The total is raised before use, so draws are numbered from 1 and the cycle runs on across
    // requests: from a total of 15, the fifth draw of a batch is number 20, the special one.
    reply.mutable_list()->MergeFrom(giveDrop(call, dropOfDraw(kind, ++state.total)));
  }
  *reply.mutable_extralist() = giveDrop(call, kind.drop_sand, kind.draw_times);
  reply.set_totalastrologytimes(state.total);
  reply.set_dailyastrologytimes(state.paid_today);
}

// The request's type holds for the whole list, so treasure items and graphs cannot be mixed in one
// request. Any type other than RESOLVE_TREASURE_ITEMS is handled as graphs.
void decompose(const Player& player, const DecomposeReq& request) {
  for (const pb::ItemInfo& stack : request.list().iteminfo()) {
    const ItemInfoRow& item = required(player.config().read(ITEM_INFO_CONFIG, stack.id()));
    pay(player, item.item_id, stack.num());
    if (request.type() == RESOLVE_TREASURE_ITEMS) {
      require(item.item_type == ITEM_TYPE_TREASURE, ERR_ILLEGAL_REQ);
      // value1 is the yield of one piece: a stack of 3 with a value1 of 5 gives 15 coins. Graphs
      // use contribution in the same way.
      give(player, ITEM_ID_TREASURE_COIN, item.value1 * stack.num());
    } else {
      require(item.item_type == ITEM_TYPE_GRAPH || item.item_type == ITEM_TYPE_BINDING_GRAPH, ERR_ILLEGAL_REQ);
      give(player, ITEM_ID_EQUIP_COIN, item.contribution * stack.num());
    }
  }
}

// With all of its parts at that level too, unless another is given for them.
void grantTreasure(const Player& player, const std::vector<int>& numbers) {
  const TreasureInfoRow& treasure = required(player.config().read(TREASURE_INFO_CONFIG, numbers.at(0)));
  player.state<Treasures>().levels[treasure.treasure_id] = numbers.at(1);
  for (const int part : treasure.treasure_item_id) {
    // back() is the treasure's own level when only two numbers came, and the third number
    // otherwise: after the id, 5 sets everything to 5, while 5 3 sets the parts to 3.
    if (part > 0) player.state<Estate>().treasure_parts[part] = numbers.back();
  }
}

}  // namespace

// Each treasure in the table is listed, at level 0 if the player has no entry for it, whereas a
// part is listed only once it has an entry.
pb::TreasureInfo describeTreasures(const Player& player) {
  pb::TreasureInfo info;
  for (const TreasureInfoRow& treasure : player.config().rows(TREASURE_INFO_CONFIG)) {
    auto& entry = *info.mutable_treasurelist()->add_treasure();
    entry.set_id(treasure.treasure_id);
    entry.set_lv(lookupOr(player.state<Treasures>().levels, treasure.treasure_id, 0));
    for (const int part_id : treasure.treasure_item_id) {
      const int* level = lookup(player.state<Estate>().treasure_parts, part_id);
      if (!level) continue;
      auto& part = *info.mutable_treasurepartlist()->add_treasurepart();
      part.set_id(part_id);
      part.set_lv(*level);
      // Ties the part to its treasure, since the parts of all treasures share one flat list.
      part.set_core(treasure.treasure_id);
    }
  }
  return info;
}

void installTreasure(DevServer& server) {
  server.on(pb::CSTreasureCmd_Fetch, fetch);
  server.on(pb::CSTreasureCmd_PromoteTreasure, promoteTreasure);
  server.on(pb::CSTreasureCmd_PromotePart, promotePart);
  server.on(pb::CSTreasureCmd_Astrology, draw);
  server.on(pb::CSTreasureCmd_AstrologyFetch, [](Call& call, const auto&, AstrologyFetchRsp& reply) {
    const Astrology& state = astrologyOf(call);
    reply.set_lastfreetime(state.last_free);
    reply.set_dailyastrologytimes(state.paid_today);
    reply.set_totalastrologytimes(state.total);
  });
  server.on(pb::CSTreasureCmd_Decompose, [](Call& call, const auto& request, auto&) { decompose(call, request); });
  server.onGrant("treasure", grantTreasure);
}

}  // namespace tarvo::devserver
