/*
 * Keeps the festival's tasks in step with the server and answers the screens about them. A fetch
 * reply becomes a fresh map of tasks, whose rewards are then resolved in one batch before
 * listeners are told and, if wanted, a screen opens. Claims and pushes between fetches only adjust
 * counters of tasks already held. The exchange reminders live in the user settings under a key
 * made from the festival id, so that id has to be set before they are read.
 */
#include "models/festival/festival_proxy.h"

#include <algorithm>
#include <cstdint>

#include "base/lookup.h"
#include "base/markup.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/activity_festival_switch_config.h"
#include "frame/channel_config.h"
#include "frame/request.h"
#include "frame/user_default_proxy.h"
#include "models/bag/drop_proxy.h"
#include "models/bag/routes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/festival/notifications.h"
#include "models/festival/routes.h"
#include "models/player/player_proxy.h"
#include "proto/festival.h"

namespace tarvo {
namespace {

using namespace pb::festival;

// The claimed login days arrive as bits of a 32-bit number, and shifting such a number by 32 or
// more is undefined.
constexpr int MASK_DAYS = 32;
constexpr std::string_view DIAMOND_ICON = "<img_30*30 s_common_icon_diamond.png><!>";

// Task 7 is stored as "exchange_7". Saving and reading both go through here, so a changed form
// would orphan the switches already stored.
std::string switchKey(int id) { return "exchange_" + std::to_string(id); }

// Folds the four numbered item fields into two parallel arrays: item[i] is paid item_num[i] times.
FestivalTaskConfig configOf(const TaskInfo& info) {
  return {.id = info.id(),
          .type = info.type(),
          .type_param = info.type_param(),
          .drop_num = info.drop_num(),
          .drop_id = info.drop_id(),
          .drop_describe = info.drop_describe(),
          .item = {info.item1(), info.item2(), info.item3(), info.item4()},
          .item_num = {info.item1_num(), info.item2_num(), info.item3_num(), info.item4_num()}};
}

}  // namespace

// ---- FestivalTaskDataVO

bool FestivalTaskDataVO::initialize(int id, FestivalTaskConfig config, int finish_times, int got_times, int value,
                                    int target_value, bool remind_enabled) {
  id_ = id;
  config_ = std::move(config);
  finish_times_ = finish_times;
  got_times_ = got_times;
  // A drop_num of 0 or less still counts as one claim, as isDone would otherwise hold before
  // anything was claimed.
  max_times_ = config_.drop_num > 0 ? config_.drop_num : 1;
  value_ = value;
  target_value_ = target_value;
  remind_enabled_ = remind_enabled;
  return true;
}

bool FestivalTaskDataVO::isCanGet() const {
  if (finish_times_ <= got_times_) return false;
  // An exchange's finished count is its limit, so the check above only asks whether exchanges are
  // left; whether the player can pay is decided below from the current holdings. A task without
  // cost items passes that test.
  if (config_.type != EXCHANGE) return true;
  const PlayerProxy& player = retrievePlayerProxy();
  return std::ranges::all_of(listExchangeItems(), [&player](const BagItemVO& cost) {
    return player.numberByItemID(cost.item_id) >= cost.count;
  });
}

// Built on first use and kept, so it relies on initialize having set the config. A slot needs both
// an id and a count above 0: items {5, 0, 8, 0} with counts {2, 3, 0, 0} give just item 5 twice.
const ItemList& FestivalTaskDataVO::listExchangeItems() const {
  if (!exchange_items_) {
    exchange_items_.emplace();
    for (std::size_t place = 0; place < config_.item.size(); ++place) {
      if (config_.item[place] > 0 && config_.item_num[place] > 0) {
        exchange_items_->emplace_back(config_.item[place], config_.item_num[place]);
      }
    }
  }
  return *exchange_items_;
}

std::string FestivalTaskDataVO::getTaskInfoDes() const {
  switch (config_.type) {
    case LOGIN:
      return tr("ACTIVITY_FESTIVAL_LOGIN_TASK_DES", value_, target_value_);
    case RECHARGE_ISO_ANDROID:
    case RECHARGE_MYCARD:
      // Shows the claims left, not those made: with 2 of 5 claimed the text gets 3 and 5.
      return tr("ACTIVITY_FESTIVAL_RECHARGE_TASK_DES", max_times_ - got_times_, max_times_);
    case EXCHANGE:
      return tr("ACTIVITY_FESTIVAL_EXCHANGE_TASK_DES", max_times_ - got_times_, max_times_);
    default:
      return "";
  }
}

// A server's words enter the markup as literal text.
std::string FestivalTaskDataVO::getTaskTitle() const {
  std::string title = literalMarkup(config_.drop_describe);
  // Appended after the escaping, so the icon keeps working as markup.
  if (isRechargeType()) title += std::string(DIAMOND_ICON);
  return title;
}

// ---- ActivityFestivalProxy

int ActivityFestivalProxy::getCurrentActivtyType() const {
  if (!festival_id_) return 0;
  const ActivityFestivalSwitchRow* row = configReader().read(ACTIVITY_FESTIVAL_SWITCH_CONFIG, *festival_id_);
  return row ? row->type : 0;
}

const FestivalTaskDataVO* ActivityFestivalProxy::dataByID(int id) const { return lookup(festival_datas_, id); }

FestivalTaskDataVO* ActivityFestivalProxy::findTask(int id) {
  const auto found = festival_datas_.find(id);
  return found == festival_datas_.end() ? nullptr : &found->second;
}

int ActivityFestivalProxy::getRemainTime() const {
  if (!end_stamp_) return 0;
  // Worked out anew on each call; the clamp covers a festival whose end has passed while its data
  // is still held.
  return static_cast<int>(std::max<TimeStamp>(*end_stamp_ - serverNow(), 0));
}

// The pointers lead into festival_datas_ and die when the next fetch reply replaces that map, so
// callers must not keep them across a fetch.
std::vector<const FestivalTaskDataVO*> ActivityFestivalProxy::listDataByType(int type) const {
  std::vector<const FestivalTaskDataVO*> tasks;
  for (const auto& [id, task] : festival_datas_) {
    if (task.config().type == type) tasks.push_back(&task);
  }
  // Claimable follows the holdings now, for the exchanges.
  std::ranges::sort(tasks, [](const FestivalTaskDataVO* a, const FestivalTaskDataVO* b) {
    // False sorts before true, hence the negations. Among reminded tasks, a claimable task 9 has
    // the key (false, false, false, 9) and comes before task 2 with (false, true, false, 2), which
    // cannot be claimed yet. The id at the end makes the order definite.
    const auto key = [](const FestivalTaskDataVO* task) {
      return std::tuple{!task->isRemindEnabled(), !task->isCanGet(), task->isDone(), task->id()};
    };
    return key(a) < key(b);
  });
  return tasks;
}

bool ActivityFestivalProxy::isHasRemindByType(int type) const {
  return std::ranges::any_of(festival_datas_, [type](const auto& entry) {
    const FestivalTaskDataVO& task = entry.second;
    return task.config().type == type && task.isRemindEnabled() && task.isCanGet();
  });
}

bool ActivityFestivalProxy::isHasRemind() const {
  return std::ranges::any_of(
      festival_datas_, [](const auto& entry) { return entry.second.isRemindEnabled() && entry.second.isCanGet(); });
}

int ActivityFestivalProxy::getCurrentRecahrgeType() {
  const std::string channel = utils::getPayChannel(1);
  return channel == "002" || channel == "003" ? FestivalTaskDataVO::RECHARGE_ISO_ANDROID
                                              : FestivalTaskDataVO::RECHARGE_MYCARD;
}

std::string ActivityFestivalProxy::remindKey() const {
  // Each festival id has switches of its own. Before the first fetch the id counts as 0, which
  // gives "activity_festival_0".
  return std::string(REMIND_USER_DATA_KEY) + std::to_string(festival_id_.value_or(0));
}

// Changes the task in memory and the stored switch together. Saving and notifying are skipped when
// the stored value already agrees; a switch never stored counts as different, even when it is
// turned off. False means that no such task is held.
bool ActivityFestivalProxy::setRemindEnabled(int id, bool on) {
  FestivalTaskDataVO* task = findTask(id);
  if (!task) return false;
  task->setRemindEnabled(on);
  UserDefaultProxy& settings = retrieveUserDefaultProxy();
  UserDefaultProxy::Switches switches = settings.getUserSwitches(remindKey());
  const bool* stored = lookup(switches, switchKey(id));
  if (!stored || *stored != on) {
    switches[switchKey(id)] = on;
    settings.saveUserSwitches(remindKey(), switches);
    checkCanRemind();
  }
  return true;
}

// No value means the player never touched the switch, which differs from a stored off.
std::optional<bool> ActivityFestivalProxy::getRemindEnabled(int id) const {
  const UserDefaultProxy::Switches switches = retrieveUserDefaultProxy().getUserSwitches(remindKey());
  const bool* found = lookup(switches, switchKey(id));
  return found ? std::optional(*found) : std::nullopt;
}

void ActivityFestivalProxy::checkCanRemind() { sendNotification(NOTI_ACTIVITY_FESTIVAL_REMIND_CHANGE); }

// Whether a reply opens the screen is the word of the latest request, read once the reply's rewards are known: a
// quiet fetch sent while an opening one waits means that no screen opens.
void ActivityFestivalProxy::reqFetchData(bool open) {
  is_open_layer_ = open;
  request(*this, pb::CSFestivalCmd_Fetch).quietly(!open).send([this](const FetchRsp& reply) { onFetchData(reply); });
}

void ActivityFestivalProxy::tryFetchData() {
  if (isSysOpen()) reqFetchData(false);
}

void ActivityFestivalProxy::onFetchData(const FetchRsp& reply) {
  // Set first, because remindKey and getCurrentActivtyType below both read the id; later, they
  // would answer for the previous festival.
  festival_id_ = reply.festivaltype();
  end_stamp_ = reply.endtime();
  const UserDefaultProxy::Switches switches = retrieveUserDefaultProxy().getUserSwitches(remindKey());
  festival_type_ = getCurrentActivtyType();
  const std::uint32_t claimed_days = static_cast<std::uint32_t>(reply.onlineawardkey());
  std::map<int, std::pair<int, int>> counts;  // finished, claimed
  for (const AwardCount& count : reply.awardlists()) {
    // The finished count is stored as a total that includes the claims, so that finished minus
    // claimed gives what is open: 2 finished and 3 claimed become {5, 3}, leaving 2.
    counts[count.awardid()] = {count.finishtimes() + count.gottimes(), count.gottimes()};
  }
  DropBatch drops;
  std::map<int, FestivalTaskDataVO> tasks;
  for (const TaskInfo& info : reply.infos()) {
    FestivalTaskConfig config = configOf(info);
    int finished = 0;
    int got = 0;
    int value = 0;
    int target = 0;
    bool remind = true;
    if (config.type == FestivalTaskDataVO::LOGIN) {
      // A login task is finished once the online days reach its type_param, and the shown value
      // stops there. For day 3, 5 online days give 3 of 3 and finished 1, while 2 online days give
      // 2 of 3 and finished 0.
      value = reply.onlinedays();
      target = config.type_param;
      finished = config.type_param <= value ? 1 : 0;
      if (finished) value = config.type_param;
      const bool has_bit = config.type_param >= 0 && config.type_param < MASK_DAYS;
      // The bit's number is the day itself, so day 3 is bit 3 and a mask of binary 1000 marks it
      // claimed. The shift binds tighter than the &. A day outside the mask counts as unclaimed.
      got = has_bit && (claimed_days >> config.type_param & 1U) ? 1 : 0;
    } else {
      std::tie(finished, got) = lookupOr(counts, config.id, std::pair{0, 0});
      if (config.type == FestivalTaskDataVO::EXCHANGE) {
        // An exchange reminds only after the player has switched it on; the other task types keep
        // the default of true.
        remind = lookupOr(switches, switchKey(config.id), false);
        finished = config.drop_num;
      }
    }
    // Completions beyond the limit earn nothing: 7 finished with a drop_num of 5 count as 5.
    finished = std::min(finished, config.drop_num);
    // Both ids are copied out before config is moved into the task.
    const int id = config.id;
    const int drop_id = config.drop_id;
    tasks[id].initialize(id, std::move(config), finished, got, value, target, remind);
    // Finds the task again by id when the rewards arrive, since a pointer taken now could be stale
    // after another fetch. Rewards for a task that is gone are dropped.
    drops.add(drop_id, {*this, [this, id](const ItemList& items) {
                          if (FestivalTaskDataVO* task = findTask(id)) task->setDropItems(items);
                        }});
  }
  // Has to come before the drop fetch, whose callbacks look for their tasks in festival_datas_.
  festival_datas_ = std::move(tasks);
  checkCanRemind();
  retrieveDropProxy().fetch(std::move(drops), {*this, [this] {
                                                 sendNotification(NOTI_ACTIVITY_FESTIVAL_CHANGE);
                                                 if (is_open_layer_) openFestivalLayer();
                                               }});
}

// A type without a case, including the 0 for no festival or no config row, opens nothing.
void ActivityFestivalProxy::openFestivalLayer() const {
  switch (getCurrentActivtyType()) {
    case 1:
      return openView(NEW_YEARS_ACTIVITY_LAYER);
    case 3:
      return openView(SPRING_FESTIVAL_ACTIVITY_LAYER);
    case 4:
      return openView(LANTERN_FESTIVAL_ACTIVITY_LAYER);
    case 5:
      return openView(FOOL_DAY_ACTIVITY_LAYER);
    case 16:
      return openView(CHRISTMAS_ACTIVITY_LAYER);
    default:
      return;
  }
}

void ActivityFestivalProxy::reqGetAward(int id) {
  auto claim = request(*this, pb::CSFestivalCmd_GetAward);
  claim->set_awardid(id);
  claim.send([this](const GetAwardRsp& reply) {
    // The claim is counted before the notifications go out, so their listeners already read the
    // new state. The id is taken from the reply, and an unknown one still shows its rewards.
    if (FestivalTaskDataVO* task = findTask(reply.awardid())) task->toGetOnce();
    utils::showGainItemsLayer(utils::unpackItemList(reply.list()));
    sendNotification(NOTI_ACTIVITY_FESTIVAL_GET_AWARD, reply.awardid());
    checkCanRemind();
  });
}

// A started, switched or ended festival is fetched again while one runs.
void ActivityFestivalProxy::onFestivalChange(int festival_type, int award_id) {
  // A push naming the type that already runs ends it: 4 while 4 runs gives 0, while 5 switches to
  // 5. After an end isSysOpen is false, so no fetch follows and the old tasks stay in the map. A
  // type of 0 leaves the festival alone.
  if (festival_type != 0) {
    festival_type_ = festival_type == festival_type_ ? 0 : festival_type;
    sendNotification(NOTI_ACTIVITY_FESTIVAL_STATE_CHANGE);
    tryFetchData();
  }
  // An id that matches no held task is ignored.
  if (FestivalTaskDataVO* task = findTask(award_id)) {
    task->toFinishOnce();
    checkCanRemind();
  }
}

}  // namespace tarvo
