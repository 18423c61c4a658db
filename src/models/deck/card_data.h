// Cards, lords and treasures as the server sends them and as the tables give them.
#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/deck/camp_setup.h"
#include "battle/deck/npc_deck_data.h"
#include "battle/unit/unit_data.h"
#include "models/map/map_unit.h"

namespace TarvoProto {
class Card;
class CardExpList;
class LordInfoList;
class TreasureInfo;
}  // namespace TarvoProto

namespace tarvo {

struct HeroDataRow;
struct LairdDataRow;
struct PveEnemyRow;
struct WakingInfoRow;

inline constexpr int MAX_NPC_COUNT = 20;

// The experience that one card gained in a battle.
struct CardExpVO {
  int card_id = 0;
  int exp = 0;
  bool is_level_up = false;
  int cur_level = 0;
  int cur_exp = 0;
  CardPtr unit_data{};  // the player's hero or lord, if owned
};

// The two rows of a hero.
struct HeroBaseData {
  static std::optional<HeroBaseData> create(int hero_id);

  const HeroDataRow* config_base_info;
  const UnitInfoRow* config_info;
};

// What lords add to all of their owner's cards.
struct LairdProperty {
  int atk = 0;
  int def = 0;
  int ap = 0;
  int apdef = 0;
  bool operator==(const LairdProperty&) const = default;
};

struct LairdBonus {
  std::string_view key;  // "atk", "def", "ap" or "apdef"
  int value = 0;
};

struct DistinctCards {
  std::vector<CardPtr> cards;  // the first of each id
  std::map<int, int> counts;   // by id
};

namespace utils {

// Nothing for a card that the tables lack.
std::optional<UnitDataParam> parseCardInfo(const TarvoProto::Card& card, int building_lv = 1);
// Another player's card, ready for a battle; null for one that the tables lack.
CardPtr makeCardFromInfo(const TarvoProto::Card& card, int building_lv = 1);
// Lords first.
std::vector<CardExpVO> unpackCardExpList(const TarvoProto::CardExpList& list);
std::vector<LordInfo> unpackLairdInfoList(const TarvoProto::LordInfoList& list);
std::vector<TreasureInfo> unpackTreasureInfoList(const TarvoProto::TreasureInfo& info);

// An enemy card as a deck or a robot builds it, from its row as it stands: without the bonuses that the row gives a
// card built from its id alone. Null for an id that the tables lack.
CardPtr enemyCardOfRow(int enemy_id);
// The ultimate, then the five numbered skills, that an enemy fights with, 0 for an empty slot: its row's when the row
// names its own skills, else its unit's.
std::vector<int> enemySkillIds(const PveEnemyRow& enemy);

// By slot, 0 being the base. Cards are made as strong as the player's level asks, which may also cap their number.
std::optional<std::map<int, MapUnitVO>> mapUnitsFromNpcDeck(int deck_id, std::optional<int> fallback_id = {},
                                                            bool cap_by_level = false);
std::optional<NpcDeckData> npcDeckDataFromNpcDeck(int deck_id, std::optional<int> fallback_id = {},
                                                  bool cap_by_level = false);
DistinctCards deDupDeck(const std::vector<CardPtr>& cards);

const LairdDataRow* getLairdDataConfigByIDAndStar(int laird_id, int star);
// The first `count` of the lord's bonuses that are above 0.
std::vector<LairdBonus> getLairdProKeyMap(int laird_id, int star, std::size_t count = 2);
LairdProperty lairdInfoListToProList(const std::vector<LordInfo>& lords);
const WakingInfoRow* getWakingConfigByLairdUnitID(int unit_id);

}  // namespace utils
}  // namespace tarvo
