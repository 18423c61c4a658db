#include "models/lord_carnival/lc_proxy.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "base/format.h"
#include "base/lookup.h"
#include "base/strings.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/level_info_config.h"
#include "frame/request.h"
#include "frame/user_default_proxy.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/bag/drop_proxy.h"
#include "models/bag/routes.h"
#include "models/hero_battle/hero_battle_proxy.h"
#include "models/lord_carnival/notifications.h"
#include "models/lord_carnival/routes.h"
#include "models/player/game_data.h"
#include "proto/activity.h"

namespace tarvo {
namespace {

using namespace pb::activity;

constexpr int STAGE_TASK = 4;
constexpr int LEVEL_TASK = 20;
constexpr int ELITE_LEVEL_TASK = 21;
constexpr int LEVELS_OF_A_MODE = 1000;
constexpr int LEVELS_OF_A_CHAPTER = 10;

std::string switchKey(int id) { return "task_" + std::to_string(id); }

const ActivityInfoVO* record() { return retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_LOAD_CARNIVAL); }

// A level of a chapter that is not loaded yet is named from the tables, as a loaded one names itself.
std::string battleName(int level_id) {
  if (const HeroBattleData* level = retrieveHeroBattleProxy().dataHeroBattleByLevel(level_id)) {
    return level->getBattleName();
  }
  // Ten levels to a chapter, whose numbers are the same in every mode.
  const LevelInfoRow* row = configReader().read(LEVEL_INFO_CONFIG, level_id);
  const int number = (level_id % LEVELS_OF_A_MODE - 1) % LEVELS_OF_A_CHAPTER + 1;
  return row ? fmt::format("{}-{} {}", row->chapter_id, number, row->level_name) : std::string();
}

// Const or not, as the list is.
template <class Entries>
auto* byId(Entries& entries, int id) {
  const auto found = std::ranges::find(entries, id, &std::ranges::range_value_t<Entries>::id);
  return found == entries.end() ? nullptr : &*found;
}

}  // namespace

// ---- LCTaskVO

int LCTaskVO::withoutElite(int value) const {
  return carnival_type == CYCLE_TASK && task_type == ELITE_LEVEL_TASK && value > ELITE_LEVEL_INFO_BEGAN_ID
             ? value - ELITE_LEVEL_INFO_BEGAN_ID
             : value;
}

// The server's text is a format of data: it goes through the checked formatter.
void LCTaskVO::setDesc(const std::string& text, int param) {
  if (carnival_type == SERVER_TASK && task_type == STAGE_TASK) {
    desc = replaceAll(text, "%d", tr("QUALIFYING_STAGE", utils::getStageTitle(param)));
  } else if (carnival_type == CYCLE_TASK && (task_type == LEVEL_TASK || task_type == ELITE_LEVEL_TASK)) {
    desc = replaceAll(text, "%d", battleName(param));
  } else {
    desc = formatText(text, param);
  }
}

bool LCExchangeVO::canFetch() const {
  return !isReceived() && utils::getItemCountFromBag(ITEM_ID_MEDAL) >= need_item.count;
}

// ---- LCProxy

void LCProxy::tryFetchData() {
  const ActivityInfoVO* info = record();
  if (info && info->open && !data_ready_) reqLCFetch(true);
}

void LCProxy::openLCLayer() {
  save_open_layer_ = true;
  reqLCFetch(!data_ready_);
}

void LCProxy::reqLCFetch(bool all) {
  auto fetch = request(*this, pb::CSActivityCmd_CarnivalFetch);
  fetch->set_all(all ? 1 : 0);
  fetch.quietly(!save_open_layer_).send([this](const CarnivalFetchRsp& reply) { onFetch(reply); });
}

std::vector<LCTaskVO>* LCProxy::listOf(int carnival_type) {
  switch (carnival_type) {
    case LCTaskVO::LOGIN:
      return &login_data_;
    case LCTaskVO::SERVER_TASK:
      return &server_task_data_;
    case LCTaskVO::TODAY_TASK:
      return &today_task_data_;
    case LCTaskVO::CYCLE_TASK:
      return &cycle_task_data_;
    default:
      return nullptr;
  }
}

LCTaskVO* LCProxy::findTask(int id) {
  for (std::vector<LCTaskVO>* list : {&login_data_, &server_task_data_, &today_task_data_, &cycle_task_data_}) {
    if (LCTaskVO* task = byId(*list, id)) return task;
  }
  return nullptr;
}

const LCTaskVO* LCProxy::taskById(int id) const {
  for (const std::vector<LCTaskVO>* list : {&login_data_, &server_task_data_, &today_task_data_, &cycle_task_data_}) {
    if (const LCTaskVO* task = byId(*list, id)) return task;
  }
  return nullptr;
}

