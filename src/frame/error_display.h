// Shows the player what a server's result code means.
#pragma once

#include <optional>
#include <string>

namespace tarvo {

// The error table says whether the text floats or needs a confirmation. NO_REPLY shows nothing: the loss of a
// connection has its own notices.
void showErrorInfo(std::optional<int> code = std::nullopt);

// `kind` is ERROR_INFO_SHOW_WITH_CONFIRM or ERROR_INFO_SHOW_WITHOUT_CONFIRM; any other shows nothing.
void doShowErrorInfo(std::string text, int kind);

}  // namespace tarvo
