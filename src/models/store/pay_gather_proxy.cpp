/*
 * Sends analytics events for the player's steps toward a recharge, and brings up a promotional
 * page after certain levels. onHeroBattleFightEnd() picks the page and registers a scene callback,
 * whose id in `uievent_id_` marks that a page is waiting. onSceneChange() ends that wait and
 * either runs the page or, while a holder lives, parks it in `held_page_` for releasePages().
 */
#include "models/store/pay_gather_proxy.h"

#include "base/log.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/activity_advertise_config.h"
#include "frame/request.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/seven_day_proxy.h"
#include "models/screens/ui_manager_proxy.h"
#include "models/store/routes.h"
#include "proto/analyze.h"

namespace tarvo {
namespace {

constexpr int PAGE_FIRST_CHARGE = 1;
constexpr int PAGE_LOGIN_GIFT_2 = 2;
constexpr int PAGE_LOGIN_GIFT_7 = 3;

// Returns an empty function when the page does not apply now. The actions capture nothing and look
// up their proxies when run, which may be several scenes later.
std::function<void()> pageAction(int page) {
  SevenDayProxy& seven_day = retrieveSevenDayProxy();
  const auto display = page == PAGE_FIRST_CHARGE ? std::nullopt : seven_day.getDisplayLoginInfo();
  switch (page) {
    case PAGE_FIRST_CHARGE:
      if (const ActivityInfoVO* first = retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_FIRST_CHARGE);
          first && first->open) {
        return [] { retrieveActivityProxy().reqFetchFirst(true); };
      }
      return {};
    case PAGE_LOGIN_GIFT_2:
      if (display && display->day == 2) return [] { retrieveSevenDayProxy().reqOpenLoginGift2Layer(); };
      return {};
    case PAGE_LOGIN_GIFT_7:
      // Day 7 still offers the page, day 8 no longer does.
      if (display && display->day <= 7) return [] { retrieveSevenDayProxy().reqOpenLoginGift7Layer(); };
      return {};
    default:
      return {};
  }
}

}  // namespace

void PayGatherProxy::reqPushData(const std::string& type) {
  auto push = request(*this, pb::CSAnalyzeCmd_Push);
  push->set_type(type);
  push.quietly().send([type] { logInfo("analytics push {} taken", type); });
}

void PayGatherProxy::onGotoCharge(std::optional<int>) { reqPushData("CSAnalyzeType_OpenRecharge"); }

void PayGatherProxy::onReqCharge(const std::optional<std::string>& source) {
  // Only the text "1" is reported; a missing source or another number is not.
  if (source == std::to_string(FROM_FIRST_CHARGE_LAYER)) reqPushData("CSAnalyzeType_ClickRecharge");
}

void PayGatherProxy::onHeroBattleFightEnd(int level_id) {
  for (const ActivityAdvertiseRow& row : configReader().rows(ACTIVITY_ADVERTISE_CONFIG)) {
    if (row.level_id != level_id) continue;
    const std::function<void()> action = pageAction(row.id);
    // The first row for the level decides, even if its page does not apply. A page already waiting
    // is kept and the new one dropped.
    if (!action || uievent_id_) return;
    uievent_id_ =
        retrieveUIManagerProxy().addSceneChangeEventCallFunc(*this, [this, action] { onSceneChange(action); });
    return;
  }
}

void PayGatherProxy::onSceneChange(const std::function<void()>& action) {
  UIManagerProxy& screens = retrieveUIManagerProxy();
  const std::string& scene = screens.getCurSceneName();
  const bool arrived = scene == "app.views.home.HomeScene" || scene == "app.views.herobattle.HeroBattleChapterScene";
  const ManagedView* current = screens.curScene();
  // A loading scene keeps the wait going. Any other scene that is not a target ends it without a
  // page.
  if (!arrived && current && current->traits().is_loading_scene) return;
  screens.removeSceneChangeEventCallFunc(*uievent_id_);
  uievent_id_.reset();
  if (!arrived) return;
  if (holder_.alive()) {
    held_page_ = action;
  } else {
    action();
  }
}

void PayGatherProxy::releasePages() {
  holder_ = {};
  // The slot is emptied before the page runs, so a page is opened once at most.
  if (const std::function<void()> page = std::exchange(held_page_, nullptr)) page();
}

// A page that waits must not outlive the player it was meant for.
void PayGatherProxy::onRemove() {
  UIManagerProxy* screens = facade().findProxy<UIManagerProxy>();
  if (uievent_id_ && screens) screens->removeSceneChangeEventCallFunc(*uievent_id_);
}

}  // namespace tarvo
