/*
 * Lists the player's items, trades items for their rewards and installs grants that set up a
 * player's possessions. A use request must pass the checks first; the used items are then paid,
 * and the reward is either the player's pick from a box or a drop named by the item's row. The
 * items are read from the player's Role, while changes go through give, giveDrop and pay.
 */
#include "proto/bag.h"

#include <algorithm>

#include "config/constants.h"
#include "config/tables/box_info_config.h"
#include "config/tables/item_info_config.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"

namespace tarvo::devserver {
namespace {

void fetch(Call& call, const pb::Pad0&, pb::bag::FetchRsp& reply) {
  for (const auto& [id, count] : call.state<Role>().items) {
    const ItemInfoRow* item = call.config().read(ITEM_INFO_CONFIG, id);
    if (!item || id <= ITEM_ID_EQUIP_COIN) continue;
    auto& grid = *reply.mutable_baginfo()->add_gridinfo();
    grid.set_itemid(id);
    grid.set_num(count);
  }
}

// item_id and item_num run in parallel, so the position of the pick finds its count: a pick at
// index 2 with item_num[2] of 5 and 3 boxes used gives 15. A pickedid of 0 is refused outright, as
// it would match an entry of 0 in the row.
Items chosenReward(const Player& player, const pb::bag::UseReq& use) {
  const BoxInfoRow& box = required(player.config().read(BOX_INFO_CONFIG, use.itemid()));
  const auto picked = std::ranges::find(box.item_id, use.pickedid());
  require(use.pickedid() > 0 && picked != box.item_id.end(), ERR_ILLEGAL_REQ);
  return {{*picked, box.item_num[static_cast<std::size_t>(picked - box.item_id.begin())] * use.itemnum()}};
}

void use(Call& call, const pb::bag::UseReq& request, pb::bag::UseRsp& reply) {
  const ItemInfoRow& item = required(call.config().read(ITEM_INFO_CONFIG, request.itemid()));
  const bool is_box = item.item_type == ITEM_TYPE_BOX;
  require(item.is_use && request.itemnum() > 0 && (is_box || item.item_type == ITEM_TYPE_CONSUMABLES), ERR_ILLEGAL_REQ);
  pay(call, item.item_id, request.itemnum());
  *reply.mutable_iteminfolist() =
      is_box ? give(call, chosenReward(call, request)) : giveDrop(call, item.value1, request.itemnum());
}

}  // namespace

void installBag(DevServer& server) {
  server.on(pb::CSBagCmd_Fetch, fetch);
  server.on(pb::CSBagCmd_Use, use);

  server.onGrant("item", [](const Player& player, const auto& numbers) { give(player, numbers.at(0), numbers.at(1)); });
  // Moves the holding up or down to the target: for a target of 10, a player with 7 is given 3 and
  // pays 0, one with 12 is given 0 and pays 2.
  server.onGrant("exactly", [](const Player& player, const auto& numbers) {
    const int missing = numbers.at(1) - held(player, numbers.at(0));
    give(player, numbers.at(0), std::max(missing, 0));
    pay(player, numbers.at(0), std::max(-missing, 0));
  });
  server.onGrant("drop", [](const Player& player, const auto& numbers) { giveDrop(player, numbers.at(0)); });
  server.onGrant("level", [](const Player& player, const auto& numbers) { setLevel(player, numbers.at(0)); });
  server.onGrant("vip", [](const Player& player, const auto& numbers) { setVipLevel(player, numbers.at(0)); });
  server.onGrant("count", [](const Player& player, const auto& numbers) {
    countTask(player, static_cast<TASK_TYPE>(numbers.at(0)), numbers.at(1));
  });
}

}  // namespace tarvo::devserver
