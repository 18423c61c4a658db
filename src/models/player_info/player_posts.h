// The player's feedback, posted to the feedback service.
#pragma once

#include <functional>
#include <string>

#include "base/lifetime.h"

namespace tarvo {

struct Feedback {
  std::string message;
  std::string line_id;  // empty ones go as 0
  std::string wechat_id;
  std::string email;
};

enum class FeedbackOutcome {
  SENT,         // KEFU_SUCCESS
  ANSWERED,     // the service kept nothing: KEFU_EMPTY, KEFU_UNKNOWN_ERROR, or for an unknown answer no text
  MAIL_FAILED,  // KEFU_MAIL_FAIL: the same may be sent again
  UNANSWERED,   // no answer came; the text says why
};

// The outcome is floated here; the form decides what to keep.
void reqPostFeedback(const Feedback& feedback, const Owner& owner, std::function<void(FeedbackOutcome)> done);

}  // namespace tarvo
