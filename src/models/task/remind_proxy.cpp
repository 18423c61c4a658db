/*
 * Sorts the server's reminder pushes by type and turns them into calls on the proxies that own the
 * features. The push registered in onCreate feeds remindHandle, whose RedTips case passes the
 * login batch to onLoginRedTipsData, and that hands the new cards on to remindNewCards. Apart from
 * two counters kept for their getters, no state stays here; the flags live in the receiving
 * proxies.
 */
#include "models/task/remind_proxy.h"
#include "models/legendary_temple/legendary_temple_proxy.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

#include <fmt/ranges.h>

#include "base/log.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/initial_data_config.h"
#include "config/tables/item_info_config.h"
#include "frame/request.h"
#include "models/achievement/achievement_proxy.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/daily_sign_proxy.h"
#include "models/activity/notifications.h"
#include "models/activity/recharge_special_gift_proxy.h"
#include "models/activity/seven_day_proxy.h"
#include "models/arena/arena_proxy.h"
#include "models/challenge/challenge_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/festival/festival_proxy.h"
#include "models/forever_fight/forever_fight_proxy.h"
#include "models/lord_carnival/lc_proxy.h"
#include "models/task/task_proxy.h"
#include "models/union/union_fight_proxy.h"
#include "models/union/union_proxy.h"
#include "proto/remind.h"

