// The campaign map's events: the plot's and the elite's next levels, a few random chests, battles and defences by the
// explored areas, and the first-visit chest of every point.
#include "proto/event.h"
#include "proto/map.h"

#include <algorithm>

#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/level_info_config.h"
#include "config/tables/map_info_config.h"
#include "devserver/cards.h"
#include "devserver/feature.h"
#include "devserver/features/map_records.h"
#include "devserver/possessions.h"

namespace tarvo::devserver {
namespace {

using namespace pb::map;

constexpr std::array DEFENCE_EVENT_LEVELS{7101, 7102};
constexpr int MAX_CHEST_POINT = 32;  // the chests' flags are the bits of one number

// ---- Events

int topSlot(const CampaignMap& map) { return (map.areas.empty() ? 1 : *map.areas.rbegin()) + 2; }

void rollEvents(const Player& player, MapEvents& events, const CampaignMap& map) {
  // Standing events are kept, so fetching again does not reroll them; new ones come once the list
  // is empty.
  if (!events.random.empty()) return;
  // With area 1 as the highest, the top slot is 3 and two events are made; from area 2 on there
  // are three.
  const int count = std::min(3, topSlot(map) - 1);
  for (int made = 0; made < count; ++made) {
    // Runs 1, 2, 3: a chest, a battle, a defence. With two events there is no defence.
    const int kind = made % 3 + 1;
    int level = 0;
    // The level before the present plot level, but not below the first one.
    if (kind == 2) level = std::max(FIRST_PLOT_LEVEL, events.plot_level - 1);
    if (kind == 3) level = DEFENCE_EVENT_LEVELS[player.server().randomInt(0, DEFENCE_EVENT_LEVELS.size() - 1)];
    // The running number tells events apart even when their levels are equal, and GetChest looks
    // them up by it.
    events.random.push_back({.id = events.next_id++, .level = level, .type = kind});
  }
}

// Checks that the player may fight the level now, then returns its row. Mod 1 covers the two
// campaign lines, where only the current level is open; any other mod means a random event.
const LevelInfoRow& eventLevel(Call& call, int mod, int level) {
  MapEvents& events = call.state<MapEvents>();
  if (mod == 1) {
    require(level == events.plot_level || level == events.elite_level, ERR_ILLEGAL_REQ);
  } else {
    require(std::ranges::any_of(events.random, [level](const RandomEvent& event) { return event.level == level; }),
            ERR_ILLEGAL_REQ);
  }
  return required(call.config().read(LEVEL_INFO_CONFIG, level), ERR_ILLEGAL_REQ);
}

// The thousands part names the line: from level 5 only rows below 1000 qualify. The first match is
// taken, so the rows must ascend. At the end of a line the same level is returned and stays open.
int nextLevel(const Player& player, int level) {
  const auto& rows = player.config().rows(LEVEL_INFO_CONFIG);
  const auto next = std::ranges::find_if(
      rows, [level](const LevelInfoRow& row) { return row.level_id > level && row.level_id / 1000 == level / 1000; });
  return next == rows.end() ? level : next->level_id;
}

void winEvent(Call& call, const pb::event::WinReq& request, pb::event::WinRsp& reply) {
  // Checked before the cost is paid, so a level that is not open charges nothing.
  const LevelInfoRow& level = eventLevel(call, request.mod(), request.level());
  // Defending the castle costs food; the other battles of the map cost action power.
  pay(call, level.level_type == 3 ? ITEM_ID_FOOD : ITEM_ID_ACT_POWER, level.food);
  MapEvents& events = call.state<MapEvents>();
  if (request.mod() == 1) {
    if (request.level() == events.plot_level) events.plot_level = nextLevel(call, events.plot_level);
    if (request.level() == events.elite_level) events.elite_level = nextLevel(call, events.elite_level);
  } else {
    // Once the event is gone, eventLevel refuses the same win a second time, unless a new roll
    // brings the level back.
    std::erase_if(events.random, [&](const RandomEvent& event) { return event.level == request.level(); });
  }
  *reply.mutable_iteminfolist() = giveDrop(call, level.drop_id);
  // The deck that fought shares the win's experience, as in the map's other battles.
  const int exp = level.food * 2;
  // The player and the cards are given the same figure: a level costing 6 brings 12.
  give(call, ITEM_ID_EXP, exp);
  reply.set_roleexp(exp);
  *reply.mutable_cardexplist() = giveCardExp(call, cardsInUse(call), exp);
  countTask(call, TASK_TYPE::BATTLE_PVE);
}

// The first-visit chests that stand no more: those claimed, and those of points whose row holds no reward, which
// stand as points from the start rather than as chests that open on nothing.
int claimedChests(const Player& player) {
  // A local copy: the bits added below are reported and checked but not stored, so they follow the
  // table.
  int claimed = player.state<MapEvents>().chests;
  for (const MapInfoRow& row : player.config().rows(MAP_INFO_CONFIG)) {
    // Point 3 is bit 2, with the value 4. The range test keeps the shift within the number's 32
    // bits.
    if (row.drop_id == 0 && row.map_id >= 1 && row.map_id <= MAX_CHEST_POINT) claimed |= 1 << (row.map_id - 1);
  }
  return claimed;
}

void fetchEvents(Call& call, pb::event::FetchRsp& reply) {
  MapEvents& events = call.state<MapEvents>();
  // currentMap comes first so that the roll sees the areas as they stand.
  rollEvents(call, events, currentMap(call));
  reply.set_curplotlevel(events.plot_level);
  reply.set_elitelevel(events.elite_level);
  reply.set_lastrewardmapid(claimedChests(call));
  for (int position = 0; const RandomEvent& event : events.random) {
    auto& entry = *reply.add_randomev();
    entry.set_eventid(event.id);
    entry.set_level(event.level);
    entry.set_type(event.type);
    // The index in the list, so the later events move up when an earlier one is won or opened.
    entry.set_position(position++);
  }
}

void installEvents(DevServer& server) {
  server.on(pb::CSEventCmd_Fetch, [](Call& call, const auto&, auto& reply) { fetchEvents(call, reply); });
  server.on(pb::CSEventCmd_WinFetch, [](Call& call, const auto& request, auto& reply) {
    // The same check as for the win itself, but nothing is paid and the event stays; both are left
    // to winEvent.
    const LevelInfoRow& level = eventLevel(call, request.mod(), request.level());
    *reply.mutable_iteminfolist() = packItems(rollDrop(call, level.drop_id));
  });
  server.on(pb::CSEventCmd_Win, winEvent);
  server.on(pb::CSEventCmd_GetChest, [](Call& call, const auto& request, auto& reply) {
    auto& events = call.state<MapEvents>().random;
    // The type is tested along with the id, so a battle or a defence can't be opened as a chest.
    const auto chest = std::ranges::find_if(
        events, [&](const RandomEvent& event) { return event.id == request.id() && event.type == 1; });
    require(chest != events.end(), ERR_ILLEGAL_REQ);
    // Erased before the reward is given, so the chest opens once. A level 10 player then gets 300
    // + 20 * 10 = 500 gold.
    events.erase(chest);
    *reply.mutable_iteminfolist() = give(call, Items{{ITEM_ID_GOLD, 300 + 20 * levelOf(call)}, {ITEM_ID_WOOD, 30}});
  });
  server.on(pb::CSEventCmd_MapChest, [](Call& call, const auto& request, auto& reply) {
    const int map_id = request.mapid();
    const MapInfoRow& row = pointRow(call, map_id);
    requireOpen(call, currentMap(call), map_id);
    // The range is tested first, so the shift is not made for an id above 32. Points without a
    // reward count as claimed and are refused here as well.
    require(map_id <= MAX_CHEST_POINT && (claimedChests(call) & (1 << (map_id - 1))) == 0, ERR_ALREADY_CLAIMED);
    // Stores the claim alone, without the bits that claimedChests adds for points holding no
    // reward.
    call.state<MapEvents>().chests |= 1 << (map_id - 1);
    reply.set_mapid(map_id);
    *reply.mutable_iteminfolist() = giveDrop(call, row.drop_id);
  });
}

}  // namespace

void installMapEvents(DevServer& server) { installEvents(server); }

}  // namespace tarvo::devserver
