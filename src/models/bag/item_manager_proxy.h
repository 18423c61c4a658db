// Whether the player has enough of an item, and the way to more of it.
#pragma once

#include <optional>
#include <vector>

#include "frame/facade.h"
#include "models/bag/routes.h"

namespace tarvo {

// True when it is enough.
struct ItemCheck {
  int held = 0;
  int need = 0;

  explicit operator bool() const { return held >= need; }
};

// It also answers NOTI_ITEM_SHORT.
class ItemManagerProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.ItemManagerProxy";

  // The items count together.
  ItemCheck checkItemInfo(const std::vector<int>& item_ids, int need = 0) const;
  ItemCheck checkItemInfoAndTryFetchIfNeed(const std::vector<int>& item_ids, int need, bool try_fetch,
                                           std::optional<ItemArgs> item_args = {}) const;
  ItemCheck checkItemInfoAndTryFetchIfNeed(int item_id, int need, bool try_fetch,
                                           std::optional<ItemArgs> item_args = {}) const;

  // Opens a pack in the bag that yields the item, the food shop, or the item's sources. False when there is no way.
  bool tryFetchItem(int item_id, int need = 0, std::optional<ItemArgs> item_args = {}) const;
  void openUseBagItemLayer(const BagItemVO& stack) const;
  void openFetchItemLayer(int item_id, std::optional<ItemArgs> item_args) const;

 private:
  void onCreate() override;
};

inline ItemManagerProxy& retrieveItemManagerProxy() { return retrieveProxy<ItemManagerProxy>(); }

}  // namespace tarvo
