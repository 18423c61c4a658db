// The lord carnival: login gifts, server, today and cycle tasks that are claimed once each when their counted value
// reaches the target, and the medal exchange, whose entries the player may ask to be reminded of.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/facade.h"
#include "models/bag/bag_item.h"

namespace TarvoProto::activity {
class CarnivalFetchRsp;
class CarnivalRow;
}  // namespace TarvoProto::activity

namespace tarvo {

class DropBatch;

// The carnival's pages, shared with its screen.
namespace LC_PAGE {
enum : int { MEDAL_EXCHANGE = 1, LOGIN_GIFT, SERVER_TASK, TODAY_TASK, CYCLE_TASK };
}  // namespace LC_PAGE

// An entry of the login, server-task, today-task or cycle-task list.
struct LCTaskVO {
  enum CarnivalType { LOGIN = 1, SERVER_TASK = 2, TODAY_TASK = 3, CYCLE_TASK = 4 };

  bool isReceived() const { return state == 2; }
  // Claimable by the server's word or by the progress.
  bool canFetch() const { return !isReceived() && (state == 1 || progress >= total); }
  void setProgress(int value) { progress = withoutElite(value); }
  void setTotal(int value) { total = withoutElite(value); }
  void setDesc(const std::string& text, int param);

  int id = 0;
  int carnival_type = 0;
  int task_type = 0;
  std::string desc{};
  int progress = 0;
  int total = 0;
  ItemList award{};
  int state = 0;  // 0 not done, 1 claimable, 2 claimed
  int show_unit_id = 0;

 private:
  // Elite levels of the cycle tasks are counted from their chapters' start.
  int withoutElite(int value) const;
};

struct LCExchangeVO {
  bool isReceived() const { return count >= total_count; }
  // Not sold out, and the bag holds the price in medals.
  bool canFetch() const;

  int id = 0;
  BagItemVO need_item{};
  ItemList award{};
  int count = 0;
  int total_count = 0;
  bool remind_enabled = false;
};

class LCProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.LCProxy";
  static constexpr std::string_view REMIND_USER_DATA_KEY = "activity_lord_carnival";

  // The first fetch, quietly, once the activity is open.
  void tryFetchData();
  // Fetches, then opens the screen; from then on every fetch that comes opens it.
  void openLCLayer();
  // With `all` the rows as well, else the values, states and counts alone.
  void reqLCFetch(bool all);
  void reqLCAward(int id);
  void reqLCExchange(int id);
  // The entries that a push says became claimable.
  void handleArgs(const std::vector<int>& ids);

  std::vector<const LCExchangeVO*> listExchangeData() const;
  std::vector<const LCTaskVO*> listLoginData() const { return listTasks(login_data_); }
  std::vector<const LCTaskVO*> listServerTaskData() const { return listTasks(server_task_data_); }
  std::vector<const LCTaskVO*> listTodayTaskData() const { return listTasks(today_task_data_); }
  std::vector<const LCTaskVO*> listCycleTaskData() const { return listTasks(cycle_task_data_); }

  bool checkExchangeRed() const;
  bool checkLoginRed() const { return anyCanFetch(login_data_); }
  bool checkServerTaskRed() const { return anyCanFetch(server_task_data_); }
  bool checkTodayTaskRed() const { return anyCanFetch(today_task_data_); }
  bool checkCycleTaskRed() const { return anyCanFetch(cycle_task_data_); }
  bool checkRed() const;
  bool checkPageRed(int page) const;

  int getActivityDisplayUnitID() const { return display_unit_id_; }
  int currentCycle() const { return current_cycle_; }
  bool dataReady() const { return data_ready_; }
  // False when no entry has the id.
  bool setRemindEnabled(int id, bool on, int page);
  std::optional<bool> getRemindEnabled(int id) const;

  // The page of an entry or exchange, exchanges first; none for an unknown id.
  std::optional<int> pageOf(int id) const;
  const LCTaskVO* taskById(int id) const;
  const LCExchangeVO* exchangeById(int id) const;

 private:
  void onFetch(const TarvoProto::activity::CarnivalFetchRsp& reply);
  void takeRow(const TarvoProto::activity::CarnivalRow& row, DropBatch& drops);
  void afterGain(int id, const TarvoProto::ItemList& items, bool exchanged);
  std::vector<LCTaskVO>* listOf(int carnival_type);
  LCTaskVO* findTask(int id);
  static std::vector<const LCTaskVO*> listTasks(const std::vector<LCTaskVO>& tasks);
  static bool anyCanFetch(const std::vector<LCTaskVO>& tasks);

  std::vector<LCTaskVO> login_data_;
  std::vector<LCTaskVO> server_task_data_;
  std::vector<LCTaskVO> today_task_data_;
  std::vector<LCTaskVO> cycle_task_data_;
  std::vector<LCExchangeVO> exchange_data_;
  int display_unit_id_ = 0;
  int current_cycle_ = 0;
  bool data_ready_ = false;
  bool save_open_layer_ = false;
};

inline LCProxy& retrieveLCProxy() { return retrieveProxy<LCProxy>(); }

}  // namespace tarvo
