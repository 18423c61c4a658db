/*
 * Answers what a client asks about players, drops and configuration tables. Each handler builds
 * its reply from player state and the tables as they are at the call, and changes neither. The
 * helpers turn one player into the short or the long description, and the handlers decide first
 * whether that player has a role. What cannot be found is mostly left out of a list; only the
 * request for a single player's full description is refused.
 */
#include "proto/player_info.h"

#include "config/tables/drop_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/rank_battle_config.h"
#include "devserver/arena.h"
#include "devserver/cards.h"
#include "devserver/feature.h"
#include "devserver/features/qualifying_records.h"
#include "devserver/possessions.h"

namespace tarvo::devserver {
namespace {

using namespace pb::player_info;

BaseInfo baseInfoOf(const Player& player) {
  const Role& role = player.state<Role>();
  BaseInfo info;
  info.set_uid(player.uid());
  info.set_name(role.name);
  info.mutable_attribute()->set_level(role.level);
  info.mutable_attribute()->set_image(role.head);
  return info;
}

// All that each drop may give, at its least count.
void listDrops(Call& call, const GetDropReq& request, GetDropRsp& reply) {
  // An unknown id gets no entry, so the reply can be shorter than the request; entries are told
  // apart by their drop id, not by their position.
  for (const int id : request.dropidlist()) {
    const DropRow* row = call.config().read(DROP_CONFIG, id);
    if (!row) continue;
    Items items;
    // `item_id` and `min_num` are parallel columns: slot 0 of one belongs to slot 0 of the other,
    // and the second must be at least as long as the first.
    for (std::size_t slot = 0; slot < row->item_id.size(); ++slot)
      items.push_back({row->item_id[slot], row->min_num[slot]});
    auto& drop = *reply.add_droplist();
    drop.set_dropid(id);
    *drop.mutable_itemlist() = packItems(items);
  }
}

// An open id signs its owner in to a channel, so only the caller's own is told.
void listOpenIds(Call& call, const GetOpenIDListReq& request, GetOpenIDListRsp& reply) {
  for (const Uid uid : request.uidlist()) {
    if (uid != call.uid() || !hasRole(call.other(uid))) continue;
    auto& entry = *reply.add_openidlist();
    entry.set_uid(uid);
    entry.set_openid(call.other(uid).state<Role>().open_id);
  }
}

// Appends to `out` in the order of `ids`. A deck may name a card that the player does not own; it
// is passed over, so a deck of 8 ids with one unowned gives 7 entries.
void addCards(const Player& player, const std::vector<int>& ids,
              google::protobuf::RepeatedPtrField<InfoList::Card>& out) {
  const Cards& cards = player.state<Cards>();
  for (const int id : ids) {
    const auto owned = cards.owned.find(id);
    if (owned == cards.owned.end()) continue;
    InfoList::Card& card = *out.Add();
    card.set_id(id);
    card.set_starlv(owned->second.star);
    card.set_level(owned->second.level);
    card.set_equiplv(owned->second.exclusive_lv);
    card.set_step(owned->second.gradation);
  }
}

// What another player may see: their place, and the cards of their arena decks and first deck.
InfoList infoCardOf(const Player& player) {
  const Role& role = player.state<Role>();
  const Arena& arena = player.state<Arena>();
  InfoList info;
  info.set_name(role.name);
  info.set_lv(role.level);
  info.set_image(role.head);
  info.set_viplv(role.vip_lv);
  // Cups are counted among the player's possessions, unlike the name and level above, which are
  // fields of the role.
  info.set_cupnum(held(player, ITEM_ID_CUP));
  const int score = player.state<Qualifying>().score;
  info.set_score(score);
  // The stage is worked out from the score at each call, so the two fields cannot disagree.
  info.set_qualifystage(stageOf(player.config(), score).id);
  info.set_pkrank(role.rank);
  addCards(player, arena.attack.cards, *info.mutable_pkattacklist());
  addCards(player, arena.defend.cards, *info.mutable_pksdefencelist());
  // Looked up by its number rather than taken as the first entry of the map; a player without a
  // deck 1 gets an empty list.
  const auto first = player.state<Cards>().decks.find(1);
  if (first != player.state<Cards>().decks.end()) addCards(player, first->second.cards, *info.mutable_cardslist1());
  return info;
}

}  // namespace

void installPlayerInfo(DevServer& server) {
  server.on(pb::CSPlayerInfoCmd_GetDrop, listDrops);
  server.on(pb::CSPlayerInfoCmd_GetOpenIDList, listOpenIds);
  server.on(pb::CSPlayerInfoCmd_info, [](Call& call, const auto& request, auto& reply) {
    // Checked before either part is built, so a uid without a role is refused as a whole and no
    // half-filled description is sent.
    require(hasRole(call.other(request.uid())), ERR_ILLEGAL_REQ);
    *reply.mutable_role() = baseInfoOf(call.other(request.uid()));
    *reply.mutable_infolist() = infoCardOf(call.other(request.uid()));
  });
  server.on(pb::CSPlayerInfoCmd_BaseInfo, [](Call& call, const auto& request, auto& reply) {
    for (const Uid uid : request.uid()) {
      // Unlike the single request above, a uid without a role does not fail the call: of three
      // uids with one unknown, two are described.
      if (hasRole(call.other(uid))) *reply.add_roleinfos() = baseInfoOf(call.other(uid));
    }
  });
  server.on(pb::CSPlayerInfoCmd_DailyTimes, [](Call& call, const auto&, auto& reply) {
    reply.set_dailyqualifyingtimes(taskCountToday(call, TASK_TYPE::BATTLE_QUALIFYING));
    reply.set_dailyarenatimes(taskCountToday(call, TASK_TYPE::BATTLE_ARENA));
    // This is the configured allowance, to be set against the arena count above it, and not a
    // count of the day.
    reply.set_dailyarenatotaltimes(call.config().param(Param::ARENA_FREE_CHALLENGES));
  });
  // `started` is taken once, when the handler is installed, so every fetch reports the same moment
  // however late it comes.
  server.on(pb::CSPlayerInfoCmd_FetchConfig, [started = server.now()](Call& call, const auto& request, auto& reply) {
    reply.set_serverstarttime(started);
    const auto& tables = call.server().deliveredTables();
    for (const std::string& name : request.configname()) {
      // A name that is not delivered is skipped before `at`, which would throw for it; the client
      // gets the other tables it asked for.
      if (!tables.contains(name)) continue;
      auto& table = *reply.add_configs();
      table.set_configname(name);
      table.set_config(tables.at(name));
    }
  });
}

}  // namespace tarvo::devserver
