/*
 * Works out how many attempts a day has left, on which weekdays a mode opens, and what happens
 * when a player asks for one more attempt. The weekday questions read the server clock at each
 * call, so an answer can change while a screen stays open. offerAttempt() touches no count itself:
 * the new total reaches the model through DailyAttempts::onBought().
 */
#include "models/flows/daily_mode.h"

#include <algorithm>

#include "base/log.h"
#include "base/strings.h"
#include "config/client_localize.h"
#include "frame/prompts.h"
#include "models/clock/msg_server_proxy.h"
#include "models/player/player_proxy.h"
#include "models/store/store_proxy.h"
#include "models/vip/vip_system_proxy.h"

namespace tarvo {
namespace {

constexpr int DAYS_A_WEEK = 7;

}  // namespace

int DailyAttempts::left() const { return std::max(allowance - used, 0); }

// The argument is the day's total, so the old total must be read before it is overwritten. With 5
// used and the total going from 0 to 1, used falls to 4 and an allowance of 5 has one left.
void DailyAttempts::onBought(int bought_today, bool refills) {
  const int added = bought_today - bought;
  bought = bought_today;
  used = refills ? 0 : std::max(used - added, 0);
}

WeekdayOpening WeekdayOpening::parse(std::string_view text) {
  std::vector<int> weekdays;
  for (const std::string& part : split(text, '_')) {
    const auto day = parseNumber<int>(part);
    if (day && *day >= 1 && *day <= DAYS_A_WEEK) {
      weekdays.push_back(*day);
    } else if (!part.empty()) {
      logWarn("[WeekdayOpening] \"{}\" is no weekday in \"{}\"", part, text);
    }
  }
  return WeekdayOpening(std::move(weekdays));
}

bool WeekdayOpening::isOpenOn(int weekday) const { return std::ranges::count(weekdays_, weekday) > 0; }

bool WeekdayOpening::isOpenToday() const { return isOpenOn(serverWeekday()); }

std::optional<int> WeekdayOpening::daysUntilOpen() const {
  const int today = serverWeekday();
  for (int ahead = 0; ahead < DAYS_A_WEEK; ++ahead) {
    // Weekdays count from 1, so the sum is shifted to 0 for the remainder and back: today 7 and
    // one ahead gives 7 % 7 + 1 = 1, Sunday.
    if (isOpenOn((today - 1 + ahead) % DAYS_A_WEEK + 1)) return ahead;
  }
  return std::nullopt;
}

int serverWeekday() { return retrieveMsgServerProxy().getServerTimeTable().wday; }

void offerAttempt(const Owner& owner, const AttemptOffer& offer, std::function<void()> buy) {
  if (!offer.price) {
    const std::string notice = "VIP_PRIVILEGES_TIPS_" + std::to_string(offer.vip_privilege);
    if (offer.vip_privilege > 0 && hasText(notice))
      return retrieveVIPSystemProxy().handleVIPPrivileges(offer.vip_privilege);
    return floatMsg(tr(offer.none_left));
  }
  // Price and purchase are captured by value, as the answer comes after this call has returned.
  // The diamonds are counted on yes, not when the question opens.
  const auto on_yes = [price = *offer.price, buy = std::move(buy)] {
    if (retrievePlayerProxy().playerDiamond() < price) return retrieveStoreProxy().handleDiamondShortage();
    buy();
  };
  openView(CONFIRM_BOX, {.msg = offer.confirm,
                         .is_rich = offer.rich,
                         .confirm_handle = {owner, on_yes},
                         .auto_close = true,
                         .panel_close = true,
                         .text_confirm = offer.confirm_label});
}

}  // namespace tarvo
