// What the daily modes share: attempts a day, weekdays on which a mode opens by the server clock, and buying one more
// attempt. A mode keeps one DailyAttempts per thing that counts its own (a boss type, a copy):
//
//   if (!boss.attempts.hasLeft()) return refuse("HERO_CHALLENGE_TODAY_TIMES_NOT_ENOUGH");
//   offerAttempt(*this, {.price = nextPrice(boss), .confirm = tr("HERO_CHALLENGE_RESET_TIMES_TIPS", ...),
//                        .vip_privilege = VIP_PRIVILEGES_TYPE_COPIES, .none_left = "COPIES_BUY_TIMES_MAX"},
//                [this, type] { reqResetTimes(type); });
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/lifetime.h"

namespace tarvo {

// Attempts of one day, as the server counts them.
struct DailyAttempts {
  int allowance = 0;  // a day, before purchases
  int used = 0;
  int bought = 0;       // purchases today, each one attempt unless the mode refills
  int purchasable = 0;  // purchases allowed a day, often by VIP level

  int left() const;
  bool hasLeft() const { return left() > 0; }
  bool canBuy() const { return bought < purchasable; }
  // What the server counts once a fight is won or swept, before its reply.
  void use() { ++used; }
  // A mode that refills gives the whole allowance back; others add one attempt.
  void onBought(int bought_today, bool refills);
};

// The weekdays on which a mode opens, numbered as the server clock's date: 1 Sunday, 2 Monday up to 7 Saturday.
class WeekdayOpening {
 public:
  WeekdayOpening() = default;
  explicit WeekdayOpening(std::vector<int> weekdays) : weekdays_(std::move(weekdays)) {}
  // From a table's text such as "2_6"; what is not a weekday is logged and left out.
  static WeekdayOpening parse(std::string_view text);

  const std::vector<int>& weekdays() const { return weekdays_; }
  bool isOpenOn(int weekday) const;
  // By the server clock in the server's time zone.
  bool isOpenToday() const;
  // 0 when open today; otherwise days until the next opening, or none when it never opens.
  std::optional<int> daysUntilOpen() const;

 private:
  std::vector<int> weekdays_;
};

// The server's weekday now, 1 Sunday to 7 Saturday.
int serverWeekday();

struct AttemptOffer {
  std::optional<int> price{};  // diamonds of the next purchase; none when no purchase is left today
  std::string confirm{};       // the question, already formatted with price and counts
  bool rich = false;           // the question is rich text
  std::optional<std::string> confirm_label{};
  int vip_privilege = 0;    // whose notice says that a higher VIP level buys more; 0 for none
  std::string none_left{};  // the key that floats when no purchase is left and there is no such notice
};

// Buying an attempt: with none left, the VIP notice or the none_left text. Otherwise the question, and on yes either
// the store, for a player who has fewer diamonds than the price, or `buy`, which sends the purchase.
void offerAttempt(const Owner& owner, const AttemptOffer& offer, std::function<void()> buy);

}  // namespace tarvo
