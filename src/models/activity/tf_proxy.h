// The treasure feast: tiers of treasure draws made while the activity runs, each received once. The server counts the
// draws; the page adds those made while it is open. The last tier is the grand reward.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "frame/facade.h"
#include "models/bag/bag_item.h"

namespace TarvoProto::activity {
class TreasureFeastFetchRsp;
class TreasureFeastAwardRsp;
}  // namespace TarvoProto::activity

namespace tarvo {

struct TFDataVO {
  static constexpr int RECEIVED = 2;

  void setDropItems(ItemList items) { award = std::move(items); }
  void setState(int value) { state = value; }
  bool isReceived() const { return state == RECEIVED; }
  // Reached, whether received or not.
  bool isCanFetch() const { return progress >= extract_num; }
  void setProgress(int count) { progress = count; }
  void addProgress(int count) { progress += count; }

  int award_id = 0;  // mod 1000: its place in the list
  int extract_num = 0;
  int drop_id = 0;
  std::optional<ItemList> award;  // once the drop's contents are in
  int state = 0;
  int progress = 0;
};

// Bit n of the received flags, read as unsigned; the tiers' places run from 1 to 31.
bool tierReceived(std::int32_t award_info, int place);

class TFProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.TFProxy";

  // The reply always ends by showing the page.
  bool reqFetchData();
  void reqAward(int award_id);
  // Draws made while the page is open; 0 or less changes nothing.
  void addDrawCount(int count);

  bool isRed() const;
  // Reached and not received, then not reached, each in the list's order; then the received, the last one first.
  std::vector<const TFDataVO*> listData() const;
  const TFDataVO* finalData() const { return data_.empty() ? nullptr : &data_.back(); }
  bool isReady() const { return data_ready_; }

 private:
  void onFetchData(const TarvoProto::activity::TreasureFeastFetchRsp& reply);
  void onAward(const TarvoProto::activity::TreasureFeastAwardRsp& reply);
  void fillDrops();
  void tellRed();

  std::vector<TFDataVO> data_;  // place n at n - 1, as the server listed them
  bool data_ready_ = false;
};

inline TFProxy& retrieveTFProxy() { return retrieveProxy<TFProxy>(); }

}  // namespace tarvo
