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
  EMPTY,        // the service found nothing to keep: KEFU_EMPTY
  MAIL_FAILED,  // KEFU_MAIL_FAIL
  FAILED,       // any other answer, or none; the text says why
};

// The outcome is floated here; the form decides what to keep.
void reqPostFeedback(const Feedback& feedback, const Owner& owner, std::function<void(FeedbackOutcome)> done);

}  // namespace tarvo
