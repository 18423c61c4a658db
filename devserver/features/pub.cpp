// The pub's server: a draw table that turns with the days, what each draw takes, and its drops, with the cycle's
// special drop on the draw that completes it. A card drawn again turns into pieces, as any card given does.
#include "proto/pub.h"

#include <array>

#include "config/economy_codes.h"
#include "config/tables/draw_card_info_config.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"

namespace tarvo::devserver {
namespace {

using namespace pb::pub;

constexpr int DAYS = 5;
constexpr int TYPES = 4;
constexpr int TEN_DRAW = 3;
constexpr int FIVE_DRAW = 2;
constexpr int SUMMONS_FOR_TEN = 10;
constexpr int PARAM_CYCLE_FIVE = 251;
constexpr int PARAM_CYCLE_TEN = 252;

struct Pub {
  std::map<int, int> times;  // draws so far, by type
  TARVO_STORED(Pub, times)
};

int pubDay(const Player& player) { return (serverDay(player) - 1) % DAYS + 1; }

void fetch(Call& call, const pb::Pad1&, FetchRsp& reply) {
  const Pub& pub = call.state<Pub>();
  reply.set_day(pubDay(call));
  for (int type = 1; type <= TYPES; ++type) {
    auto& info = *reply.mutable_lotinfolist()->add_lotinfos();
    const auto times = pub.times.find(type);
    info.set_type(type);
    info.set_times(times == pub.times.end() ? 0 : times->second);
    info.set_firstlottery(times == pub.times.end() ? 0 : 1);
  }
}

// The summons pay for a ten-draw, and a ticket for the other diamond draw, before anything else does.
void payFor(const Player& player, int type, const DrawCardInfoRow& row) {
  if (type == TEN_DRAW && held(player, ITEM_ID_SUMMON) >= SUMMONS_FOR_TEN)
    return pay(player, ITEM_ID_SUMMON, SUMMONS_FOR_TEN);
  if (type == FIVE_DRAW && held(player, ITEM_ID_PUB_TICKET2) >= 1) return pay(player, ITEM_ID_PUB_TICKET2, 1);
  pay(player, row.item_id, row.num);
}

Items drops(const Player& player, int type, const DrawCardInfoRow& row, int times) {
  const int cards = std::max(row.card_num, 1);
  const int cycle = type == TEN_DRAW    ? player.config().param(PARAM_CYCLE_TEN)
                    : type == FIVE_DRAW ? player.config().param(PARAM_CYCLE_FIVE)
                                        : 0;
  Items items;
  for (int k = 0; k < cards; ++k) {
    const int drop = row.pay_drop[static_cast<std::size_t>(player.server().randomInt(0, 2))];
    for (const ItemCount& item : rollDrop(player, drop)) items.push_back(item);
  }
  // The draw that completes a cycle brings the special drop in place of one of the others.
  if (cycle > 0 && times % cycle == 0 && !items.empty()) {
    const Items special = rollDrop(player, row.spe_drop[type == TEN_DRAW ? 1 : 0]);
    if (!special.empty()) items.back() = special.front();
  }
  return items;
}

void lottery(Call& call, const LotteryReq& request, LotteryRsp& reply) {
  const int type = request.type();
  const DrawCardInfoRow& row = required(call.config().read(DRAW_CARD_CONFIG, pubDay(call) * 1000 + type));
  payFor(call, type, row);
  const int times = ++call.state<Pub>().times[type];
  const Items items = drops(call, type, row, times);
  for (const ItemCount& item : items) give(call, item.id, item.count);
  // Each drawn card shows apart, even two of one kind.
  *reply.mutable_iteminfolist() = packItems(items);
  reply.set_type(type);
  reply.set_lotterytimes(times);
}

}  // namespace

void installPub(DevServer& server) {
  server.on(pb::CSBarCmd_Fetch, fetch);
  server.on(pb::CSBarCmd_Lottery, lottery);
}

}  // namespace tarvo::devserver
