// How a model talks to the servers. The commands come from "proto/<feature>.h":
//
//   auto use = request(*this, pb::CSBagCmd_Use);
//   use->set_itemid(item_id);
//   use.send([this, item_id](const pb::bag::UseRsp& reply) { onItemUsed(item_id, reply); });
//
// Every handler takes the reply's block, or nothing, and is dropped with its owner.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "frame/error_display.h"
#include "frame/socket_mgr.h"

namespace tarvo {
namespace detail {

template <typename Part, typename Handler>
void callWith(Handler& handler, const Part& part) {
  if constexpr (std::is_invocable_v<Handler&, const Part&>) {
    handler(part);
  } else {
    handler();
  }
}

template <typename Block, typename Handler>
Callback<const Envelope&> blockCallback(const Owner& owner, Handler handler) {
  return {owner, [handler](const Envelope& reply) mutable { callWith(handler, reply.block<Block>()); }};
}

struct Ignore {
  void operator()() const {}
};

}  // namespace detail

template <typename RequestBlock, typename ReplyBlock>
class [[nodiscard]] Request {
 public:
  Request(const Owner& owner, const CommandInfo& command)
      : owner_(owner),
        command_(command),
        reply_{std::string(serverOf(command.request_id)), command.replyId(), command.number} {
    if constexpr (requires { block_.set_pad(0); }) block_.set_pad(block_.pad());
  }

  // The parameters to fill in.
  RequestBlock* operator->() { return &block_; }
  RequestBlock& operator*() { return block_; }

  // Without the busy indicator.
  Request& quietly(bool quiet = true) {
    reply_.no_loading = quiet;
    return *this;
  }

  Request& withMsgCmd(int msg_cmd) {
    msg_cmd_ = msg_cmd;
    return *this;
  }

  // Gets the result code, or NO_REPLY, in place of the shared error display; it may call showErrorInfo() itself.
  // With this, exactly one of the two handlers runs.
  Request& onFailure(std::function<void(int)> handler) {
    reply_.on_failure = {owner_, std::move(handler)};
    return *this;
  }
  // As above, for a server that names in its refusal what it refused: the handler also takes the reply's block, which
  // is empty for NO_REPLY.
  Request& onFailure(std::function<void(int, const ReplyBlock&)> handler) {
    reply_.on_failure = {owner_, [handler](int result) { handler(result, ReplyBlock::default_instance()); }};
    reply_.on_refusal = {owner_,
                         [handler](const Envelope& reply) { handler(reply.result(), reply.block<ReplyBlock>()); }};
    return *this;
  }

  // The handler runs on success, after those of onReply(). False when the connection is not open.
  template <typename Handler = detail::Ignore>
  bool send(Handler on_success = {}) {
    return static_cast<bool>(socketMgr().send(outgoing(std::move(on_success))));
  }

  // As send(), but it leaves with the rest of the batch: see sendBatch().
  template <typename Handler = detail::Ignore>
  void addTo(Batch& batch, Handler on_success = {}) {
    batch.push_back(outgoing(std::move(on_success)));
  }

  // For a command that the server does not answer.
  bool post() { return static_cast<bool>(socketMgr().send(reply_.server, encode(), 0, {}, true)); }

 private:
  std::string encode() const { return socketMgr().createMsg(Envelope::request(command_, block_), msg_cmd_); }

  template <typename Handler>
  OutgoingRequest outgoing(Handler on_success) const {
    OutgoingRequest request{encode(), reply_};
    request.reply.on_reply = detail::blockCallback<ReplyBlock>(owner_, std::move(on_success));
    return request;
  }

  const Owner& owner_;
  CommandInfo command_;
  RequestBlock block_;
  AwaitedReply reply_;
  int msg_cmd_ = 0;
};

template <typename RequestBlock, typename ReplyBlock>
Request<RequestBlock, ReplyBlock> request(const Owner& owner, const Command<RequestBlock, ReplyBlock>& command) {
  return {owner, command};
}

// Sends a batch to the game server, which takes one at a time: a batch sent while another is pending waits its turn.
// The completion runs once each entry has had its reply, whatever the results, after the entry's own handler. When the
// link is lost first, each entry's failure path and then the batch's run instead. False when the link is down, and
// then the failure paths run in the next frame.
inline bool sendBatch(const Owner& owner, Batch batch, std::function<void()> on_complete = {},
                      std::function<void()> on_failure = {}) {
  return static_cast<bool>(socketMgr().send_mult(GAME_NAME, std::move(batch), {owner, std::move(on_complete)},
                                                 {owner, std::move(on_failure)}));
}

// Whether a reply that nobody waits for still takes one reason off the busy indicator.
enum class Busy { HIDE, LEAVE };

// Hears every successful reply of a command, whoever asked, if anybody did: pages, and news sent as a reply.
template <typename RequestBlock, typename ReplyBlock, typename Handler>
void onReply(const Owner& owner, const Command<RequestBlock, ReplyBlock>& command, Handler handler,
             Busy busy = Busy::HIDE) {
  socketMgr().listen({command.replyId(), command.number, busy == Busy::LEAVE,
                      detail::blockCallback<ReplyBlock>(owner, std::move(handler))});
}

// Hears a push; the handler takes its whole body member. A push leaves the busy indicator alone: it answers nobody's
// request, and the indicator is what keeps a request from being sent twice.
template <typename Content, typename Handler>
void onPush(const Owner& owner, const Push<Content>& push, Handler handler) {
  const auto on_push = [handler](const Envelope& message) mutable {
    detail::callWith(handler, message.content<Content>());
  };
  socketMgr().listen({push.id, std::nullopt, true, {owner, on_push}});
}

}  // namespace tarvo
