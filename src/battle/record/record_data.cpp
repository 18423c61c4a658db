/*
 * Turns the stored sides of a record into decks and set-ups, and picks the side from which it is
 * watched. makeDecks() and makeSetup() both build their cards through makeDeck(), so a camp gets
 * the same deck from either.
 */
#include "battle/record/record_data.h"

#include "base/numbers.h"
#include "base/strings.h"
#include "config/config_reader.h"
#include "config/tables/pve_enemy_config.h"

namespace tarvo {

void RecordData::setViewByUID(std::int64_t uid) {
  if (sides.enemy.desc.uid == uid) watched_from = VIEW_DEFEND;
}

void RecordData::setDesc(PlayerDesc enemy, std::optional<PlayerDesc> player) {
  sides.enemy.desc = std::move(enemy);
  if (player) sides.player.desc = std::move(*player);
}

std::pair<std::vector<UnitData>, std::vector<UnitData>> RecordData::makeDecks(const ConfigReader& config) const {
  const Camp viewing = watchedView() == VIEW_DEFEND ? CAMP_ENEMY : CAMP_PLAYER;
  return {makeDeck(config, viewing), makeDeck(config, -viewing)};
}

void RecordSetData::setViewByUID(std::int64_t uid) {
  // Call this once: the swap leaves the first match as it is, so a second call would swap back.
  if (!data_set.empty() && data_set.front().sides.enemy.desc.uid == uid) std::swap(player_desc, enemy_desc);
}

std::vector<UnitData> RecordData::makeDeck(const ConfigReader& config, Camp camp) const {
  std::vector<UnitData> cards;
  const auto add = [&](const UnitBasicData& entry) {
    // An entry that gives no card is left out, so a deck can be shorter than its list.
    if (const CardPtr card = cardFromRecord(config, entry)) cards.push_back(*card);
  };
  for (const UnitBasicData& entry : sides[camp].deck) add(entry);
  // The player's deck decides for both camps: once it is filled, an empty enemy deck stays empty.
  if (!sides.player.deck.empty()) return cards;
  for (const RecordOpData& operation : op_list) {
    if (operation.op == RECORD_OP_ADD_UNIT && operation.camp == camp) add(operation.unit_basic_data);
  }
  return cards;
}

CampSetup RecordData::makeSetup(const ConfigReader& config, Camp camp) const {
  const RecordSide& side = sides[camp];
  CampSetup setup{
      .deck = makeDeck(config, camp), .laird_info_list = side.lords_info, .treasure_info_list = side.treasure_list};
  if (const CardPtr lord = side.lord_basic_data ? cardFromRecord(config, *side.lord_basic_data) : nullptr) {
    setup.laird_unit = *lord;
  }
  return setup;
}

}  // namespace tarvo
