#pragma once

#include "frame/route.h"

namespace tarvo {

// The system mail on its own, for where the chat window is not at hand.
inline constexpr Route<> SYSTEM_MAIL_LAYER{"app.views.mail.SystemMailLayer"};

}  // namespace tarvo
