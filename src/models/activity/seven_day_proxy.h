// The seven-day event of new players, in cycles of seven days from the role's creation: each day a login gift, tasks
// by kind and a bargain; a day's tasks can be claimed once it has opened. It also drives the town's gift button for
// days 2 and 7.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/calendar.h"
#include "config/economy_codes.h"
#include "frame/facade.h"
#include "frame/verdict.h"
#include "models/flows/reward_tiers.h"

namespace TarvoProto::seven_day {
class FetchRsp;
class AwardRsp;
}  // namespace TarvoProto::seven_day

namespace tarvo {

struct SevenDayRow;

struct SevenDayTask {
  const SevenDayRow* config = nullptr;
  TierState state = TierState::NOT_REACHED;  // a bargain can be bought while CLAIMABLE only
  std::optional<int> value{};                // progress; none for the kinds whose progress is not shown
  bool is_open = false;
};
using SevenDayTasks = std::vector<SevenDayTask>;  // newest id first

class SevenDayData {
 public:
  void initialized(int day);

  int day() const { return day_; }
  bool isOpen() const { return is_open_; }
  // The login tasks, the bargains or a kind of target; null when the day has none.
  const SevenDayTasks* listActivityByType(SEVEN_DAY_TYPE type) const;
  std::vector<const SevenDayTask*> listAllActivity() const;
  // The pages of the day, at most four, and the place of the bargains' page among them from 1 (0 for none).
  std::pair<std::vector<const SevenDayTasks*>, int> listActivity() const;
  void setOpenEnabled(bool open);
  const SevenDayTask* find(int id) const;
  bool setTaskState(int id, TierState state);
  bool hasCanGet() const;
  std::string getExtraDescription() const;

  template <typename Visit>
  void forEachTask(Visit visit) {
    for (SevenDayTask& task : login_list_) visit(task);
    for (auto& [type, group] : target_list_) {
      for (SevenDayTask& task : group) visit(task);
    }
    for (SevenDayTask& task : shop_list_) visit(task);
  }

 private:
  int day_ = 0;
  bool is_open_ = false;
  SevenDayTasks login_list_;
  SevenDayTasks shop_list_;
  std::map<SEVEN_DAY_TYPE, SevenDayTasks> target_list_;
};

enum class LoginGiftState { UNKNOWN, OVERDUE, EARLY, CANGET, GOT };

struct LoginGiftInfo {
  LoginGiftState state = LoginGiftState::UNKNOWN;
  TimeStamp seconds = 0;  // to that day's start while early; to the next cycle's while it can be got
};

// What the town's gift button shows.
struct LoginGiftDisplay {
  int day = 0;  // 2 or 7
  bool can_get = false;
  TimeStamp seconds = 0;
};

class SevenDayProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.SevenDayProxy";
  static constexpr int CYCLE_TIME_DAY = 7;
  static constexpr int CYCLE_TIME_SECOND = 604800;
  static constexpr int RESULT_EVENT_OVER = 1002801;

  // Without `no_open` the reply opens the event's screen at that day and page.
  void reqFetchData(bool no_open = false, std::optional<int> day = {}, std::optional<int> page = {});
  // A login gift, a target or a bargain of a day that has come.
  void reqGetReward(int id);
  void openLayer(std::optional<int> day = {}, std::optional<int> page = {}) const;

  bool isActive() const;
  bool dataReady() const { return data_ready_; }
  bool hasCanGet() const { return remind_flag_ == 1; }
  TimeStamp remainTime() const { return remian_time_; }
  int numberOpenDay() const { return open_day_; }
  // As the day turns while the client runs.
  int numberOffsetOpenDay() const;
  int numberOpenDayByCurCycle() const { return open_day_ - (cur_week_.value_or(1) - 1) * CYCLE_TIME_DAY; }
  const SevenDayData* dataByDay(int day) const;
  const SevenDayTask* findTask(int id) const;
  const SevenDayData* dataByCycleDay(int day) const {
    return dataByDay((cur_week_.value_or(1) - 1) * CYCLE_TIME_DAY + day);
  }

  // Tasks that the server says are done.
  void makeTargetTasksDone(const std::vector<int>& ids);
  void setFlag(int flag);

  LoginGiftInfo getLoginGiftInfoOfDay(int day) const;
  TimeStamp getCurrentDayDiff(int day) const;
  std::optional<LoginGiftDisplay> getDisplayLoginInfo();
  void checkDisplayLoginGift();
  void reqOpenLoginGift2Layer() const;
  void reqOpenLoginGift7Layer() const;

 private:
  struct CachedDisplay {
    bool display = false;
    int day = 0;
    bool can_get = false;
  };

  void onCreate() override;
  void onFetch(const TarvoProto::seven_day::FetchRsp& reply);
  void onFetchRefused(int result, bool no_open);
  void onAward(const TarvoProto::seven_day::AwardRsp& reply);
  void recomputeRemind();
  TimeStamp creationMidnight() const;
  SevenDayData* recordOf(int day);

  bool data_ready_ = false;
  bool is_active_ = false;
  int remind_flag_ = 0;
  TimeStamp open_sys_stamp_ = 0;
  int open_day_ = 0;
  TimeStamp remian_time_ = 0;
  int cycle_count_ = 0;
  std::optional<int> cur_week_;
  std::vector<SevenDayData> seven_data_list_;
  std::optional<CachedDisplay> display_login_gift_info_cache_;
};

inline SevenDayProxy& retrieveSevenDayProxy() { return retrieveProxy<SevenDayProxy>(); }

}  // namespace tarvo
