/*
 * Keeps one record per activity, fed from two sources: the opening times requested here, and the
 * states handed to handleActivityArgs. Either may come first, since recordOf makes a record at the
 * first mention. The menu, the icons and the red and new marks are gathered from the records on
 * demand. What the player has already looked at is kept in the user settings, so it outlasts the
 * records.
 */
#include "models/activity/activity_proxy.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/lookup.h"
#include "config/constants.h"
#include "frame/request.h"
#include "frame/user_default_proxy.h"
#include "models/activity/clossed_beta_test_proxy.h"
#include "models/activity/notifications.h"
#include "models/clock/msg_server_proxy.h"
#include "proto/activity.h"

namespace tarvo {
namespace {

constexpr int FIRST_CARD_ARG_ID = 2001;
constexpr int STAT_CLAIMABLE = 1;
constexpr int STAT_CLAIMED = 2;

bool hasOwnButton(int id) {
  return id == ACTIVITY_ID_LOAD_CARNIVAL || id == ACTIVITY_ID_CUMU_CONSUME || id == ACTIVITY_ID_FOREVER_FIGHT_RANK ||
         id == ACTIVITY_ID_FOREVER_FIGHT_SUPPLY || id == ACTIVITY_ID_SPRING_RED_ENVELOPES;
}

// These are open until the player has had all that they give.
bool ignoresOpeningTimes(int id) {
  return id == ACTIVITY_ID_FIRST_CHARGE || id == ACTIVITY_ID_LOGIN_VIP || id == ACTIVITY_ID_GROWING_FUND;
}

// The cycle is part of the key, so an activity seen in cycle 2 is new again in cycle 3. The key
// without a cycle is a separate flag.
std::string newFlagKey(int id, std::optional<int> cycle) {
  return cycle ? fmt::format("activity_new_{}_{}", id, *cycle) : fmt::format("activity_new_{}", id);
}

void applyOpeningTime(ActivityInfoVO& activity, const pb::activity::OpenTimeRsp::Activity& entry) {
  const bool active = entry.time() >= 0 || entry.forever() == 1;
  activity.is_outdate = !active;
  // A finished activity can stay on show: a time of -1 with a show of 3600 leaves it outdated yet
  // open.
  activity.open = active || (entry.time() == -1 && entry.show() > 0);
  // An activity that isn't open keeps its former times. One that runs forever may bring a negative
  // time, for which timeRemain answers 0.
  if (activity.open) activity.setTimeInfo(entry.time(), serverNow(), entry.show());
}

}  // namespace

void ActivityProxy::buildFetchActivity(Batch& batch, bool show) {
  // Lowered until onOpenTimes has taken in the reply, so that older records don't pass for current
  // ones.
  ready_ = false;
  request(*this, pb::CSActivityCmd_OpenTime).addTo(batch, [this, show](const pb::activity::OpenTimeRsp& reply) {
    onOpenTimes(reply);
    if (show) openView(ACTIVITY_LAYER);
  });
}

// The view is opened from the reply's handler, after the records are updated, and gets activity_id
// to start from.
void ActivityProxy::reqActivity(bool show, std::optional<int> activity_id) {
  ready_ = false;
  request(*this, pb::CSActivityCmd_OpenTime).send([this, show, activity_id](const pb::activity::OpenTimeRsp& reply) {
    onOpenTimes(reply);
    if (show) openView(ACTIVITY_LAYER, {activity_id});
  });
}

void ActivityProxy::onOpenTimes(const pb::activity::OpenTimeRsp& reply) {
  for (const auto& entry : reply.activityinfo().activities()) {
    const int id = entry.id();
    // Has to be asked before recordOf, which adds the id.
    const bool first_mention = !data_.contains(id);
    ActivityInfoVO* activity = recordOf(id);
    if (!activity) continue;
    // Lit at the first mention only, so that a later fetch doesn't relight a mark that has been
    // put out since.
    if (first_mention && id == ACTIVITY_ID_SPRING_RED_ENVELOPES) activity->red = true;
    activity->setCycle(entry.cycle());
    if (!ignoresOpeningTimes(id)) applyOpeningTime(*activity, entry);
    // Follows setCycle because the cycle is part of the stored key. It uses the record's cycle and
    // not the entry's, as setCycle ignores the number for an activity that doesn't recur.
    activity->is_new = checkActivityIsNew(id, activity->cycle);
  }
  // Raised before the notification, so that listeners already find the data ready.
  ready_ = true;
  sendNotification(NOTI_ACTIVITY_OPENTIME_UPDATE);
}

// Null for an id that is neither stored nor in the table; such an id leaves no record behind.
ActivityInfoVO* ActivityProxy::recordOf(int id) {
  if (ActivityInfoVO* known = lookup(data_, id)) return known;
  const auto fresh = ActivityInfoVO::create(id);
  return fresh ? &data_.emplace(id, *fresh).first->second : nullptr;
}

const ActivityInfoVO* ActivityProxy::getActivityInfo(int id) const { return lookup(data_, id); }

// Gives a copy. An activity not mentioned so far comes with its default state and isn't stored, so
// asking doesn't alter the menus.
std::optional<ActivityInfoVO> ActivityProxy::getActivityInfoOrCreate(int id) const {
  const ActivityInfoVO* known = getActivityInfo(id);
  return known ? *known : ActivityInfoVO::create(id);
}

// An argument without a value leaves its field as it was.
void ActivityProxy::setActivityInfo(int id, std::optional<bool> red, std::optional<bool> open) {
  ActivityInfoVO* activity = recordOf(id);
  if (!activity) return;
  activity->red = red.value_or(activity->red);
  activity->open = open.value_or(activity->open);
}

void ActivityProxy::handleActivityArgs(const std::vector<ActivityArg>& args) {
  for (const auto& [id, stat, card_sus_days] : args) {
    // Ids from 2001 on are cards: 2001 fills card_data_[0], 2002 the next. An id past the last
    // card is treated as an activity.
    if (id >= FIRST_CARD_ARG_ID && id - FIRST_CARD_ARG_ID < std::ssize(card_data_)) {
      ActivityCard& card = card_data_[id - FIRST_CARD_ARG_ID];
      card.flag = stat;
      card.remain = card_sus_days;
    } else if (ActivityInfoVO* activity = recordOf(id)) {
      activity->state_flag = stat;
      activity->red = stat == STAT_CLAIMABLE;
      // Open and lit until claimed: states 0 and 1 set both, 2 clears both. This overrides the
      // line above, which leaves state 0 unlit.
      if (id == ACTIVITY_ID_FIRST_CHARGE) activity->open = activity->red = stat < STAT_CLAIMED;
    }
  }
  // Done once after the loop, when all the cards in the arguments have been filled in.
  setActivityInfo(ACTIVITY_ID_MONTH_CARD, cardRed());
}

// The member pointer lets one search serve both marks. Only what getSortedData lists is searched,
// so an activity with its own button doesn't count, nor does one that is still shown after its
// period.
bool ActivityProxy::anyRunning(bool ActivityInfoVO::*flag) const {
  return std::ranges::any_of(
      getSortedData(), [flag](const ActivityInfoVO* activity) { return !activity->is_outdate && activity->*flag; });
}

bool ActivityProxy::getActivityRed() const { return anyRunning(&ActivityInfoVO::red); }
bool ActivityProxy::getActivityNew() const { return anyRunning(&ActivityInfoVO::is_new); }

// The entries come in the order of data_ and point into it, so they are meant for use at once.
std::vector<const ActivityInfoVO*> ActivityProxy::getSortedData() const {
  std::vector<const ActivityInfoVO*> menu;
  for (const auto& [id, activity] : data_) {
    if (activity.open && !hasOwnButton(id)) menu.push_back(&activity);
  }
  return menu;
}

std::vector<int> ActivityProxy::listDisplayIconActivitys() const {
  std::vector<int> ids;
  for (const auto& [id, activity] : data_) {
    const bool has_icon = activity.isRecurring() && activity.config->is_icon == 1;
    // The spring envelopes are the exception among those with their own button: absent from the
    // menu, but given an icon here.
    if (activity.open && has_icon && (!hasOwnButton(id) || id == ACTIVITY_ID_SPRING_RED_ENVELOPES)) ids.push_back(id);
  }
  // Its own proxy decides whether this one is open, not a record in data_.
  if (retrieveClossedBetaTestProxy().isActivityOpen()) ids.push_back(ACTIVITY_ID_CLOSSED_BETA_TEST);
  return ids;
}

bool ActivityProxy::checkActivityIsNew(int id, std::optional<int> cycle) const {
  return retrieveUserDefaultProxy().getUserData(newFlagKey(id, cycle), true);
}

bool ActivityProxy::removeActivityNewRemindeByID(int id) {
  ActivityInfoVO* activity = lookup(data_, id);
  // A second call in the same cycle ends here, without another write or notification.
  if (!activity || !activity->is_new) return false;
  activity->is_new = false;
  // Uses the key that onOpenTimes checks; without this the next fetch would mark the activity as
  // new again.
  retrieveUserDefaultProxy().saveUserData(newFlagKey(id, activity->cycle), false);
  sendNotification(NOTI_ACTIVITY_CHANGE, id);
  return true;
}

}  // namespace tarvo
