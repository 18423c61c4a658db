// The union's screens.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/geometry.h"
#include "frame/route.h"

namespace tarvo {

// The hub's pages.
enum class UnionPage { INFO = 1, STORAGE = 2, BUILD = 3, CHEST = 4, ACTIVITY = 5, APPLY = 6 };

struct UnionSceneArgs {
  std::optional<UnionPage> page{};  // the info page when none
};
inline constexpr Route<UnionSceneArgs> UNION_SCENE{"app.views.union.UnionScene"};
// The unions to join, for a player in none.
inline constexpr Route<> UNION_JOIN_LAYER{"app.views.union.UnionJoinLayer"};
struct UnionLevelUpArgs {
  int old_lv = 0;
  int level = 0;
  int image = 1;
};
inline constexpr Route<UnionLevelUpArgs> UNION_LEVEL_UP_LAYER{"app.views.union.UnionLevelUpLayer"};
// The daily gift of a level, or of two levels one above the other, in a bubble that opens beside a point of the screen
// by the offset, to its left where there is no room on its right.
struct UnionDailyGiftDesArgs {
  int gift_1 = 1;
  std::optional<int> gift_2{};
  Vec2 pos{};
  double offset_x = 0;
};
inline constexpr Route<UnionDailyGiftDesArgs> UNION_DAILY_GIFT_DES_LAYER{"app.views.union.UnionDailyGiftDesLayer"};
inline constexpr Route<> UNION_CREATE_LAYER{"app.views.union.UnionCreateLayer"};
// Every member's construction today, this week and all time.
inline constexpr Route<> UNION_CONSTRUCT_RECORD_LAYER{"app.views.union.UnionConstructRecordLayer"};

struct UnionStorageItemArgs {
  int item_id = 0;
};
// Taking an item of the storage for contribution points.
inline constexpr Route<UnionStorageItemArgs> UNION_STORAGE_EXCHANGE_LAYER{"app.views.union.UnionStorageExchangeLayer"};
// Giving an item of the bag to the storage.
inline constexpr Route<UnionStorageItemArgs> UNION_STORAGE_CONTRIBUTE_LAYER{
    "app.views.union.UnionStorageContributeLayer"};
// An item of the spoils, which the officers hand out.
inline constexpr Route<UnionStorageItemArgs> UNION_DISTRIBUTE_ITEM_INFO_LAYER{
    "app.views.union.UnionDistributeItemInfoLayer"};
inline constexpr Route<UnionStorageItemArgs> UNION_DISTRIBUTE_LAYER{"app.views.union.UnionDistributeLayer"};

struct UnionChestLevelArgs {
  int level = 0;
};
inline constexpr Route<UnionChestLevelArgs> UNION_CHEST_PREVIEW_LAYER{"app.views.union.chest.UnionChestPreviewLayer"};
struct UnionChestGiftArgs {
  std::int64_t onlykey = 0;
};
inline constexpr Route<UnionChestGiftArgs> UNION_CHEST_GIFT_BAG_LAYER{"app.views.union.chest.UnionChestGiftBagLayer"};
struct UnionChestGiftTipsArgs {
  std::vector<int> born_ids;
};
inline constexpr Route<UnionChestGiftTipsArgs> UNION_CHEST_GIFT_TIPS_LAYER{
    "app.views.union.chest.UnionChestGiftTipsLayer"};

}  // namespace tarvo
