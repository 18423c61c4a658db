/*
 * Runs the seven-day event: it builds a record of tasks for each day from the config, lays the
 * server's states and progress over them at each fetch, and answers what is open, claimable and
 * still to come. SevenDayData holds one day's tasks, and SevenDayProxy owns the list of days,
 * finds tasks across it and sends the requests. Fetches, awards and reminders change the task
 * states, and the reminder flag is set again after each. The login gifts of days 2 and 7 are
 * worked out from the same records, with a cache of what was last displayed to notice a change.
 */
#include "models/activity/seven_day_proxy.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/numbers.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/seven_day_config.h"
#include "config/tables/seven_day_last_config.h"
#include "frame/error_display.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/activity/notifications.h"
#include "models/activity/routes.h"
#include "models/bag/bag_item.h"
#include "models/bag/routes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/flows/fetch_then_open.h"
#include "models/home/notifications.h"
#include "proto/seven_day.h"

namespace tarvo {
namespace {

using namespace pb::seven_day;

// Some 115 days in seconds, the answer of getCurrentDayDiff() while no open day is known.
constexpr TimeStamp NO_DAY_YET = 9999999;
// The order matters: getDisplayLoginInfo() takes the first day that fits, so day 2 goes before day
// 7.
constexpr int LOGIN_GIFT_DAYS[]{2, 7};

// Places the task before the first smaller id: 4 put into 5, 3 gives 5, 4, 3. The front is
// therefore the highest id, which getExtraDescription() and getLoginGiftInfoOfDay() read. The task
// keeps a pointer to the row, so the config's rows must outlive it.
void insertByIdDescending(SevenDayTasks& tasks, const SevenDayRow& row) {
  const auto place = std::ranges::find_if(tasks, [&row](const SevenDayTask& task) { return task.config->id < row.id; });
  tasks.insert(place, {.config = &row, .value = 0});
}

// A day begun counts as a whole one: 1 second gives 1, 86400 still 1, 86401 gives 2.
int ceilDays(TimeStamp seconds) { return static_cast<int>(std::ceil(static_cast<double>(seconds) / SECONDS_PER_DAY)); }

// A target of hero levels is written level × 10 + heroes, and so is the server's progress.
std::optional<int> valueOf(const SevenDayRow& row, int progress) {
  // For a target of 305, five heroes of level 30: progress 303 is at the same level and gives 3;
  // progress 402 is past it and gives the full 5; progress 201 is below it and tells nothing about
  // level 30, so the deck is counted instead. The first three types have no number to show and
  // give none.
  switch (row.type) {
    case SEVEN_DAY_TYPE::LEVEL_INFO:
    case SEVEN_DAY_TYPE::ADANCE_LEVEL:
    case SEVEN_DAY_TYPE::ELITE_LEVEL_INFO:
      return std::nullopt;
    case SEVEN_DAY_TYPE::HERO_LEVEL: {
      const int level = row.type_param / 10;
      const int reached = progress / 10;
      if (level == reached) return progress % 10;
      if (level < reached) return row.type_param % 10;
      return retrieveDeckProxy().getHeroNumByLevel(level);
    }
    default:
      return progress;
  }
}

}  // namespace

// ---- SevenDayData

void SevenDayData::initialized(int day) {
  day_ = day;
  for (const SevenDayRow& row : configReader().rows(SEVEN_DAY_CONFIG)) {
    if (row.day != day) continue;
    if (row.type == SEVEN_DAY_TYPE::DAILY_LOGIN) {
      insertByIdDescending(login_list_, row);
    } else if (row.type == SEVEN_DAY_TYPE::DAILY_SHOP) {
      insertByIdDescending(shop_list_, row);
    } else {
      insertByIdDescending(target_list_[row.type], row);
    }
  }
}

// Answers null rather than an empty list, so a caller that has checked the pointer may take
// front() at once.
const SevenDayTasks* SevenDayData::listActivityByType(SEVEN_DAY_TYPE type) const {
  if (type == SEVEN_DAY_TYPE::DAILY_LOGIN) return login_list_.empty() ? nullptr : &login_list_;
  if (type == SEVEN_DAY_TYPE::DAILY_SHOP) return shop_list_.empty() ? nullptr : &shop_list_;
  const auto group = target_list_.find(type);
  return group == target_list_.end() ? nullptr : &group->second;
}

// The pointers lead into the day's own lists, which initialized() fills; adding tasks later would
// invalidate them.
std::vector<const SevenDayTask*> SevenDayData::listAllActivity() const {
  std::vector<const SevenDayTask*> all;
  for (const SevenDayTask& task : login_list_) all.push_back(&task);
  for (const auto& [type, group] : target_list_) {
    for (const SevenDayTask& task : group) all.push_back(&task);
  }
  for (const SevenDayTask& task : shop_list_) all.push_back(&task);
  return all;
}

// The number is the shop page's place counted from 1, or 0 without a shop: a login page, two
// target pages and the shop give 4. Target groups after the second get no page here, though
// listAllActivity() has them.
std::pair<std::vector<const SevenDayTasks*>, int> SevenDayData::listActivity() const {
  constexpr std::size_t TARGET_PAGES = 2;
  std::vector<const SevenDayTasks*> pages;
  if (!login_list_.empty()) pages.push_back(&login_list_);
  std::size_t targets = 0;
  for (auto group = target_list_.begin(); group != target_list_.end() && targets < TARGET_PAGES; ++group) {
    if (group->second.empty()) continue;
    pages.push_back(&group->second);
    ++targets;
  }
  if (shop_list_.empty()) return {pages, 0};
  pages.push_back(&shop_list_);
  return {pages, static_cast<int>(pages.size())};
}

void SevenDayData::setOpenEnabled(bool open) {
  is_open_ = open;
  forEachTask([open](SevenDayTask& task) { task.is_open = open; });
}

const SevenDayTask* SevenDayData::find(int id) const {
  for (const SevenDayTask* task : listAllActivity()) {
    if (task->config->id == id) return task;
  }
  return nullptr;
}

// The cast is sound because this method is not const, so the task found belongs to an object that
// may be changed. The answer tells whether this day has the task, which lets callers search day by
// day.
bool SevenDayData::setTaskState(int id, TierState state) {
  SevenDayTask* task = const_cast<SevenDayTask*>(find(id));
  if (task) task->state = state;
  return task != nullptr;
}

bool SevenDayData::hasCanGet() const {
  return std::ranges::any_of(listAllActivity(),
                             [](const SevenDayTask* task) { return task->state == TierState::CLAIMABLE; });
}

std::string SevenDayData::getExtraDescription() const {
  return login_list_.empty() ? std::string() : login_list_.front().config->label;
}

// ---- SevenDayProxy

void SevenDayProxy::onCreate() {
  cycle_count_ = static_cast<int>(configReader().rows(SEVEN_DAY_LAST_CONFIG).size());
  // Each row of the last config stands for one cycle, so the list covers the days of all cycles in
  // a row. Day n must stay at index n - 1, as dataByDay() reads it.
  seven_data_list_.resize(cycle_count_ * CYCLE_TIME_DAY);
  for (int day = 1; SevenDayData & record : seven_data_list_) record.initialized(day++);
  if (configReader().rows(SEVEN_DAY_CONFIG).empty()) logWarn("not found seven day config");
}

void SevenDayProxy::reqFetchData(bool no_open, std::optional<int> day, std::optional<int> page) {
  FetchThenOpen(*this, no_open ? Showing::QUIET : Showing::OPEN)
      .fetch(request(*this, pb::CSSevenDayCmd_Fetch), [this](const FetchRsp& reply) { onFetch(reply); })
      .onFailure([this, no_open](int result) { onFetchRefused(result, no_open); })
      .open([this, day, page]() -> std::optional<ViewRequest> {
        // Asked after the fetch, since the reply may be what shows that the event has run out.
        if (isActive()) return SEVEN_DAY_LAYER.with({day, page});
        floatMsg(tr("SEVEN_DAY_END"));
        return std::nullopt;
      })
      .start();
}

void SevenDayProxy::onFetchRefused(int result, bool no_open) {
  // The event being over is an answer and not an error: the data then counts as ready, with the
  // event inactive. Other failures are displayed and leave the held data as it was.
  if (result != RESULT_EVENT_OVER) return showErrorInfo(result);
  is_active_ = false;
  data_ready_ = true;
  if (!no_open) floatMsg(tr("SEVEN_DAY_END"));
}

void SevenDayProxy::onFetch(const FetchRsp& reply) {
  // Must be set first, because creationMidnight() reads it for the lines below.
  open_sys_stamp_ = reply.createtime();
  const TimeStamp elapsed = serverNow() - creationMidnight();
  // Days change at midnight and not at the hour of creation: created at 15:00, the player is on
  // day 1 until midnight and on day 2 right after it.
  open_day_ = ceilDays(elapsed);
  remian_time_ = TimeStamp{CYCLE_TIME_SECOND} * reply.curweek() - elapsed;
  cur_week_ = reply.curweek();
  std::map<int, TierState> states;
  for (const auto& award : reply.awardinfo().award()) {
    // Only 0, 1 and 2 reach the cast below, which takes the number as it stands; the values of
    // TierState must therefore keep matching the server's.
    if (!findTask(award.id()) || award.stat() < 0 || award.stat() > 2) {
      logWarn("[SevenDayProxy] The server speaks of the unknown task {} in state {}", award.id(), award.stat());
      continue;
    }
    states[award.id()] = static_cast<TierState>(award.stat());
  }
  std::map<int, int> progress;
  // Progress comes by type and not by task, so tasks of one type share a value and differ in their
  // targets.
  for (const auto& value : reply.typevalueinfo().typevalues()) progress[value.type()] = value.curvalue();
  for (SevenDayData& record : seven_data_list_) {
    record.setOpenEnabled(record.day() <= open_day_);
    record.forEachTask([&](SevenDayTask& task) {
      const auto state = states.find(task.config->id);
      // Each task is written anew, so one the reply leaves out falls back to not reached and does
      // not keep its old state.
      task.state = state == states.end() ? TierState::NOT_REACHED : state->second;
      const auto value = progress.find(static_cast<int>(task.config->type));
      task.value = valueOf(*task.config, value == progress.end() ? 0 : value->second);
    });
  }
  // Set before the news goes out, as isActive() answers false to listeners until then.
  is_active_ = data_ready_ = true;
  recomputeRemind();
  // 0 stands for the whole event; onAward() sends the id of a single task.
  sendNotification(NOTI_SEVEN_DAY_CHANGE, 0);
}

void SevenDayProxy::reqGetReward(int id) {
  auto award = request(*this, pb::CSSevenDayCmd_Award);
  award->set_id(id);
  award.send([this](const AwardRsp& reply) { onAward(reply); });
}

void SevenDayProxy::onAward(const AwardRsp& reply) {
  // The search itself does the marking: it goes through the days and stops at the first whose
  // setTaskState() finds the id.
  const bool known = std::ranges::any_of(
      seven_data_list_, [&reply](SevenDayData& record) { return record.setTaskState(reply.id(), TierState::CLAIMED); });
  if (!known) logWarn("[SevenDayProxy] The server pays the unknown task {}", reply.id());
  utils::showGainItemsLayer(utils::unpackItemList(reply.iteminfolist()));
  sendNotification(NOTI_SEVEN_DAY_CHANGE, reply.id());
  recomputeRemind();
  // Comes after the task is marked as claimed, since a claimed login gift may give its place on
  // the home scene to the next.
  checkDisplayLoginGift();
}

void SevenDayProxy::openLayer(std::optional<int> day, std::optional<int> page) const {
  if (!isActive()) return floatMsg(tr("SEVEN_DAY_END"));
  openView(SEVEN_DAY_LAYER, {day, page});
}

bool SevenDayProxy::isActive() const {
  // Both are needed: the flag is as old as the last reply, while the clock can end the event
  // between fetches.
  return is_active_ && serverNow() - open_sys_stamp_ <= TimeStamp{cycle_count_} * CYCLE_TIME_SECOND;
}

TimeStamp SevenDayProxy::creationMidnight() const {
  const int zone = retrieveMsgServerProxy().serverTimeZone();
  // The zone is added to find the local time of day and left out of the result, which stays a
  // server stamp. A creation at 15:00 local time has a remainder of 54000 seconds, and taking that
  // off gives its midnight.
  return open_sys_stamp_ - floorMod(open_sys_stamp_ + zone, TimeStamp{SECONDS_PER_DAY});
}

// Counted by the clock now, whereas open_day_ stays as the last fetch set it; the two differ after
// a midnight without a fetch.
int SevenDayProxy::numberOffsetOpenDay() const { return ceilDays(serverNow() - creationMidnight()); }

const SevenDayData* SevenDayProxy::dataByDay(int day) const {
  return day >= 1 && day <= std::ssize(seven_data_list_) ? &seven_data_list_[day - 1] : nullptr;
}

SevenDayData* SevenDayProxy::recordOf(int day) { return const_cast<SevenDayData*>(dataByDay(day)); }

const SevenDayTask* SevenDayProxy::findTask(int id) const {
  for (const SevenDayData& record : seven_data_list_) {
    if (const SevenDayTask* task = record.find(id)) return task;
  }
  return nullptr;
}

void SevenDayProxy::makeTargetTasksDone(const std::vector<int>& ids) {
  bool any = false;
  for (const int id : ids) {
    // Searches the days opened so far; a task of a later day is passed over and gets its state
    // from a later fetch.
    for (int day = 1; day <= open_day_; ++day) {
      SevenDayData* record = recordOf(day);
      if (record && record->setTaskState(id, TierState::CLAIMABLE)) {
        any = true;
        break;
      }
    }
  }
  // One claimable task is enough for the flag, so no recount is needed.
  if (any) setFlag(1);
}

void SevenDayProxy::setFlag(int flag) {
  // The news goes out on a change alone, so setting the same flag again is silent.
  if (std::exchange(remind_flag_, flag) != flag) sendNotification(NOTI_SEVEN_DAY_REMIND_CHANGE);
}

void SevenDayProxy::recomputeRemind() {
  bool claimable = false;
  for (int day = 1; day <= open_day_ && !claimable; ++day) {
    const SevenDayData* record = dataByDay(day);
    claimable = record && record->hasCanGet();
  }
  setFlag(claimable ? 1 : 0);
}

// ---- The login gifts of days 2 and 7

TimeStamp SevenDayProxy::getCurrentDayDiff(int day) const {
  if (!data_ready_ || open_day_ == 0) return NO_DAY_YET;
  if (day == open_day_) return 0;
  // Seconds to the start of a coming day, or, below zero, since the end of a past one. On day 3 at
  // 01:00, day 5 gives 2 * 86400 - 3600 = 169200 and day 2 gives 0 - 3600 = -3600.
  const int days = day - open_day_ + (day < open_day_ ? 1 : 0);
  return TimeStamp{days} * SECONDS_PER_DAY - retrieveMsgServerProxy().secondOfDay();
}

LoginGiftInfo SevenDayProxy::getLoginGiftInfoOfDay(int day) const {
  if (!data_ready_ || !isActive()) return {};
  const int today = numberOffsetOpenDay();
  // Rounds up to the cycle a day lies in: with seven days to a cycle, days 1 to 7 give 1 and day 8
  // gives 2. A gift can be had until its cycle ends, so on day 8 those of days 2 and 7 are both
  // overdue.
  const int cycle = (today + CYCLE_TIME_DAY - 1) / CYCLE_TIME_DAY;
  const int gift_cycle = (day + CYCLE_TIME_DAY - 1) / CYCLE_TIME_DAY;
  if (gift_cycle < cycle) return {LoginGiftState::OVERDUE};
  if (day > today) return {LoginGiftState::EARLY, getCurrentDayDiff(day)};
  const SevenDayData* record = dataByDay(day);
  if (!record) return {};
  const SevenDayTasks* login = record->listActivityByType(SEVEN_DAY_TYPE::DAILY_LOGIN);
  if (login && login->front().state != TierState::CLAIMED) {
    // The time left runs to the first day of the next cycle, day 8 for the gifts of the first.
    return {LoginGiftState::CANGET, getCurrentDayDiff(gift_cycle * CYCLE_TIME_DAY + 1)};
  }
  return {LoginGiftState::GOT};
}

std::optional<LoginGiftDisplay> SevenDayProxy::getDisplayLoginInfo() {
  for (const int day : LOGIN_GIFT_DAYS) {
    const LoginGiftInfo info = getLoginGiftInfoOfDay(day);
    if (info.state != LoginGiftState::EARLY && info.state != LoginGiftState::CANGET) continue;
    const bool can_get = info.state == LoginGiftState::CANGET;
    // Each call also records what it answered, including that there was nothing, for
    // checkDisplayLoginGift() to compare with.
    display_login_gift_info_cache_ = CachedDisplay{true, day, can_get};
    return LoginGiftDisplay{day, can_get, std::max<TimeStamp>(info.seconds, 0)};
  }
  display_login_gift_info_cache_ = CachedDisplay{};
  return std::nullopt;
}

void SevenDayProxy::checkDisplayLoginGift() {
  // While nothing has asked for the display there is no button to update.
  if (!display_login_gift_info_cache_) return;
  // A copy, because the call below overwrites the cache.
  const CachedDisplay before = *display_login_gift_info_cache_;
  getDisplayLoginInfo();
  const CachedDisplay& now = *display_login_gift_info_cache_;
  if (now.display != before.display || now.day != before.day) sendNotification(NOTI_HOME_BTN_UPDATE);
}

void SevenDayProxy::reqOpenLoginGift2Layer() const { openView(SECOND_DAY_LOGIN_GIFT_LAYER); }
void SevenDayProxy::reqOpenLoginGift7Layer() const { openView(SEVENTH_DAY_LOGIN_GIFT_LAYER); }

}  // namespace tarvo