namespace tarvo {
namespace {

// Clamping first keeps the cast inside the named values: -5 becomes NOTHING and 7 becomes
// CLAIMABLE.
RemindFlag remindFlagOf(int flag) { return static_cast<RemindFlag>(std::clamp(flag, -1, 1)); }
// The floor is 0 here, so a flag from the server can't turn a side back to UNKNOWN: -1 is read as
// NOT_DONE, 3 as CLAIMED.
Progress fratFlagOf(int flag) { return static_cast<Progress>(std::clamp(flag, 0, 2)); }

// `between` runs after the mark is set and before it is told.
void markActivityRed(int activity_id, const std::function<void()>& between = {}) {
  retrieveActivityProxy().setActivityInfo(activity_id, true, true);
  // A feature with data of its own behind the mark updates it here, so that listeners to
  // NOTI_ACTIVITY_CHANGE find both in place.
  if (between) between();
  facade().sendNotification(NOTI_ACTIVITY_CHANGE, activity_id);
}

}  // namespace

void RemindProxy::onCreate() {
  onPush(*this, pb::CS_MSGID_REMIND_NTF,
         [this](const pb::remind::Ntf& push) { remindHandle(push.ntfparam().remindmsg()); });
}

void RemindProxy::remindHandle(const pb::remind::RemindMsg& msg) {
  logInfo("[RemindProxy] reminder {}", msg.type());
  // The type is a plain number from the wire. A value without a case, whether the enum names it or
  // not, falls to the default and leaves just the log line above.
  switch (static_cast<REMIND_TYPE>(msg.type())) {
    case REMIND_TYPE::FrdMsg:
      logInfo("[RemindProxy] received friend infomation");
      break;
    case REMIND_TYPE::DailyJob:
      logInfo("[RemindProxy] daily tasks done: {}", fmt::join(msg.jobarg().ids(), ","));
      // The ids serve the log alone. The call marks the daily tasks stale, and their real progress
      // comes with a later fetch.
      retrieveTaskProxy().onDailyTaskChange();
      break;
    case REMIND_TYPE::Achievement:
      retrieveAchievementProxy().chgAchievementFlag(1, true);
      break;
    case REMIND_TYPE::RedTips:
      onLoginRedTipsData(msg.redtipsarg());
      break;
    case REMIND_TYPE::Task:
      retrieveTaskProxy().onMainTaskChange();
      break;
    case REMIND_TYPE::SevenDay:
      if (msg.sevendayarg().ids_size() > 0) {
        const auto& ids = msg.sevendayarg().ids();
        retrieveSevenDayProxy().makeTargetTasksDone({ids.begin(), ids.end()});
      }
      break;
    case REMIND_TYPE::GrowFund:
      markActivityRed(ACTIVITY_ID_GROWING_FUND);
      break;
    case REMIND_TYPE::TreasureFeast:
      markActivityRed(ACTIVITY_ID_TREASURE_FEAST);
      break;
    case REMIND_TYPE::RechargeWelfare:
      markActivityRed(ACTIVITY_ID_RECHARGE_SPECIAL_GIFT,
                      [] { retrieveRechargeSpecialGiftProxy().onRechargeTargetDone(); });
      break;
    case REMIND_TYPE::NewDailyRecharge:
      markActivityRed(ACTIVITY_ID_RECHARGE_DAY_NEW);
      break;
    case REMIND_TYPE::Star:
      retrieveChallengeProxy().chgRewardFlag(1, true);
      break;
    case REMIND_TYPE::Carnival: {
      const auto& ids = msg.carnivalarg().ids();
      retrieveLCProxy().handleArgs({ids.begin(), ids.end()});
      break;
    }
    case REMIND_TYPE::JoinUnion:
      retrieveUnionProxy().onApplyPass();
      break;
    case REMIND_TYPE::LmBattleRivalStatChange: {
      const auto& change = msg.lmbattlerivalstatchangearg();
      // Positions in the message are raised by one for the call: pos 0 is handed over as 1.
      retrieveUnionFightProxy().onUnionFightCellStatuesChg(change.pos() + 1, change.type(), change.stat());
      break;
    }
    case REMIND_TYPE::BePresentMorvath:
      retrieveLegendaryTempleProxy().setSysStateFlag(
          static_cast<SYS_STATE_FLAG>(msg.bepresentmorvatharg().bepresent()));
      break;
    case REMIND_TYPE::FestivalChanged:
      retrieveActivityFestivalProxy().onFestivalChange(msg.festivalarg().festivaltype(), msg.festivalarg().awardid());
      break;
    case REMIND_TYPE::ForeverFightActivity:
      retrieveForeverFightProxy().onActivitySupllyChg();
      break;
    default:
      break;
  }
}

// Flags are handed over quietly: the screens read them as they are built.
void RemindProxy::onLoginRedTipsData(const pb::remind::RedTips& tips) {
  pub_free_times_ = tips.barfreetimes();
  pve_star_num_ = tips.challengestaraward();
  // The count shrinks to a flag, so 4 passes 1 and 0 passes 0; the count itself stays readable
  // through pveStarNum().
  retrieveChallengeProxy().chgRewardFlag(pve_star_num_ > 0 ? 1 : 0, false);
  retrieveArenaProxy().chgArenaChallengeFlag(tips.arenafreetimes() > 0 ? 1 : 0, false);
  TaskProxy& tasks = retrieveTaskProxy();
  // The empty third argument leaves the timed tasks' flag as it stands; TaskProxy works that one
  // out from the clock.
  tasks.chgTaskFlag(remindFlagOf(tips.taskflag()), remindFlagOf(tips.dailyjobflag()), {}, false);
  // The weekly flag goes to the share side and the daily one to the invite side, the same pairing
  // that TaskProxy uses for its own replies.
  tasks.setFratFlag(fratFlagOf(tips.broweekflag()), fratFlagOf(tips.brodailyflag()));
  retrieveAchievementProxy().chgAchievementFlag(tips.achievementdonenum(), false);
  remindNewCards(tips);
  std::vector<ActivityArg> activities;
  for (const auto& arg : tips.activityargs()) activities.push_back({arg.activityid(), arg.stat(), arg.cardsusdays()});
  ActivityProxy& activity = retrieveActivityProxy();
  activity.handleActivityArgs(activities);
  // A flag of 0 passes false and true, 1 passes true twice, and 2 passes false twice.
  activity.setActivityInfo(ACTIVITY_ID_LOGIN_VIP, tips.cumuloginflag() == 1, tips.cumuloginflag() < 2);
  // The three flags are summed, so 0 + 1 + 0 passes true and three zeros pass false.
  retrieveDailySignProxy().setTodayGotState(
      tips.dailysignflag() + tips.cumudailysignawardflag() + tips.compdailysignflag() > 0);
  retrieveLegendaryTempleProxy().setSysStateFlag(static_cast<SYS_STATE_FLAG>(tips.morvathflag()));
  retrieveActivityFestivalProxy().setFestivalType(tips.festivalflag());
}

// The cards that every player starts with never show as new.
void RemindProxy::remindNewCards(const pb::remind::RedTips& tips) {
  // An empty list returns before clearRemindCard, so the deck's present marks stay.
  if (tips.newcards_size() == 0) return;
  const ConfigReader& config = configReader();
  std::set<int> starting_cards;
  for (const InitialDataRow& start : config.rows(INITIAL_DATA_CONFIG)) {
    // The starting table names items while the message names cards; value1 of the item links the
    // two. A start row whose item has no config is passed over.
    if (const ItemInfoRow* item = config.read(ITEM_INFO_CONFIG, start.item_id)) starting_cards.insert(item->value1);
  }
  DeckProxy& deck = retrieveDeckProxy();
  // Cleared before the loop fills it, so this message's cards replace the earlier marks instead of
  // adding to them.
  deck.clearRemindCard();
  std::vector<int> cancelled;
  // With starting card 11 and new cards 11 and 12, the deck marks 12 and `cancelled` holds 11.
  for (const int card : tips.newcards()) {
    if (starting_cards.contains(card)) {
      cancelled.push_back(card);
    } else {
      deck.insertRemindCard(card);
    }
  }
  // One request covers all the cancelled cards, and none is sent when there are none.
  if (!cancelled.empty()) deck.reqRemoveRemidCard(cancelled);
}

}  // namespace tarvo
