// Reporting a player for a line in chat, to the report service over HTTP. A player reported with success is not
// reported again by the same reporter while the program runs.
#pragma once

#include "base/lifetime.h"
#include "models/chat/chat_data_vo.h"

namespace tarvo {

// What the report service answers first in its reply.
enum class InformReply { FAILED = 0, BAD_ARGUMENTS = 1, REPORTED = 2, REPORTED_BY_OTHERS = 3 };

// False, sending nothing, when the reporter has reported that sender already (and says so).
bool reqInformPlayer(const ChatDataVO& line, const Owner& owner);

}  // namespace tarvo
