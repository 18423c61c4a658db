/*
 * Gathers drop ids with their receivers, asks for the contents that are not cached, then serves
 * the receivers from the cache and calls done. Cached and fetched lookups end in the same closure,
 * so the order is the same for both.
 */
#include "models/bag/drop_proxy.h"

#include <algorithm>

#include "base/lookup.h"
#include "models/player/player_about_proxy.h"

namespace tarvo {

void DropBatch::add(int drop_id, Callback<const ItemList&> receiver) {
  if (drop_id > 0) wanted_.emplace_back(drop_id, std::move(receiver));
}

std::vector<int> DropBatch::ids() const {
  std::vector<int> ids;
  for (const auto& [id, receiver] : wanted_) {
    if (std::ranges::count(ids, id) == 0) ids.push_back(id);
  }
  return ids;
}

void DropBatch::handOut(const DropContents& contents) const {
  for (const auto& [id, receiver] : wanted_) receiver(lookupOr(contents, id, {}));
}

void DropIdProxy::fetch(DropBatch batch, Callback<> done) {
  // Taken before the batch is moved into the closure below.
  std::vector<int> missing = batch.ids();
  std::erase_if(missing, [this](int id) { return drop_id_cache_.contains(id); });
  const auto finish = [this, batch = std::move(batch), done](const DropContents& fetched) {
    // The cache is filled first because handOut reads from it, not from the reply.
    for (const auto& [id, items] : fetched) drop_id_cache_[id] = items;
    batch.handOut(drop_id_cache_);
    done();
  };
  if (missing.empty()) return finish({});
  retrievePlayerAboutProxy().reqFetchDropConfig(std::move(missing), {*this, finish});
}

const ItemList* DropIdProxy::getDropItemsByDropId(int drop_id) const { return lookup(drop_id_cache_, drop_id); }

}  // namespace tarvo
