// The rows that the game was designed with, as JSON: table to {"all", "fields"?, "rows"}.
#pragma once

#include <string_view>

namespace tarvo::check {

extern const std::string_view GIVEN_TRADE_ROWS;
extern const std::string_view GIVEN_CARD_ROWS;

}  // namespace tarvo::check
