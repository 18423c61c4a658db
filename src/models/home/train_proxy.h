// The training fight: a practice battle against a deck that the server assembles. Only a win is reported.
#pragma once

#include <vector>

#include "battle/deck/camp_setup.h"
#include "battle/record/record_data.h"
#include "frame/facade.h"

namespace TarvoProto::train_mode {
class GetCardListRsp;
}

namespace tarvo {

class TrainProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.TrainProxy";

  // The reply starts the fight.
  void reqTrainEnemyDeck();
  void sendTrainResult();

  const std::vector<UnitData>& trainUnitList() const { return train_unit_list_; }
  static PlayerDesc makeRandomRobotDesc();

 private:
  void startTrainMatch(const TarvoProto::train_mode::GetCardListRsp& reply);
  void onFightEnd(bool win);

  std::vector<UnitData> train_unit_list_;
};

inline TrainProxy& retrieveTrainProxy() { return retrieveProxy<TrainProxy>(); }

}  // namespace tarvo
