// The contents of drops as the server tells them, for rewards that the client's tables may not know.
//
//   DropBatch batch;
//   batch.add(row.drop_id, {*this, [this](const ItemList& items) { setDropItems(items); }});
//   retrieveDropProxy().fetch(std::move(batch), {*this, [this] { refresh(); }});
#pragma once

#include <map>
#include <vector>

#include "frame/facade.h"
#include "models/bag/bag_item.h"

namespace tarvo {

// The drops that one feature wants to know. Each has its own batch, so lookups may overlap.
class DropBatch {
 public:
  // Ids of 0 or below are ignored.
  void add(int drop_id, Callback<const ItemList&> receiver = {});

  // Each once, in the order added.
  std::vector<int> ids() const;
  // A drop that is not among the contents gives an empty list.
  void handOut(const std::map<int, ItemList>& contents) const;

 private:
  std::vector<std::pair<int, Callback<const ItemList&>>> wanted_;
};

class DropIdProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.DropIdProxy";

  // Asks only for what is not cached, and answers at once when that is nothing.
  void fetch(DropBatch batch, Callback<> done = {});

  const ItemList* getDropItemsByDropId(int drop_id) const;
  void cleanCache() { drop_id_cache_.clear(); }

 private:
  std::map<int, ItemList> drop_id_cache_;
};

inline DropIdProxy& retrieveDropProxy() { return retrieveProxy<DropIdProxy>(); }

}  // namespace tarvo
