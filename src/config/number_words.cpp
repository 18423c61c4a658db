/*
 * Spells whole numbers and week days with words looked up by key in the client's texts. A number
 * is cut into groups of four digits; groupInWords spells one group and numToChinese2 joins them,
 * while single digits go through numToChinese.
 */
#include "config/number_words.h"

#include <array>

#include "config/client_localize.h"

namespace tarvo::utils {
namespace {

constexpr std::array DIGIT_KEYS{"NUM_ZERO", "NUM_ONE",   "NUM_TWO",   "NUM_THREE", "NUM_FOUR", "NUM_FIVE",
                                "NUM_SIX",  "NUM_SEVEN", "NUM_EIGHT", "NUM_NINE",  "NUM_TEN"};
constexpr int GROUP = 10000;

// Takes 0 to 9999, and gives no words for 0. Below 1000 a single ten goes without its digit, so 15
// reads "ten five" and 25 "two ten five"; 105 gets a zero word for its empty tens place.
std::string groupInWords(int group) {
  const int units = group % 10;
  const int tens = group / 10 % 10;
  std::string words;
  if (group >= 1000) words += numToChinese(group / 1000) + tr("NUM_PLACE_THOUSAND");
  if (group / 100 % 10 > 0) words += numToChinese(group / 100 % 10) + tr("NUM_PLACE_HUNDRED");
  if (tens > 1 || (tens == 1 && group >= 1000)) words += numToChinese(tens);
  if (tens > 0) words += tr("NUM_PLACE_TEN");
  if (tens == 0 && units > 0 && group >= 100) words += tr("NUM_ZERO");
  if (units > 0) words += numToChinese(units);
  return words;
}

}  // namespace

std::string numToChinese(int digit) {
  return tr(digit >= 0 && digit <= 10 ? DIGIT_KEYS[static_cast<std::size_t>(digit)] : DIGIT_KEYS[0]);
}

std::string numToChinese2(int number) {
  if (number <= 0) return numToChinese(0);
  if (tr("NUM_PLACE_TEN").empty()) return number <= 10 ? numToChinese(number) : std::to_string(number);
  // The lowest group is spelled first and higher ones are put in front: 123456 splits into 3456
  // and then 12.
  std::string words = groupInWords(number % GROUP);
  while ((number /= GROUP) > 0) words = groupInWords(number % GROUP) + tr("NUM_PLACE_TEN_THOUSAND") + words;
  return words;
}

std::string weekDayToChinese(int week_day) {
  if (week_day == 1) return tr("NUM_WEEK_DAYS");
  return numToChinese(week_day >= 2 && week_day <= 7 ? week_day - 1 : 0);
}

}  // namespace tarvo::utils
