// Fixed ids and codes of the town, chat, the starter map, the rule pages and the ranking lists, as the tables and the
// servers use them.
#pragma once

namespace tarvo {

inline constexpr int HOME_BUILDING_ID_STAR = 1001;
inline constexpr int HOME_BUILDING_ID_END = 1011;
inline constexpr int BUILDING_ALTAR_ID = 1001;
inline constexpr int BUILDING_STORAGE_ID = 1002;
inline constexpr int BUILDING_MAGIC_ID = 1003;
inline constexpr int BUILDING_TRAIN_ID = 1004;
inline constexpr int BUILDING_CASTLE_ID = 1005;
inline constexpr int BUILDING_EXP_ID = 1006;
inline constexpr int BUILDING_GOLD_ORE_ID = 1008;

// The `mb_type` column of the task table.
inline constexpr int MB_TYPE_MAIN = 1;
inline constexpr int MB_TYPE_DAILY = 2;

// The `type` column of the building table.
namespace BUILDING_TYPE {
enum : int { ALTAR = 1, STORAGE, MAGIC, TRAIN, CASTLE, RESOURCE };
}

inline constexpr int UNION_ICON_BEGAN = 1;
inline constexpr int UNION_ICON_END = 20;
// Display widths.
inline constexpr int UNION_NAME_MAX_CODE = 14;
inline constexpr int UNION_DEC_MAX_CODE = 100;

namespace NEWBIE_MAP_POINT_TYPE {
enum : int { CARD_PACK = 1, HERO_CHALLENGE, PVP_CHALLENGE, QUESTION, CHEST, CASTLE };
}

namespace RULE_INFO_TYPE {
enum : int { QUALIFYING = 1, ARENA, HERO_TRIAL, HERO_SOUL, DECK, DEFENCE, HERO_BATTLE };
}

// The list kinds that the server ranks.
namespace RANK_TYPE {
enum : int {
  CUP = 0,
  ARENA,
  UNION,
  QUALIFYING,
  QUALIFYING_ALL,
  CUP_ALL,
  UNION_ALL,
  COMBAT_POWER,
  MASTER,
  MASTER_ALL,
  FOREVER_FIGHT,
};
inline constexpr int COUNT = 11;
}  // namespace RANK_TYPE

}  // namespace tarvo
