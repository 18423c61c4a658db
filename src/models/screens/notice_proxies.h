// The notices that reach the player on any screen: the queue of floating messages, and the server's error push.
#pragma once

#include <deque>
#include <string>

#include "base/scheduler.h"
#include "frame/facade.h"
#include "frame/route.h"

namespace tarvo {

// Floats a text at once, past the queue.
inline constexpr Route<std::string> COM_TIPS_LAYER{"app.views.common.ComTipsLayer"};

// Shows a text a second. Of a burst, the first and the last two are seen.
class FloatMsgProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.FloatMsgProxy";
  static constexpr size_t MAX_QUEUE_NUM = 2;
  static constexpr double PLAY_MSG_INTERVAL = 1;

  void addFloatMsg(std::string text);

 private:
  void onCreate() override;
  void showNext();

  std::deque<std::string> msg_queue_;
  Timer timer_;  // runs while texts play
};

inline FloatMsgProxy& retrieveFloatMsgProxy() { return retrieveProxy<FloatMsgProxy>(); }

class ErrorMsgProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.ErrorMsgProxy";

 private:
  void onCreate() override;
};

inline ErrorMsgProxy& retrieveErrorMsgProxy() { return retrieveProxy<ErrorMsgProxy>(); }

}  // namespace tarvo
