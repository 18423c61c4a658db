// Numbers in the words of the client's language.
#pragma once

#include <string>

namespace tarvo::utils {

// 0 to 10; any other value reads as zero.
std::string numToChinese(int digit);

// Digit words and place words in turn. A language that does not count that way leaves its place words empty, and gets
// figures above ten.
std::string numToChinese2(int number);

// Day 1 is Sunday, which has a word of its own; Monday to Saturday are one to six.
std::string weekDayToChinese(int week_day);

}  // namespace tarvo::utils
