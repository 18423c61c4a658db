/*
 * Gives cards to players and works out what they are worth in a fight. The stored state holds
 * levels, stars, gear and experience; properties and combat power are computed from it anew at
 * each request, so a change of training or treasures shows in the next description. Most functions
 * reach a card through ownedCard, which refuses one the player does not have, and the descriptions
 * for the client build on the same properties as the power sums.
 */
#include "devserver/cards.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/lookup.h"
#include "battle/unit/own_properties.h"
#include "battle/unit/unit_data.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_lookups.h"
#include "config/id_ranges.h"
#include "config/tables/card_upgrade_config.h"
#include "config/tables/deck_info_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/hero_lv_config.h"
#include "config/tables/hero_training_config.h"
#include "config/tables/hero_training_info_config.h"
#include "config/tables/initial_data_config.h"
#include "config/tables/item_info_config.h"
#include "config/tables/laird_lv_config.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/param_base_config.h"
#include "devserver/change_report.h"
#include "devserver/possessions.h"

namespace tarvo::devserver {
namespace {

// An id that is neither a hero nor a spell is refused, while a missing upgrade row just means a
// start at star 0.
OwnedCard newCard(const ConfigReader& config, int card_id) {
  require(config.read(HERO_DATA_CONFIG, card_id) || config.read(MAGIC_DATA_CONFIG, card_id), ERR_CONFIG_NOT_FOUND);
  const CardUpgradeRow* row = config.read(CARD_UPGRADE_CONFIG, card_id);
  return {.star = row ? row->initial_star : 0};
}

// Training adds flat values, and ten-thousandths like a treasure's.
void addTraining(const Player& player, PropertyBonus& bonus) {
  for (const auto& [type, level] : player.state<Estate>().training) {
    const HeroTrainingRow* row = player.config().read(HERO_TRAIN_CONFIG, heroTrainingKey(type, level));
    // The test of row stands in the loop condition, so a level without a table row adds nothing.
    for (std::size_t slot = 0; row && slot < row->prop_type.size(); ++slot) {
      const PropertyField* field = findProperty(row->prop_type[slot]);
      if (!field) continue;
      // The two parts go into different sums because heroProperties treats them differently:
      // treasure values are scaled with the gear, rune values are added at the end.
      bonus.treasure[*field] += row->per_value[slot];
      bonus.rune[*field] += row->value[slot];
    }
  }
}

PropertySet heroProperties(const Player& player, const HeroDataRow& hero, const OwnedCard& card) {
  // All the player's treasure parts are gathered as if in one treasure, so they count for
  // whichever hero is described.
  TreasureInfo all_parts;
  for (const auto& [id, level] : player.state<Estate>().treasure_parts) all_parts.components.push_back({id, level});
  Progression progression{.exclusive_lv = card.exclusive_lv, .gradation_lv = card.gradation};
  // Refers to the local all_parts without copying it, so that must stay alive until heroBonus has
  // run.
  progression.treasures = {&all_parts, 1};
  for (const OwnedRune& rune : card.runes) {
    progression.runes.push_back({.gradation = rune.gradation, .strengthen = rune.level});
  }
  PropertyBonus bonus = heroBonus(player.config(), hero.hero_id, hero.unit_id, progression);
  addTraining(player, bonus);

  PropertySet properties = ownProperties(player.config(), hero.hero_id, card.level, card.star, card.gradation);
  for (const PropertyField& field : PROPERTY_FIELD) {
    double& value = properties[field];
    // Properties without an id of their own come straight from the hero's row, untouched by level
    // or gear.
    if (field.propertyId() == PROP_NONE) {
      value = hero.base[field.property];
      continue;
    }
    // Gear multiplies a plain value, and adds to one that is a ratio itself.
    const double gear = bonus.equipment[field] + bonus.treasure[field];
    // With value 1000, gear 2500 and rune 30, a plain property becomes 1000 * 1.25 + 30 = 1280,
    // and a ratio 1000 + 2500 + 30 = 3530. The rune part is never multiplied, and fractions are
    // cut off.
    value = std::floor((field.base_flag ? value * (1 + gear / 10000) : value + gear) + bonus.rune[field]);
  }
  return properties;
}

// A card with a hero row gets the player's gear and training; any other is worked out from its
// level alone.
PropertySet finalProperties(const Player& player, int card_id) {
  const OwnedCard& card = ownedCard(player, card_id);
  if (const HeroDataRow* hero = player.config().read(HERO_DATA_CONFIG, card_id)) {
    return heroProperties(player, *hero, card);
  }
  return required(UnitData::initializeByLevel(player.config(), card_id, {.level = card.level}).get()).baseProperty();
}

// For hp 1000, attack and armour values that sum to 200, and ratios that sum to 400, the power is
// 200 + 400 + 20 = 620. The cast drops any fraction.
int combatPower(const PropertySet& card) {
  return static_cast<int>(card.hp / 5 + 2 * (card.ad + card.ap + card.arm + card.armp) +
                          (card.hit + card.dodge + card.crit_chance + card.crit_resist) / 20);
}

// Every value is sent, 0 too: the client gives a property that is missing its default, and a lord's speed is 0.
void describeProperties(const PropertySet& properties, pb::Card::Properties& message) {
  for (const PropertyField& field : PROPERTY_FIELD) {
    // The message field is found by name at run time, so each server_key must match a double field
    // of the message exactly; the compiler does not check this.
    const auto* wire_field = message.GetDescriptor()->FindFieldByName(std::string(field.server_key));
    message.GetReflection()->SetDouble(&message, wire_field, properties[field]);
  }
}

}  // namespace

// Initial gifts that are not cards are passed over here. For a card item, value1 is the card's id.
void Cards::start(const Player& player) {
  for (const InitialDataRow& gift : player.config().rows(INITIAL_DATA_CONFIG)) {
    const ItemInfoRow& item = required(player.config().read(ITEM_INFO_CONFIG, gift.item_id));
    if (item.item_type != ITEM_TYPE_CARDS && item.item_type != ITEM_TYPE_BINDING_CARDS) continue;
    owned[item.value1] = newCard(player.config(), item.value1);
    unseen.insert(item.value1);
  }
}

bool giveCard(const Player& player, int card_id) {
  Cards& cards = player.state<Cards>();
  // An owned card is left as it is, with its level and experience, and the answer is false.
  // newCard runs first, so an unknown id is refused in either case.
  if (!cards.owned.emplace(card_id, newCard(player.config(), card_id)).second) return false;
  if (utils::isHeroIdRange(card_id)) cards.unseen.insert(card_id);
  player.gathered<ChangeReport>().new_cards.push_back(card_id);
  return true;
}

// A lord already owned keeps his progress. Each configured deck is created if missing and gets
// this lord in place of its former one.
void enlistRoleLord(const Player& player, int lord_id) {
  Cards& cards = player.state<Cards>();
  cards.owned.try_emplace(lord_id, newCard(player.config(), lord_id));
  for (const DeckInfoRow& row : player.config().rows(DECK_INFO_CONFIG)) cards.decks[row.id].lord = lord_id;
}

OwnedCard& ownedCard(const Player& player, int card_id) {
  auto& owned = player.state<Cards>().owned;
  // The check must come first, as the index operator below would quietly add an empty card. The
  // result refers to the stored card itself, so callers change it in place.
  require(owned.contains(card_id), ERR_ILLEGAL_REQ);
  return owned[card_id];
}

void requireOwned(const Player& player, std::span<const int> card_ids) {
  const auto& owned = player.state<Cards>().owned;
  // Counting within the list also refuses repeats: 5, 7, 5 fails at the first 5. An empty list
  // passes.
  for (const int id : card_ids) require(owned.contains(id) && std::ranges::count(card_ids, id) == 1, ERR_ILLEGAL_REQ);
}

// Looks the deck up without creating it; null means that the deck in use was never saved.
const SavedDeck* deckInUse(const Player& player) {
  const Cards& cards = player.state<Cards>();
  const auto deck = cards.decks.find(cards.using_deck);
  return deck != cards.decks.end() ? &deck->second : nullptr;
}

// A view into the stored deck, not a copy, so it must not be kept across a change of that deck.
// With no deck it is empty.
std::span<const int> cardsInUse(const Player& player) {
  const SavedDeck* deck = deckInUse(player);
  return deck != nullptr ? std::span<const int>(deck->cards) : std::span<const int>();
}

int cardsPower(const Player& player, std::span<const int> card_ids) {
  int power = 0;
  for (const int id : card_ids) power += combatPower(finalProperties(player, id));
  return power;
}

// An enemy that is not found counts as 0.
int enemyPower(const ConfigReader& config, int enemy_id) {
  const CardPtr enemy = UnitData::initializeByPveId(config, enemy_id);
  return enemy ? combatPower(enemy->baseProperty()) : 0;
}

pb::Card describeCard(const Player& player, int card_id) {
  const OwnedCard& card = ownedCard(player, card_id);
  const PropertySet properties = finalProperties(player, card_id);
  pb::Card message;
  pb::Card::Base& base = *message.mutable_baseinfo();
  base.set_id(card_id);
  base.set_level(card.level);
  base.set_exp(card.exp);
  base.set_starlv(card.star);
  base.set_step(card.gradation);
  base.set_exclusivelv(card.exclusive_lv);
  base.set_power(combatPower(properties));
  describeProperties(properties, *message.mutable_extrinfo());
  // Spells and lords are sent without rune entries.
  if (utils::inMagicIdRange(card_id) || utils::isLairdIdRange(card_id)) return message;
  for (const OwnedRune& rune : card.runes) {
    pb::Card::Rune& entry = *message.mutable_runeinfo()->add_runelist();
    entry.set_advance(rune.level);
    entry.set_step(rune.gradation);
  }
  return message;
}

// This card belongs to no player, so gear and training do not count. The star is at least 1, even
// where the table says 0 or has no row, unlike in newCard.
pb::Card describeKeeperCard(const ConfigReader& config, int card_id, int level) {
  const CardUpgradeRow* upgrade = config.read(CARD_UPGRADE_CONFIG, card_id);
  const int star = std::max(1, upgrade ? upgrade->initial_star : 1);
  PropertySet properties;
  if (config.read(HERO_DATA_CONFIG, card_id)) {
    properties = ownProperties(config, card_id, level, star, 0);
  } else {
    properties = required(UnitData::initializeByLevel(config, card_id, {.level = level}).get()).baseProperty();
  }
  pb::Card message;
  pb::Card::Base& base = *message.mutable_baseinfo();
  base.set_id(card_id);
  base.set_level(level);
  base.set_starlv(star);
  base.set_power(combatPower(properties));
  describeProperties(properties, *message.mutable_extrinfo());
  return message;
}

pb::CardList describeCards(const Player& player, std::span<const int> card_ids) {
  pb::CardList list;
  for (const int id : card_ids) *list.add_cards() = describeCard(player, id);
  return list;
}

int trainingAverageLevel(const Player& player) {
  std::set<int> programmes;
  // A type can stand in several rows, and the set counts it once.
  for (const HeroTrainingInfoRow& row : player.config().rows(HERO_TRAIN_INFO_CONFIG)) programmes.insert(row.train_type);
  if (programmes.empty()) return 0;
  int levels = 0;
  for (const int type : programmes) levels += lookupOr(player.state<Estate>().training, type, 0);
  // Rounds up: levels 4, 3 and 0 in three programmes give (7 + 2) / 3 = 3. A programme not yet
  // trained counts as 0.
  return (levels + std::ssize(programmes) - 1) / std::ssize(programmes);
}

pb::LordInfoList describeLords(const Player& player) {
  pb::LordInfoList list;
  for (const auto& [id, card] : player.state<Cards>().owned) {
    if (!utils::isLairdIdRange(id)) continue;
    auto& lord = *list.add_list();
    lord.set_lordid(id);
    lord.set_level(card.level);
    lord.set_start(card.star);
    lord.set_exp(card.exp);
  }
  return list;
}

// The experience needed to leave the present level, from separate tables for lords and for other
// cards. addCardExp asks for it at the cap too, so that level needs a row as well.
int levelExp(const Player& player, int card_id) {
  const int level = ownedCard(player, card_id).level;
  return utils::isLairdIdRange(card_id) ? required(player.config().read(LAIRD_LV_CONFIG, level)).exp
                                        : required(player.config().read(HERO_LV_CONFIG, level)).exp;
}

bool addCardExp(const Player& player, int card_id, int exp) {
  OwnedCard& card = ownedCard(player, card_id);
  const int before = card.level;
  // A card cannot outgrow its player's level, nor the general maximum.
  const int cap = std::min(levelOf(player), player.config().param(Param::CARD_LEVEL_MAX));
  card.exp += exp;
  // One gift can raise several levels. If level 1 needs 100 and level 2 needs 150, a total of 280
  // leads to level 3 with 30 left. The cost is taken off before the level goes up, as levelExp
  // reads the present level.
  while (card.level < cap && card.exp >= levelExp(player, card_id)) {
    card.exp -= levelExp(player, card_id);
    ++card.level;
  }
  // Below the cap this changes nothing. At the cap the surplus is cut to one short of the next
  // level: with 100 needed, 250 becomes 99 and 30 stays 30.
  card.exp = std::clamp(levelExp(player, card_id) - 1, 0, card.exp);
  return card.level > before;
}

pb::CardExpList giveCardExp(const Player& player, std::span<const int> card_ids, int exp) {
  pb::CardExpList list;
  for (const int id : card_ids) {
    // Spells and lords in the list get nothing and no entry.
    if (!utils::isHeroIdRange(id)) continue;
    auto& entry = *list.add_cardexpes();
    entry.set_cardid(id);
    entry.set_exp(exp);
    // This call does the adding, so the level and experience below must be read after it. The exp
    // above is the amount given, even if the cap cut part of it.
    entry.set_isuplevel(addCardExp(player, id, exp));
    entry.set_curcardlv(ownedCard(player, id).level);
    entry.set_curcardexp(ownedCard(player, id).exp);
  }
  return list;
}

}  // namespace tarvo::devserver
