// The home town: buildings and their builders, hero training, the magic college, production and storage.
// Only replies change levels and states; between them the model counts down, and asks to finish what has run out.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/scheduler.h"
#include "battle/unit/property.h"
#include "frame/facade.h"
#include "frame/socket_mgr.h"
#include "frame/verdict.h"
#include "models/building/building_data.h"

namespace TarvoProto::building {
class BuildingInfo;
class FetchRsp;
class GainStuffRsp;
class TrainingInfo;
class TrainingRsp;
class UpDoneRsp;
class UpQue;
class UpStartRsp;
}  // namespace TarvoProto::building

namespace tarvo {

// AT_ONCE buys a whole step that has not begun; FINISH buys the rest of a running one.
enum class Immediate { AT_ONCE = 1, FINISH };

enum class BuilderQueue { DIAMOND = 1, FIRST_RECHARGE };

struct UpQueueData {
  int cur_num = 0;  // in use
  int max_num = 0;  // owned
  bool is_diamond_up = false;
  bool is_first_up = false;
};

// Prices are in diamonds.
struct BuildingParamConfig {
  double minute_price = 0;
  int free_time_point = 0;  // seconds that cost nothing to skip
  // What one diamond buys.
  int gold_price = 0;
  int wood_price = 0;
  int stone_price = 0;
  int upQueue_price = 0;
  int max_level = 0;    // of the altar's and the college's level lists
  int altar_price = 0;  // in crystals
};

// What the next level costs in diamonds.
struct UpgradeFee {
  struct Missing {
    int number = 0;
    int fee = 0;
  };

  Missing gold;
  Missing wood;
  int stuff_total = 0;      // for the missing materials
  int all_stuff_total = 0;  // for all of them, as if none were owned
  int time_fee = 0;
  int total = 0;  // missing materials and time
  int mine_diamond = 0;
};

struct BuildingAddition {
  int percent = 0;
  int value = 0;
};

class BuildingProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.BuildingProxy";
  static constexpr int WORKER_DEFAULT_MAX_NUM = 3;

  void buildFetchBuilding(Batch& batch);
  void reqFetchBuilding();
  bool dataReady() const { return fetch_succeed_; }
  void reset();

  // ---- Buildings and builders (building_proxy.cpp). Records live as long as the proxy.

  const std::map<int, BuildingDataVO>& dataBuilding() const { return building_data_; }
  // Null for an unknown id.
  const BuildingDataVO* dataBuildingByID(int id) const;
  BuildingDataVO* dataBuildingByID(int id);
  int levelCastle() const { return levelOf(BUILDING_CASTLE_ID); }
  int maxLevelCastleByCurPlayerLevel(int player_level) const;
  std::vector<int> listBuildingByUnlockLv(int castle_level) const;
  // Every level is drawn with the same variant of its art.
  static int buildingLvToResIndex(int /*level*/) { return 3; }

  const BuildingParamConfig& buildingParamConfig() const { return params_; }
  const UpQueueData& upQueueData() const { return up_queue_; }
  const std::array<BuildingWorkerData, WORKER_DEFAULT_MAX_NUM>& workers() const { return workers_; }
  BuildingWorkerData* getFreeWorker();
  bool checkHaveFreeQueue() const { return up_queue_.max_num > up_queue_.cur_num; }
  bool checkAddQueue(BuilderQueue type) const;

  bool checkUpgradeByLevel(int id) const;
  std::optional<UpgradeFee> checkBuildingUpgradeFee(int id) const;
  // The diamonds for the missing materials, which may be 0; nothing when the upgrade cannot start.
  std::optional<int> checkCanUpgradeBuilding(int id) const;
  // Without buying anything.
  bool checkHasCanUpgradeBuilding() const;
  // By started minutes, and nothing within the free time; the second has neither rule.
  int diamondTimeToFee(double seconds) const;
  int timeConvertFee(double seconds) const;
  bool checkAltarCanDraw() const;

  void reqStartUpgrade(int id);
  void reqCancelUpgrade(int id);
  void reqFinishUpgrade(int id);
  void reqImmediateUpgrade(int id, Immediate type);
  void reqAddQueue(BuilderQueue type);

  // While it is off, as in a battle, what has run out waits to be finished.
  void setAutoUpEnabled(bool enabled) { auto_up_enabled_ = enabled; }
  // Watches every running upgrade and training again, also those whose finish was refused.
  void checkAllBuilding();
  // Marks the locked buildings that open at the player's new level, and asks for the buildings again.
  void onPlayerLvChange();

  // ---- Training and the magic college (building_training.cpp).

