// The cumulative spending: tiers of diamonds spent within the activity's cycle, with a screen of its own. Diamonds
// spent between fetches are counted here too, so that a tier reached lights its mark at once.
#pragma once

#include <optional>
#include <vector>

#include "frame/facade.h"
#include "frame/verdict.h"
#include "models/bag/bag_item.h"
#include "models/flows/reward_tiers.h"

namespace TarvoProto::activity {
class CarnivalDiamondFetchRsp;
}

namespace tarvo {

struct UnitInfoRow;

struct CumuConsumeTier {
  int id = 0;
  int index = 0;  // id mod 1000, as claims and marks name it
  int use_diamond = 0;
  int drop_id = 0;
  TierState state = TierState::NOT_REACHED;
  int value = 0;  // the progress shown; the target once reached
  ItemList drop_items;
};

class ActivityCumuConsumeProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.ActivityCumuConsumeProxy";

  void reqFetchData(bool open_layer, bool fetch_drop = true);
  void reqOpenLayer() { reqFetchData(true); }
  void tryFetchData();
  void reqGetAward(int index);
  // With the difference of the player's diamonds, new less old.
  void onDiamondChg(int delta);

  // Not yet claimed by ascending id, then the claimed by descending id.
  std::vector<const CumuConsumeTier*> listCumuConsumeData() const;
  bool checkHasCanGet() const;
  int numberConsume() const { return cur_consume_; }
  const UnitInfoRow* configActivityUnitInfo() const;
  bool isReady() const { return data_ready_; }

 private:
  void onFetchData(const TarvoProto::activity::CarnivalDiamondFetchRsp& reply);

  std::vector<CumuConsumeTier> data_;  // by ascending id
  int cur_cycle_ = 0;
  int cur_consume_ = 0;
  int activity_unit_id_ = 0;
  bool data_ready_ = false;
};

inline ActivityCumuConsumeProxy& retrieveCumuConsumeProxy() { return retrieveProxy<ActivityCumuConsumeProxy>(); }

}  // namespace tarvo
