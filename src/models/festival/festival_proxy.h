// The festival that runs around a holiday: its id, its end and its tasks of login days, recharges and exchanges of the
// festival's own items, with the player's remind switches of the exchanges.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/calendar.h"
#include "frame/facade.h"
#include "models/bag/bag_item.h"

namespace TarvoProto::festival {
class FetchRsp;
class TaskInfo;
}  // namespace TarvoProto::festival

namespace tarvo {

// A task of the festival, as the server defines it.
struct FestivalTaskConfig {
  int id = 0;
  int type = 0;
  int type_param = 0;
  int drop_num = 0;
  int drop_id = 0;
  std::string drop_describe{};
  std::array<int, 4> item{};
  std::array<int, 4> item_num{};
};

class FestivalTaskDataVO {
 public:
  enum TASK_TYPE { LOGIN = 1, RECHARGE_ISO_ANDROID = 2, RECHARGE_MYCARD = 3, EXCHANGE = 4 };

  bool initialize(int id, FestivalTaskConfig config, int finish_times, int got_times, int value, int target_value,
                  bool remind_enabled);
  void setDropItems(ItemList items) { drop_items_ = std::move(items); }
  void toFinishOnce() { ++finish_times_; }
  void toGetOnce() { ++got_times_; }
  void setRemindEnabled(bool on) { remind_enabled_ = on; }
  bool isRemindEnabled() const { return remind_enabled_; }

  // Completions above claims and, for an exchange, every cost item held in full.
  bool isCanGet() const;
  bool isDone() const { return got_times_ >= max_times_; }
  int getCanGetTimes() const { return finish_times_ - got_times_; }
  bool isRechargeType() const { return config_.type == RECHARGE_ISO_ANDROID || config_.type == RECHARGE_MYCARD; }
  const ItemList& listExchangeItems() const;
  std::string getTaskInfoDes() const;
  std::string getTaskTitle() const;

  int id() const { return id_; }
  const FestivalTaskConfig& config() const { return config_; }
  int gotTimes() const { return got_times_; }
  int value() const { return value_; }
  int targetValue() const { return target_value_; }
  const ItemList& dropItems() const { return drop_items_; }

 private:
  int id_ = 0;
  FestivalTaskConfig config_;
  int finish_times_ = 0;
  int got_times_ = 0;
  int max_times_ = 1;
  int value_ = 0;
  int target_value_ = 0;
  bool remind_enabled_ = false;
  ItemList drop_items_;
  mutable std::optional<ItemList> exchange_items_;
};

class ActivityFestivalProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.ActivityFestivalProxy";
  static constexpr std::string_view REMIND_USER_DATA_KEY = "activity_festival_";

  // From the login snapshot.
  void setFestivalType(int type) { festival_type_ = type; }
  int getFestivalType() const { return festival_type_; }
  bool isSysOpen() const { return festival_type_ > 0; }
  std::optional<int> getCurrentActivityID() const { return festival_id_; }
  // The type of the fetched festival's row; 0 without one.
  int getCurrentActivtyType() const;
  const FestivalTaskDataVO* dataByID(int id) const;
  // Seconds to the festival's end, never below 0; 0 before the first fetch.
  int getRemainTime() const;
  // Reminded first, then claimable, then not done, then by id.
  std::vector<const FestivalTaskDataVO*> listDataByType(int type) const;
  bool isHasRemindByType(int type) const;
  bool isHasRemind() const;
  // 2 on the platform stores' channels, 3 on every other.
  static int getCurrentRecahrgeType();
  bool setRemindEnabled(int id, bool on);
  std::optional<bool> getRemindEnabled(int id) const;

  // With `open` the reply opens the festival's screen, unless a later request says otherwise.
  void reqFetchData(bool open = true);
  void tryFetchData();
  void reqOpenFestivalLayer() { reqFetchData(true); }
  void reqGetAward(int id);
  void openFestivalLayer() const;
  // The push: a type starts, switches or ends the festival; a task id counts one more completion.
  void onFestivalChange(int festival_type, int award_id);

 private:
  void onFetchData(const TarvoProto::festival::FetchRsp& reply);
  void checkCanRemind();
  std::string remindKey() const;
  FestivalTaskDataVO* findTask(int id);

  int festival_type_ = 0;
  std::optional<int> festival_id_;
  std::optional<TimeStamp> end_stamp_;
  std::map<int, FestivalTaskDataVO> festival_datas_;
  bool is_open_layer_ = false;
};

inline ActivityFestivalProxy& retrieveActivityFestivalProxy() { return retrieveProxy<ActivityFestivalProxy>(); }

}  // namespace tarvo
