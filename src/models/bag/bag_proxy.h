// All that the player holds but currencies, and the spare cards whose turning into pieces is still to be shown.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "frame/facade.h"
#include "frame/socket_mgr.h"
#include "frame/verdict.h"
#include "models/bag/bag_item.h"

namespace TarvoProto::bag {
class FetchRsp;
}

namespace tarvo {

// An item's new, absolute count.
struct ItemCountChange {
  int item_id = 0;
  int count = 0;
  bool is_full = false;
};

class BagProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.BagProxy";

  void buildReqBagInfo(Batch& batch);
  void reqBagInfo();
  // `picked_id` is the reward chosen from a box. The reply shows what was gained.
  Verdict reqUseItem(const BagItemVO& stack, int number, std::optional<int> picked_id = {});

  bool dataReady() const { return data_ready_; }
  // Null when none is held. It is valid until the bag next changes.
  const BagItemVO* getItemVO(int item_id) const;
  int getItemNum(int item_id) const;
  ItemList getItemsByType(const std::vector<int>& item_types) const;
  int getItemUpperLimit(int item_id) const;
  // Takes up to that many without telling anybody, and answers how many it took.
  int consumeItem(int item_id, int number);
  void reset();

  // From the change push.
  void chgItems(const std::vector<ItemCountChange>& items);
  void onDrawCardToPiece(const std::vector<ItemCountChange>& card_items);

  // The card-to-piece displays, which wait in the reveal queue (models/screens/reveal_queue.h) with the other
  // reveals. Ids are those of card items.
  void display(int item_id, Callback<> on_end = {});
  // Shows those of the ids that are waiting, one after another.
  void displayItems(std::vector<int> item_ids, Callback<> on_end = {});
  bool removeDisplayPieceByID(int item_id);

 private:
  void onCreate() override;
  void onFetch(const pb::bag::FetchRsp& reply);

  std::map<int, BagItemVO> bag_data_;
  bool data_ready_ = false;
};

inline BagProxy& retrieveBagProxy() { return retrieveProxy<BagProxy>(); }

}  // namespace tarvo
