// Hands each reply to the request that it answers, and what comes unasked to standing listeners. Models use it through
// frame/request.h.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/lifetime.h"
#include "wire/envelope.h"

namespace tarvo {

// What a failure path gets in place of a result code when the request could not be sent or its connection was lost.
inline constexpr int NO_REPLY = -1;

// A request in flight.
struct AwaitedReply {
  std::string server;
  MsgId reply_id = 0;
  int command = 0;
  bool no_loading = false;
  bool in_batch = false;  // the connection's pending batch waits for it
  Callback<const Envelope&> on_reply{};
  Callback<int> on_failure{};              // Without one, a result code goes to the shared error display.
  Callback<const Envelope&> on_refusal{};  // In place of on_failure for a result code, when the refusal's block counts
};

struct ReplyListener {
  MsgId id = 0;
  std::optional<int> command;  // none for a push
  bool no_loading = false;
  Callback<const Envelope&> on_message;
};

class ReplyRouter {
 public:
  void await(AwaitedReply reply) { awaited_.push_back(std::move(reply)); }
  void listen(ReplyListener listener);

  // A server answers in order, so a reply belongs to the oldest request of its command.
  std::optional<AwaitedReply> takeAwaited(std::string_view server, const Envelope& reply);
  std::vector<AwaitedReply> takeAllAwaited(std::string_view server);

  std::vector<ReplyListener> listenersOf(const Envelope& message) const;

 private:
  std::deque<AwaitedReply> awaited_;
  std::vector<ReplyListener> listeners_;
};

}  // namespace tarvo
