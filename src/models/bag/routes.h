// The screens that show items.
#pragma once

#include "base/lifetime.h"
#include "frame/route.h"
#include "models/bag/bag_item.h"

namespace tarvo {

// The bag, on its first page.
inline constexpr Route<> BAG_LAYER{"app.views.bag.BagLayer"};

struct BagItemInfoArgs {
  BagItemVO data{};
};
inline constexpr Route<BagItemInfoArgs> BAG_ITEM_INFO_LAYER{"app.views.bag.BagItemInfoLayer"};

struct GainItemArgs {
  ItemList items{};
  Callback<> end_cb_func{};
};
inline constexpr Route<GainItemArgs> GAIN_ITEM_LAYER{"app.views.common.GainItemLayer"};

struct ItemsListArgs {
  ItemList item_vo_list{};
};
inline constexpr Route<ItemsListArgs> ITEMS_LIST_LAYER{"app.views.common.ItemsListLayer"};

// Shows nothing.
inline constexpr Route<> BAG_USE_LAYER{"app.views.bag.BagUseLayer"};

struct BagItemArgs {
  BagItemVO data{};
};
inline constexpr Route<BagItemArgs> BAG_ITEM_USE_LAYER{"app.views.bag.BagItemUseLayer"};
// For a box whose reward the player chooses.
inline constexpr Route<BagItemArgs> BAG_ITEM_USE_LAYER1{"app.views.bag.BagItemUseLayer1"};

struct CardToPieceArgs {
  int item_id = 0;           // of the card item
  Callback<> end_cb_func{};  // as it closes
  // The layer keeps this. While it lives the reveal queue waits, so one that goes with its scene blocks nothing.
  std::shared_ptr<const void> on_screen{};
};
inline constexpr Route<CardToPieceArgs> CARD_TO_PIECE_LAYER{"app.views.bag.CardToPieceLayer"};

// How far the player is from having enough of an item.
struct ItemArgs {
  int item_id = 0;
  int item_count = 0;
  int item_need = 0;
};

struct FetchInfoArgs {
  int res_id = 0;
  std::optional<ItemArgs> item_args{};
};
inline constexpr Route<FetchInfoArgs> FETCH_INFO_LAYER{"app.views.card.FetchInfoLayer"};

namespace utils {
inline void showGainItemsLayer(ItemList items, Callback<> on_end = {}) {
  openView(GAIN_ITEM_LAYER, {std::move(items), std::move(on_end)});
}
}  // namespace utils

}  // namespace tarvo
