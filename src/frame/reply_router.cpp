/*
 * Matches an incoming message to the request that waits for it, and finds the listeners to be
 * told. It runs no handler itself: entries are moved or copied out for the caller, so a handler
 * may await or listen anew without disturbing a search.
 */
#include "frame/reply_router.h"

#include <algorithm>
#include <iterator>

namespace tarvo {

void ReplyRouter::listen(ReplyListener listener) {
  // Listeners whose owner is gone are cleared out only here, which is why listenersOf tests
  // on_message too.
  std::erase_if(listeners_, [](const ReplyListener& old) { return !old.on_message; });
  listeners_.push_back(std::move(listener));
}

std::optional<AwaitedReply> ReplyRouter::takeAwaited(std::string_view server, const Envelope& reply) {
  // A refusal may leave the command out.
  const auto command = reply.command();
  // A refusal without a command takes the oldest request with its server and reply id. A
  // successful reply without one matches nothing.
  const bool answers_any = !command && reply.result() != 0;
  const auto found = std::ranges::find_if(awaited_, [&](const AwaitedReply& awaited) {
    return awaited.server == server && awaited.reply_id == reply.id() && (answers_any || awaited.command == command);
  });
  if (found == awaited_.end()) return std::nullopt;
  AwaitedReply awaited = std::move(*found);
  awaited_.erase(found);
  return awaited;
}

std::vector<AwaitedReply> ReplyRouter::takeAllAwaited(std::string_view server) {
  const auto on_server = [server](const AwaitedReply& awaited) { return awaited.server == server; };
  std::vector<AwaitedReply> taken;
  std::ranges::copy_if(awaited_, std::back_inserter(taken), on_server);
  std::erase_if(awaited_, on_server);
  return taken;
}

std::vector<ReplyListener> ReplyRouter::listenersOf(const Envelope& message) const {
  const MsgId id = message.id();
  const auto command = message.command();
  std::vector<ReplyListener> hearing;
  std::ranges::copy_if(listeners_, std::back_inserter(hearing), [&](const ReplyListener& listener) {
    return listener.id == id && (!listener.command || listener.command == command) && listener.on_message;
  });
  return hearing;
}

}  // namespace tarvo