const LCExchangeVO* LCProxy::exchangeById(int id) const { return byId(exchange_data_, id); }

// A row that is held already is taken again in place, so that a second full fetch adds no entry twice.
void LCProxy::takeRow(const CarnivalRow& row, DropBatch& drops) {
  std::vector<LCTaskVO>* list = listOf(row.carnival_type());
  if (!list) return;
  LCTaskVO* task = byId(*list, row.id());
  if (!task) task = &list->emplace_back();
  *task = {.id = row.id(),
           .carnival_type = row.carnival_type(),
           .task_type = row.task_type(),
           .show_unit_id = row.show_unit_id()};
  task->setTotal(row.task_param());
  task->setDesc(row.task_describe(), row.task_param());
  if (display_unit_id_ == 0 && row.show_unit_id() > 0) display_unit_id_ = row.show_unit_id();
  drops.add(row.drop_id(), {*this, [this, id = row.id()](const ItemList& items) {
                              if (LCTaskVO* held = findTask(id)) held->award = items;
                            }});
}

void LCProxy::onFetch(const CarnivalFetchRsp& reply) {
  DropBatch drops;
  current_cycle_ = reply.curcycle();
  const CarnivalInfo& info = reply.carnivalinfo();
  std::map<int, std::pair<int, int>> values;
  for (const CarnivalTypeValue& value : info.typevalueinfo().typevalues()) {
    values[value.type()] = {value.value(), value.type3value()};
  }
  std::map<int, int> states;
  for (const CarnivalRecv& recv : info.recvinfo().recvs()) states[recv.id()] = recv.stat();
  std::map<int, int> counts;
  for (const auto& exchange : info.exchangeinfo().exchanges()) counts[exchange.id()] = exchange.cnt();

  for (const CarnivalRow& row : reply.carnivalnfotabinfo().rows()) takeRow(row, drops);
  for (std::vector<LCTaskVO>* list : {&login_data_, &server_task_data_, &today_task_data_, &cycle_task_data_}) {
    for (LCTaskVO& task : *list) {
      const std::pair<int, int> value = lookupOr(values, task.task_type, std::pair{0, 0});
      task.setProgress(task.carnival_type == LCTaskVO::TODAY_TASK ? value.second : value.first);
      task.state = lookupOr(states, task.id, 0);
    }
  }

  const UserDefaultProxy::Switches switches =
      retrieveUserDefaultProxy().getUserSwitches(std::string(REMIND_USER_DATA_KEY));
  for (const CarnivalExchangeRow& row : reply.exchangetabinfo().rows()) {
    LCExchangeVO* exchange = byId(exchange_data_, row.id());
    if (!exchange) exchange = &exchange_data_.emplace_back();
    *exchange = {.id = row.id(),
                 .need_item = BagItemVO(ITEM_ID_MEDAL, row.exchange_num()),
                 .total_count = row.exchange_limit(),
                 .remind_enabled = lookupOr(switches, switchKey(row.id()), false)};
    drops.add(row.drop_id(), {*this, [this, id = row.id()](const ItemList& items) {
                                if (LCExchangeVO* held = byId(exchange_data_, id)) held->award = items;
                              }});
  }
  for (LCExchangeVO& exchange : exchange_data_) exchange.count = lookupOr(counts, exchange.id, 0);

  retrieveDropProxy().fetch(std::move(drops), {*this, [this] {
                                                 data_ready_ = true;
                                                 sendNotification(NOTI_ACTIVITY_LC_CHANGE, 0);
                                                 sendNotification(NOTI_ACTIVITY_LC_RED_CHANGE, 0);
                                                 if (save_open_layer_) openView(LORD_CARNIVAL_LAYER, {});
                                               }});
}

void LCProxy::reqLCAward(int id) {
  auto claim = request(*this, pb::CSActivityCmd_CarnivalAward);
  claim->set_id(id);
  claim.send([this](const CarnivalGainRsp& reply) { afterGain(reply.id(), reply.itemlist(), false); });
}

void LCProxy::reqLCExchange(int id) {
  auto exchange = request(*this, pb::CSActivityCmd_CarnivalExchange);
  exchange->set_id(id);
  exchange.send([this](const CarnivalGainRsp& reply) { afterGain(reply.id(), reply.itemlist(), true); });
}

void LCProxy::afterGain(int id, const TarvoProto::ItemList& items, bool exchanged) {
  utils::showGainItemsLayer(utils::unpackItemList(items));
  if (exchanged) {
    if (LCExchangeVO* exchange = byId(exchange_data_, id)) ++exchange->count;
  } else if (LCTaskVO* task = findTask(id)) {
    task->state = 2;
  }
  if (record()) retrieveActivityProxy().setActivityInfo(ACTIVITY_ID_LOAD_CARNIVAL, checkRed());
  sendNotification(NOTI_ACTIVITY_LC_RED_CHANGE, 0);
  sendNotification(NOTI_ACTIVITY_LC_CHANGE, pageOf(id).value_or(0));
  sendNotification(NOTI_ACTIVITY_CHANGE, ACTIVITY_ID_LOAD_CARNIVAL);
}

