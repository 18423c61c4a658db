/*
 * Turns server messages and configuration rows into the cards, lords, treasures and NPC decks that
 * the game works with. A card message becomes a UnitDataParam, runes and properties included, and
 * from that a unit. An NPC deck goes from its row to units by slot, and from those to NpcDeckData.
 * The functions keep no state of their own, and a missing row yields an empty result, a null or a
 * skipped entry. Rows are handed out as pointers into the configuration.
 */
#include "models/deck/card_data.h"

#include <algorithm>

#include "base/log.h"
#include "config/card_lookups.h"
#include "config/config_reader.h"
#include "config/id_ranges.h"
#include "config/table_lookups.h"
#include "config/tables/hero_advance_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/laird_data_config.h"
#include "config/tables/npc_deck_config.h"
#include "config/tables/player_lv_config.h"
#include "config/tables/pve_enemy_config.h"
#include "config/tables/rune_info_config.h"
#include "config/tables/treasure_info_config.h"
#include "config/tables/unit_info_config.h"
#include "config/tables/waking_info_config.h"
#include "models/deck/deck_proxy.h"
#include "models/player/player_proxy.h"
#include "proto/common.pb.h"

namespace tarvo {
namespace {

// HeroBaseData::create refuses ids above this one without looking at the table.
constexpr int LAST_PLAIN_HERO_ID = 100;
// The deck type whose ids are rows of the enemy table. Its cards do not depend on the player's
// level row.
constexpr int DECK_OF_ENEMIES = 1;

// A property that was not sent keeps its default: a card without a speed walks at the usual one.
PropertySet parseProperties(const TarvoProto::Card::Properties& message) {
  PropertySet properties;
  const auto& reflection = *message.GetReflection();
  for (const PropertyField& field : PROPERTY_FIELD) {
    // Fields are matched by name at run time, so each server_key must name a double field of the
    // message: the lookup returns null for an unknown name, and GetDouble reads no other type.
    const auto* wire_field = message.GetDescriptor()->FindFieldByName(std::string(field.server_key));
    if (reflection.HasField(message, wire_field)) properties[field] = reflection.GetDouble(message, wire_field);
  }
  return properties;
}

// The number written as "1", the card's id in three digits or more, and "01": the first gradation row of a hero, which
// names the runes of its slots. Magic cards have none.
int runeRowKey(int card_id) {
  // The lead is a power of ten above the id, and at least 1000, which pads short ids with zeros.
  // Id 48 gives 1048 and then 104801; id 1234 raises the lead to 10000 and gives 1123401.
  int lead = 1000;
  while (lead <= card_id) lead *= 10;
  return (lead + card_id) * 100 + 1;
}

std::vector<Rune> parseRunes(const TarvoProto::Card& card) {
  const auto& sent = card.runeinfo().runelist();
  const int key = runeRowKey(card.baseinfo().id());
  const HeroAdvanceRow* advance = configReader().read(HERO_ADVANCE_CONFIG, key);
  // Without runes a missing row costs nothing, as with magic cards, so it is only a debug line.
  // With runes it is a warning, because all of them are then dropped.
  if (!advance && sent.empty()) logDebug("Error id of hero_advance {}", key);
  if (!advance && !sent.empty()) logWarn("Error id of hero_advance {}", key);

  std::vector<Rune> runes;
  for (const auto& rune : sent) {
    // The message names no rune ids: the position in the list picks the id from the hero's row.
    // The number of runes stored so far serves as that position, and runes beyond the row's slots
    // are dropped.
    if (!advance || runes.size() == advance->rune_id.size()) break;
    const int id = advance->rune_id[runes.size()];
    // The screens then show such a rune without a picture or a name.
    if (!configReader().read(RUNE_INFO_CONFIG, id)) logWarn("RuneVO:initialize error rune id {}", id);
    // Stored even when its own row is missing. Skipping it would leave the count unchanged and
    // give the next rune this slot's id.
    runes.push_back({.id = id, .gradation = rune.step(), .strengthen = rune.advance()});
  }
  return runes;
}

// An enemy deck's card is its row; any other is made at the strength of the player's level, which it then needs.
CardPtr npcCard(const NpcDeckRow& deck, int id, const PlayerLvRow* player_level) {
  const ConfigReader& config = configReader();
  // Tested before the level row, which may be null for an enemy deck.
  if (deck.deck_type == DECK_OF_ENEMIES) return utils::enemyCardOfRow(id);
  if (!player_level) return nullptr;
  const PlayerLvRow& level = *player_level;
  return UnitData::initializeByLevel(config, id,
                                     {.level = level.npc_lv,
                                      .star = level.npc_star,
                                      .exclusive_lv = level.npc_equip,
                                      .building_lv = level.npc_training,
                                      .gradation_lv = level.hero_step,
                                      .rune_step = level.rune_step,
                                      .rune_lv = level.rune_lv});
}

// The parts of all treasures arrive in one list, so both the owning treasure and the part id have
// to match. A part that was not sent has level 0.
int partLevel(const TarvoProto::TreasureInfo& info, int treasure_id, int part_id) {
  for (const auto& part : info.treasurepartlist().treasurepart()) {
    if (part.core() == treasure_id && part.id() == part_id) return part.lv();
  }
  return 0;
}

}  // namespace

// Both rows must exist, so neither pointer of a returned value is null.
std::optional<HeroBaseData> HeroBaseData::create(int hero_id) {
  const HeroDataRow* hero = hero_id <= LAST_PLAIN_HERO_ID ? configReader().read(HERO_DATA_CONFIG, hero_id) : nullptr;
  const UnitInfoRow* unit = hero ? configReader().read(UNIT_INFO_CONFIG, hero->unit_id) : nullptr;
  return unit ? std::optional(HeroBaseData{hero, unit}) : std::nullopt;
}

namespace utils {

std::optional<UnitDataParam> parseCardInfo(const TarvoProto::Card& card, int building_lv) {
  const TarvoProto::Card::Base& base = card.baseinfo();
  // A unit id of 0 means that the tables do not know the card; the caller then gets nothing
  // instead of a half-filled unit.
  const int unit_id = getCardInfo(base.id()).unitId();
  if (unit_id == 0) {
    logWarn("Receive error cardid:{} from server", base.id());
    return std::nullopt;
  }
  return UnitDataParam{.id = base.id(),
                       .unit_id = unit_id,
                       .level = base.level(),
                       .star = base.starlv(),
                       .exclusive_lv = base.exclusivelv(),
                       .building_lv = building_lv,
                       .exp = base.exp(),
                       .gradation_lv = base.step(),
                       .ce_power = base.power(),
                       .properties = parseProperties(card.extrinfo()),
                       .runes = parseRunes(card)};
}

CardPtr makeCardFromInfo(const TarvoProto::Card& card, int building_lv) {
  const auto param = parseCardInfo(card, building_lv);
  return param ? UnitData::initialize(configReader(), *param) : nullptr;
}

std::vector<CardExpVO> unpackCardExpList(const TarvoProto::CardExpList& list) {
  const DeckProxy& library = retrieveDeckProxy();
  std::vector<CardExpVO> gains;
  for (const auto& entry : list.cardexpes()) {
    const int id = entry.cardid();
    // Lords go to the front one by one and so end up in reverse order, while the others keep
    // theirs: hero 5, lord A, hero 7, lord B becomes B, A, 5, 7. Only ids in the hero range get a
    // unit from the library.
    gains.insert(isLairdIdRange(id) ? gains.begin() : gains.end(),
                 {.card_id = id,
                  .exp = entry.exp(),
                  .is_level_up = entry.isuplevel() == 1,
                  .cur_level = entry.curcardlv(),
                  .cur_exp = entry.curcardexp(),
                  .unit_data = isHeroIdRange(id) ? library.dataCardUnitByID(id) : nullptr});
  }
  return gains;
}

std::vector<LordInfo> unpackLairdInfoList(const TarvoProto::LordInfoList& list) {
  std::vector<LordInfo> lords;
  // The message's start() is the lord's star: it fills the place that getLairdInfoList gives to
  // the star.
  for (const auto& lord : list.list()) lords.push_back({lord.lordid(), lord.level(), lord.start(), lord.exp()});
  return lords;
}

std::vector<TreasureInfo> unpackTreasureInfoList(const TarvoProto::TreasureInfo& info) {
  std::vector<TreasureInfo> treasures;
  for (const auto& sent : info.treasurelist().treasure()) {
    const TreasureInfoRow* row = configReader().read(TREASURE_INFO_CONFIG, sent.id());
    if (!row) continue;
    TreasureInfo treasure{.id = sent.id(), .level = sent.lv()};
    // The components come from the table row, not from the message, so a part that the player
    // lacks is still listed, at level 0. Ids of 0 or less are unused places.
    for (const int part_id : row->treasure_item_id) {
      if (part_id > 0) treasure.components.push_back({part_id, partLevel(info, sent.id(), part_id)});
    }
    std::ranges::stable_sort(treasure.components, {}, &TreasureComponent::id);
    treasures.push_back(std::move(treasure));
  }
  std::ranges::stable_sort(treasures, {}, &TreasureInfo::id);
  return treasures;
}

CardPtr enemyCardOfRow(int enemy_id) {
  const ConfigReader& config = configReader();
  const PveEnemyRow* enemy = config.read(PVE_ENEMY_CONFIG, enemy_id);
  return enemy ? UnitData::initialize(config, *enemy) : nullptr;
}

std::vector<int> enemySkillIds(const PveEnemyRow& enemy) {
  // A null unit means either that the row names its own skills or that the unit's row is missing;
  // both cases use the enemy's columns. The result has six entries in fixed positions, so empty
  // slots must stay in.
  const UnitInfoRow* unit = enemy.skill_normal_id > 0 ? nullptr : configReader().read(UNIT_INFO_CONFIG, enemy.unit_id);
  const int ultimate = unit ? unit->skill_ult_id : enemy.skill_ult_id;
  const std::array<int, 5>& numbered = unit ? unit->skill_id : enemy.skill_id;
  std::vector<int> skills{ultimate};
  skills.insert(skills.end(), numbered.begin(), numbered.end());
  return skills;
}

std::optional<std::map<int, MapUnitVO>> mapUnitsFromNpcDeck(int deck_id, std::optional<int> fallback_id,
                                                            bool cap_by_level) {
  const PlayerLvRow* level = configReader().read(PLAYER_LEVEL_CONFIG, retrievePlayerProxy().playerLevel());
  const NpcDeckRow* deck = configReader().read(NPC_DECK_CONFIG, deck_id);
  // The fallback counts only when the first id has no row, not when that deck turns out to be
  // empty.
  if (!deck && fallback_id) deck = configReader().read(NPC_DECK_CONFIG, *fallback_id);
  if (!deck) return std::nullopt;
  if (!level && deck->deck_type != DECK_OF_ENEMIES) {
    logWarn("No player level row {} to build the NPC deck {}", retrievePlayerProxy().playerLevel(), deck->deck_id);
    return std::nullopt;
  }

  std::map<int, MapUnitVO> units;
  // The base in slot 0 is not part of the cap: an npc_num of 8 allows slots 0 to 8, and one of 30
  // is held to MAX_NPC_COUNT. An enemy deck without a level row is not capped.
  const int last_slot = cap_by_level && level ? std::min(level->npc_num, MAX_NPC_COUNT) : MAX_NPC_COUNT;
  for (int slot = 0; slot <= last_slot; ++slot) {
    // Monsters count from slot 1, which reads monster_id[0]. The base has to be slot 0, since slot
    // - 1 would wrap round in the cast.
    const int id =
        slot == NpcDeckData::LORD_SLOT ? deck->base_id : deck->monster_id[static_cast<std::size_t>(slot - 1)];
    // An empty place or a card that cannot be made leaves a gap in the map; later units keep their
    // slot numbers. No null unit is ever stored, which npcDeckDataFromNpcDeck relies on when it
    // dereferences them.
    if (CardPtr card = id > 0 ? npcCard(*deck, id, level) : nullptr) units[slot] = {id, std::move(card), slot};
  }
  return units;
}

std::optional<NpcDeckData> npcDeckDataFromNpcDeck(int deck_id, std::optional<int> fallback_id, bool cap_by_level) {
  const auto units = mapUnitsFromNpcDeck(deck_id, fallback_id, cap_by_level);
  if (!units) return std::nullopt;
  // Keeps the id that was asked for, even when the units come from the fallback deck.
  NpcDeckData deck{.deck_id = deck_id};
  for (const auto& [slot, unit] : *units) deck.npc_list.emplace(slot, *unit.unit_data);
  return deck;
}

DistinctCards deDupDeck(const std::vector<CardPtr>& cards) {
  DistinctCards distinct;
  for (const CardPtr& card : cards) {
    // A new id starts at 0, so only its first card brings the count to 1 and is kept. Ids 5, 7, 5
    // give the cards 5 and 7, with counts 2 and 1. Null cards are not allowed.
    if (++distinct.counts[card->id] == 1) distinct.cards.push_back(card);
  }
  return distinct;
}

const LairdDataRow* getLairdDataConfigByIDAndStar(int laird_id, int star) {
  return configReader().read(LAIRD_DATA_CONFIG, lairdDataKey(laird_id, star));
}

std::vector<LairdBonus> getLairdProKeyMap(int laird_id, int star, std::size_t count) {
  const LairdDataRow* row = getLairdDataConfigByIDAndStar(laird_id, star);
  if (!row) return {};
  std::vector<LairdBonus> bonuses{{"atk", row->atk}, {"def", row->def}, {"ap", row->ap}, {"apdef", row->apdef}};
  // Zero bonuses go before the cut, so they do not use up the count. With atk 0, def 5, ap 3,
  // apdef 4 and a count of 2, def and ap remain. The min keeps resize from adding blank entries.
  std::erase_if(bonuses, [](const LairdBonus& bonus) { return bonus.value <= 0; });
  bonuses.resize(std::min(count, bonuses.size()));
  return bonuses;
}

LairdProperty lairdInfoListToProList(const std::vector<LordInfo>& lords) {
  LairdProperty sum;
  for (const LordInfo& lord : lords) {
    // A lord without a row for its star adds nothing to the sum.
    const LairdDataRow* row = getLairdDataConfigByIDAndStar(lord.id, lord.star);
    if (row) sum = {sum.atk + row->atk, sum.def + row->def, sum.ap + row->ap, sum.apdef + row->apdef};
  }
  return sum;
}

const WakingInfoRow* getWakingConfigByLairdUnitID(int unit_id) {
  // A scan, because the search is by the lord's unit and not by the table's key; the first
  // matching row wins.
  for (const WakingInfoRow& row : configReader().rows(WAKING_INFO_CONFIG)) {
    if (row.unit_id_laird == unit_id) return &row;
  }
  return nullptr;
}

}  // namespace utils
}  // namespace tarvo
