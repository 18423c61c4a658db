// Spans of seconds as the texts that screens show. A negative span counts as none.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

// Counts down through a format such as "%d days %02h:%02m:%02s". A unit that the format lacks stays in the next
// smaller one, so without %d the hours go past 24.
class CountdownText {
 public:
  explicit CountdownText(double total_seconds, std::string format = "%02h:%02m:%02s")
      : remaining_(total_seconds), format_(std::move(format)) {}

  // Takes off the seconds since the previous call, and gives the text of what is left.
  std::string operator()(double elapsed_seconds = 0);

  double remaining() const { return remaining_; }

 private:
  double remaining_;
  std::string format_;
};

namespace utils {

std::string secondTotime(double seconds);   // 25:01:01
std::string secondTotime1(double seconds);  // 25:01
std::string battleClock(double seconds);    // 4:07, a begun second counting whole
std::string secondTotime2(double seconds);  // 01m01s, without the hours

// "1d0h0m5s": from the largest unit that is not 0, and at most that many units.
std::string secondToChTime(double seconds, int most_units = 4);

inline CountdownText secondToTimeF(double total_seconds, std::string format = "%02h:%02m:%02s") {
  return CountdownText(total_seconds, std::move(format));
}

// "3h ago", by the largest unit only.
std::string sec2String(double seconds);

// The week days of a text such as "1_3_5", where 0 is every day.
std::string strToDayDesc(std::string_view days);

}  // namespace utils
}  // namespace tarvo