  const std::map<int, BuildingTrainData>& listTrainItems() const { return train_items_; }
  const BuildingTrainData* dataTrainItem(int type) const;
  bool isUnlockTrain(int type) const;
  Verdict checkCanTrainingByLevel(int type) const;
  // The diamonds for the gold that the next level lacks.
  int checkTrainFeeByResource(int type) const;
  bool checkTrainCanUpgrade(int type) const;
  bool checkHaveTrainCanUp() const;
  int trainBuildingAvgLevel() const;
  // Ten-thousandths of the base value: at the present levels, and were every programme at that level.
  int additionByPropertyID(int property_id) const;
  static PropertySet additionsByTrainAvgLv(int level);
  BuildingAddition getBuidlingAddition(int building_level, int property_id) const;

  void reqStartTrain(int type);
  void reqCancelTrain(int type);
  void reqDoneTrain(int type);
  void reqImmediateTrain(int type, Immediate imm_type);

  const std::map<int, BuildingMagicData>& listMagicItems() const { return magic_items_; }
  // Null for a hidden card.
  const BuildingMagicData* dataMagicItem(int magic_id) const;
  std::vector<const BuildingMagicData*> listMagicItemsByOpenLevel(int level) const;
  bool isUnlockMagic(int magic_id) const;
  bool checkHasCanUpgradeMagic() const;

  // ---- Production and storage (building_production.cpp). Only gold, wood and food have a capacity.

  bool checkHaveProduct(int building_id) const;
  double numberResourceRateByItemID(int item_id) const;
  std::optional<int> storageCapacityByItemID(int item_id) const;
  int numberResCapacityByItemID(int item_id) const { return storageCapacityByItemID(item_id).value_or(-1); }
  bool checkStorageIsFullByItemID(int item_id) const;
  // Also true for an item without a capacity.
  bool tryStorageIsOverflow(int item_id, int amount) const;
  // The production starts anew at once, so that the bubble goes at the tap. The reply is the building's that was
  // asked, however the requests cross.
  void reqGetGetProduct(int building_id);

 private:
  void onCreate() override;
  void createTrainAndMagicItems();
  int levelOf(int id) const;
  BuildingDataVO* reportedBuilding(int id);

  void onFetch(const pb::building::FetchRsp& reply);
  void applyBuildings(const pb::building::BuildingInfo& info);
  void applyQueue(const pb::building::UpQue& queue);
  void onUpgradeStarted(const pb::building::UpStartRsp& reply);
  void onUpgradeFinished(const pb::building::UpDoneRsp& reply, bool with_tip);
  void finishUpgrade(BuildingDataVO& building, int new_level);
  void watchUpgrade(BuildingDataVO& building);
  void stopUpgrade(BuildingDataVO& building);
  void onFinishRefused(int result);
  void popBuilidngTips(const std::string& text);
  void onTick();

  void applyTrainings(const pb::building::TrainingInfo& info);
  // Without a remaining time the programme is idle.
  const BuildingTrainData* setTraining(int type, std::optional<int> level, std::optional<int> remain_time);
  void onTrainingFinished(const pb::building::TrainingRsp& reply, bool at_once);
  Verdict checkTrainRequirement(const HeroTrainingRow& level) const;
  void tickTraining(double dt);

  void onProductCollected(BuildingDataVO& building, const pb::building::GainStuffRsp& reply);
  void setProductionStart(BuildingDataVO& building, int moment);

  BuildingParamConfig params_;
  std::map<int, BuildingDataVO> building_data_;
  std::array<BuildingWorkerData, WORKER_DEFAULT_MAX_NUM> workers_{{{1}, {2}, {3}}};
  UpQueueData up_queue_;
  std::map<int, BuildingTrainData> train_items_;
  std::map<int, BuildingMagicData> magic_items_;

  // What the timer watches. One leaves when its finish is asked for, so that is asked once.
  std::vector<BuildingDataVO*> up_buildings_;
  BuildingTrainData* cur_training_data_ = nullptr;
  bool auto_up_enabled_ = true;
  Timer timer_;
  double last_tick_stamp_ = 0;

  bool fetch_succeed_ = false;
  std::optional<double> fetch_building_stamp_;
};

inline BuildingProxy& retrieveBuildingProxy() { return retrieveProxy<BuildingProxy>(); }

// What the training ground adds to a card, by the average training level and by the ground's own level.
inline PropertySet getTrainingProperty(int average_level) {
  return BuildingProxy::additionsByTrainAvgLv(average_level);
}
BuildingAddition getGrowthByBuildingLevel(std::optional<int> building_lv, std::string_view property_key);

}  // namespace tarvo
