/*
 * Turns the server's entries for the trial into rival records and keeps those records current from
 * fight to fight. A record joins one entry with its table rows: a robot's deck is built from its
 * enemy rows, a player's from the cards in the entry itself. Carried health and energy stay beside
 * each card in trial_info and are written into a unit only when getAliveCards copies it for
 * battle. After a fight, makePass or makeHeroInfoList updates those values and sorts the deck
 * again, so that the fallen move to the back.
 */
#include "models/trial/trial_data.h"

#include <algorithm>

#include "base/log.h"
#include "config/config_reader.h"
#include "config/id_ranges.h"
#include "config/tables/hero_trial_info_config.h"
#include "config/tables/hero_trial_reward_config.h"
#include "config/tables/robot_data_config.h"
#include "models/deck/card_data.h"
#include "proto/expedition.h"

namespace tarvo {

using namespace pb::expedition;

namespace {

// An entry without a health field means an unhurt card, while an explicit 0 means a dead one,
// hence the presence check.
TrialHpInfo carried(const RivalCard& entry) {
  return {.hp_ratio = entry.has_nowblood() ? entry.nowblood() : TrialHpInfo::FULL, .energy = entry.nowenergy()};
}

// A robot's cards are its enemy rows, scaled at once; the reply's entries only say what each carries.
bool fillRobot(TrialEnemyData& data, const RivalInfo& rival) {
  const ConfigReader& config = configReader();
  const RobotDataRow* robot = config.read(ROBOTS_CONFIG, static_cast<int>(data.uid));
  if (!robot) {
    logWarn("initialized TrialEnemyData failure:{}", data.uid);
    return false;
  }
  // These replace the name, image and level that createWithCSCode took from the reply.
  data.name = robot->robot_name;
  data.image = robot->robot_res > 0 ? robot->robot_res : 1;
  data.level = robot->robot_level > 0 ? robot->robot_level : 1;
  for (const int enemy_id : robot->npc_id) {
    if (enemy_id <= 0) continue;
    const CardPtr card = utils::enemyCardOfRow(enemy_id);
    if (!card) continue;
    // A card that the reply does not mention keeps the defaults: full health and no energy.
    TrialUnitData unit{.card = card, .is_trial_enemy = true};
    for (const RivalCard& entry : rival.deck().cards()) {
      if (entry.id() == enemy_id) unit.trial_info = carried(entry);
    }
    // Needs info_config, which createWithCSCode reads before it calls fillRobot; without it scale
    // changes nothing. The lord below is not scaled.
    data.scale(*card);
    data.deck_list.push_back(std::move(unit));
  }
  if (const CardPtr lord = utils::enemyCardOfRow(robot->laird_id)) data.robot_side.laird_unit = *lord;
  return true;
}

}  // namespace

std::optional<TrialUnitData> TrialUnitData::createWithCSCode(const RivalCard& entry) {
  if (entry.id() <= 0) {
    logWarn("initialized TrialUnitData failure:{}", entry.id());
    return std::nullopt;
  }
  const CardPtr card = UnitData::initializeByLevel(configReader(), entry.id(),
                                                   {.level = std::max(1, entry.level()),
                                                    .star = entry.starlv(),
                                                    .exclusive_lv = entry.exclusivelv(),
                                                    .building_lv = 1,
                                                    .gradation_lv = entry.step()});
  if (!card) return std::nullopt;
  return TrialUnitData{.card = card, .trial_info = carried(entry)};
}

// A missing trial row or robot row drops the whole trial. A player's card that cannot be built is
// only left out of the deck, and a missing chest row leaves chest_config null.
std::optional<TrialEnemyData> TrialEnemyData::createWithCSCode(const ExLevel& entry) {
  TrialEnemyData data;
  data.trial_id = entry.level();
  data.info_config = configReader().read(HERO_TRAIL_INFO_CONFIG, data.trial_id);
  if (!data.info_config) {
    logWarn("not found trial info config:{}", data.trial_id);
    return std::nullopt;
  }
  data.is_pass = entry.levelflag() == 1;
  data.chest_flag = entry.chestflag();
  data.chest_config = configReader().read(HERO_TRAIL_REWARD_CONFIG, data.trial_id);
  const RivalInfo& rival = entry.rivalinfo();
  data.uid = rival.uid();
  data.name = rival.name();
  data.level = rival.has_level() ? rival.level() : 1;
  data.image = rival.has_image() ? rival.image() : 1;
  data.is_robot = utils::isRobotID(data.uid);
  if (data.is_robot) {
    if (!fillRobot(data, rival)) return std::nullopt;
  } else {
    for (const RivalCard& card : rival.deck().cards()) {
      if (auto unit = TrialUnitData::createWithCSCode(card)) data.deck_list.push_back(std::move(*unit));
    }
  }
  data.sortDeck();
  return data;
}

// The table values are ten-thousandths: with hp at 12000, 500 hit points become 600. Each call
// multiplies again, so a unit must pass through here once: robots when the record is built,
// players' cards when the fight starts.
void TrialEnemyData::scale(UnitData& unit) const {
  if (!info_config) return;
  BaseProperty& own = unit.editBaseProperty();
  own.hp *= info_config->hp / 10000.0;
  own.ap *= info_config->atk / 10000.0;
  own.ad *= info_config->atk / 10000.0;
}

bool TrialEnemyData::isAlive(int card_id) const {
  return std::ranges::any_of(deck_list,
                             [card_id](const TrialUnitData& unit) { return unit.id() == card_id && unit.isAlive(); });
}

// Empty for a card outside this deck, which differs from a dead card, whose record has a health of
// 0.
std::optional<TrialHpInfo> TrialEnemyData::getHeroInfo(int card_id) const {
  for (const TrialUnitData& unit : deck_list) {
    if (unit.id() == card_id) return unit.trial_info;
  }
  return std::nullopt;
}

// The dead are left out. Players' cards come out unscaled, since scale has not touched them.
std::vector<UnitData> TrialEnemyData::getAliveCards() const {
  std::vector<UnitData> cards;
  for (const TrialUnitData& unit : deck_list) {
    if (!unit.isAlive()) continue;
    UnitData& card = cards.emplace_back(*unit.card);
    card.variables.hp_ratio_realtime = unit.trial_info.hp_ratio;
    card.variables.energy_realtime = unit.trial_info.energy;
  }
  return cards;
}

// Only health goes to 0; the energy values stay as they were.
void TrialEnemyData::makePass() {
  is_pass = true;
  for (TrialUnitData& unit : deck_list) unit.doDie();
  sortDeck();
}

// Cards that `infos` does not name keep their values. The sort must follow the update, because it
// reads who is alive.
void TrialEnemyData::makeHeroInfoList(const TrialHpMap& infos) {
  for (TrialUnitData& unit : deck_list) {
    if (const auto found = infos.find(unit.id()); found != infos.end()) unit.setInfo(found->second);
  }
  sortDeck();
}

// The living first, then by cost, then by card id.
void TrialEnemyData::sortDeck() {
  // For example, a living card of cost 5 comes before a living one of cost 7, and both come before
  // a dead one of cost 2.
  std::ranges::stable_sort(deck_list, [](const TrialUnitData& a, const TrialUnitData& b) {
    if (a.isAlive() != b.isAlive()) return a.isAlive();
    if (a.card->baseProperty().power != b.card->baseProperty().power)
      return a.card->baseProperty().power < b.card->baseProperty().power;
    return a.id() < b.id();
  });
}

const ItemList& TrialEnemyData::treasureItems() const {
  // Worked out on the first call and kept, even when empty, so chest_config must be set by then.
  // The returned reference lives no longer than this record.
  if (!treasure_items_) {
    treasure_items_ = chest_config && chest_config->treasure_drop
                          ? utils::getItemListByDropID(chest_config->treasure_drop)
                          : ItemList{};
  }
  return *treasure_items_;
}

bool TrialEnemyData::isHasTreasureAward(int item_id) const {
  return std::ranges::any_of(treasureItems(), [item_id](const BagItemVO& item) { return item.item_id == item_id; });
}

}  // namespace tarvo