// An exchange's id counts as known, though an exchange has no state to set.
void LCProxy::handleArgs(const std::vector<int>& ids) {
  bool known = false;
  for (const int id : ids) {
    if (exchangeById(id)) {
      known = true;
    } else if (LCTaskVO* task = findTask(id)) {
      task->state = 1;
      known = true;
    }
  }
  if (known) sendNotification(NOTI_ACTIVITY_LC_RED_CHANGE, 0);
}

std::optional<int> LCProxy::pageOf(int id) const {
  if (exchangeById(id)) return LC_PAGE::MEDAL_EXCHANGE;
  const LCTaskVO* task = taskById(id);
  if (!task) return std::nullopt;
  return task->carnival_type + 1;  // the login gifts are the second page, and so on
}

std::vector<const LCTaskVO*> LCProxy::listTasks(const std::vector<LCTaskVO>& tasks) {
  std::vector<const LCTaskVO*> open;
  std::vector<const LCTaskVO*> waiting;
  std::vector<const LCTaskVO*> claimed;
  for (const LCTaskVO& task : tasks) {
    (task.canFetch() ? open : task.isReceived() ? claimed : waiting).push_back(&task);
  }
  open.insert(open.end(), waiting.begin(), waiting.end());
  open.insert(open.end(), claimed.rbegin(), claimed.rend());
  return open;
}

std::vector<const LCExchangeVO*> LCProxy::listExchangeData() const {
  std::vector<const LCExchangeVO*> reminded;
  std::vector<const LCExchangeVO*> affordable;
  std::vector<const LCExchangeVO*> short_of;
  std::vector<const LCExchangeVO*> sold_out;
  for (const LCExchangeVO& exchange : exchange_data_) {
    if (exchange.isReceived()) {
      sold_out.push_back(&exchange);
    } else if (exchange.remind_enabled) {
      reminded.push_back(&exchange);
    } else {
      (exchange.canFetch() ? affordable : short_of).push_back(&exchange);
    }
  }
  reminded.insert(reminded.end(), affordable.begin(), affordable.end());
  reminded.insert(reminded.end(), short_of.begin(), short_of.end());
  reminded.insert(reminded.end(), sold_out.rbegin(), sold_out.rend());
  return reminded;
}

bool LCProxy::anyCanFetch(const std::vector<LCTaskVO>& tasks) {
  return std::ranges::any_of(tasks, &LCTaskVO::canFetch);
}

bool LCProxy::checkExchangeRed() const {
  return std::ranges::any_of(
      exchange_data_, [](const LCExchangeVO& exchange) { return exchange.remind_enabled && exchange.canFetch(); });
}

bool LCProxy::checkPageRed(int page) const {
  switch (page) {
    case LC_PAGE::MEDAL_EXCHANGE:
      return checkExchangeRed();
    case LC_PAGE::LOGIN_GIFT:
      return checkLoginRed();
    case LC_PAGE::SERVER_TASK:
      return checkServerTaskRed();
    case LC_PAGE::TODAY_TASK:
      return checkTodayTaskRed();
    case LC_PAGE::CYCLE_TASK:
      return checkCycleTaskRed();
    default:
      return false;
  }
}

bool LCProxy::checkRed() const {
  return checkExchangeRed() || checkLoginRed() || checkServerTaskRed() || checkTodayTaskRed() || checkCycleTaskRed();
}

bool LCProxy::setRemindEnabled(int id, bool on, int page) {
  LCExchangeVO* exchange = byId(exchange_data_, id);
  if (!exchange) return false;
  exchange->remind_enabled = on;
  UserDefaultProxy& settings = retrieveUserDefaultProxy();
  UserDefaultProxy::Switches switches = settings.getUserSwitches(std::string(REMIND_USER_DATA_KEY));
  const bool* stored = lookup(switches, switchKey(id));
  if (!stored || *stored != on) {
    switches[switchKey(id)] = on;
    settings.saveUserSwitches(std::string(REMIND_USER_DATA_KEY), switches);
    sendNotification(NOTI_ACTIVITY_LC_RED_CHANGE, page);
  }
  return true;
}

std::optional<bool> LCProxy::getRemindEnabled(int id) const {
  const UserDefaultProxy::Switches switches =
      retrieveUserDefaultProxy().getUserSwitches(std::string(REMIND_USER_DATA_KEY));
  const bool* found = lookup(switches, switchKey(id));
  return found ? std::optional(*found) : std::nullopt;
}

}  // namespace tarvo
