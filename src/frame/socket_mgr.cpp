/*
 * Keeps a record under each connection's name and turns the events of net_eventpool into calls on
 * the handlers stored there. A request goes out through send(), is entered with the router, and is
 * settled by onData() and dispatch(), or by abandonRequests() when the link ends first. Batches
 * are counted down on the same path, one pending per name. Silence leads to onNoHeartbeat(), which
 * dials again or leaves the game connection to its recovery. Failures of requests and batches are
 * reported in a later frame, so that no caller is re-entered.
 */
#include "frame/socket_mgr.h"

#include <algorithm>
#include <limits>

#include "base/log.h"
#include "base/runtime.h"
#include "base/scheduler.h"
#include "config/client_localize.h"
#include "frame/error_display.h"
#include "frame/prompts.h"
#include "frame/socket_tcp.h"

namespace tarvo {
namespace {

constexpr double ALL_CHECK_DELAY = 2;

}  // namespace

SocketMgr::SocketMgr() {
  // A socket that a handler has removed may still fire the rest of its events.
  const auto hear = [this](const auto& event, auto handler) {
    net_eventpool().registerEvent(event, *this, [this, handler](SocketTCP* source, const auto&... data) {
      // The pointer is compared and not just the name: after replaceSocket() a late event of the
      // old socket finds the new one under the same name, and must not reach its handlers.
      if (getSocket(source->name()) == source) handler(source->name(), data...);
    });
  };
  const auto hear_link_end = [&](const auto& event, Callback<> EventRecord::*handler) {
    hear(event, [this, handler](std::string_view name) {
      // Requests are abandoned before the handler runs, so that whatever the handler queues is not
      // swept away with them. CLOSE and CLOSED both come here; the second pass finds only what was
      // added in between.
      abandonRequests(name);
      onLinkEvent(name, handler);
    });
  };
  hear(NET_EVENT_DATA, std::bind_front(&SocketMgr::onData, this));
  hear(NET_EVENT_CONNECTED, [this](std::string_view name) { onLinkEvent(name, &EventRecord::connected); });
  hear_link_end(NET_EVENT_CLOSE, &EventRecord::close);
  hear_link_end(NET_EVENT_CLOSED, &EventRecord::closed);
  hear_link_end(NET_EVENT_CONNECT_FAILURE, &EventRecord::connect_failure);
  hear(NET_EVENT_NO_HEARTBEAT, [this](std::string_view name) { onNoHeartbeat(name); });
  hear(NET_EVENT_HUNG_UP, [this](std::string_view name) { onHungUp(name); });
}

SocketMgr::~SocketMgr() = default;

// Makes an empty record on first use, which lets handlers be registered before the socket exists.
// Lookups that must not add a record go through getSocket().
SocketMgr::Connection& SocketMgr::connection(std::string_view name) { return connections_[std::string(name)]; }

SocketTCP* SocketMgr::getSocket(std::string_view name) const {
  const auto found = connections_.find(name);
  return found == connections_.end() ? nullptr : found->second.socket.get();
}

bool SocketMgr::isConnectSocket(std::string_view name) const {
  const SocketTCP* socket = getSocket(name);
  return socket && socket->isConnected();
}

void SocketMgr::createSocket(std::string_view name, Endpoint endpoint) {
  if (getSocket(name)) return logDebug("Socket {} already exist", name);
  connection(name).socket = std::make_shared<SocketTCP>(std::string(name), std::move(endpoint));
}

void SocketMgr::replaceSocket(std::string_view name, Endpoint endpoint) {
  closeSocket(name);
  removeSocket(name);
  createSocket(name, std::move(endpoint));
}

void SocketMgr::connect(std::string_view name) {
  SocketTCP* socket = getSocket(name);
  if (!socket) return;
  if (socket->isConnected()) return logDebug("Socket {} already connected", name);
  const auto& events = connection(name).events;
  // A call during a dial that is already running shows no second busy indicator.
  if (!socket->isConnecting() && !(events && events->no_loading)) showBusy(name, SOCKET_MSG_ID);
  socket->connect();
}

void SocketMgr::closeSocket(std::string_view name) {
  if (SocketTCP* socket = getSocket(name)) {
    // Both calls are needed: close() drops the stream but leaves the socket marked as connected,
    // and only disconnect() clears that mark, without which removeSocket() would refuse.
    socket->close();
    socket->disconnect();
  }
}

void SocketMgr::removeSocket(std::string_view name) {
  if (isConnectSocket(name)) return logWarn("Socket {} is connected, disconnect first", name);
  // Ending a dial fires NET_EVENT_CLOSE, so this has to come while the record still holds its
  // handlers.
  if (SocketTCP* socket = getSocket(name); socket && socket->isConnecting()) socket->close();
  if (name == PVP_PING_NAME) ping_handler_ = {};
  // The record is emptied and not erased, so that a Connection& held further up the call stack
  // stays valid. The socket goes to the scheduler because this may run inside one of its own
  // events, whose handlers hold a view of its name.
  scheduler().releaseLater(std::exchange(connection(name), {}).socket);
}

void SocketMgr::disconnectPvpServer() {
  for (const auto name : {PVP_NAME, PVP_PING_NAME}) {
    closeSocket(name);
    removeSocket(name);
  }
}

void SocketMgr::registerSocketEventHandler(std::string_view name, const Owner& owner, SocketHandlers handlers) {
  auto& events = connection(name).events;
  if (!events) events = EventRecord{};
  const auto replace = [&owner](Callback<>& stored, std::function<void()>& given) {
    if (given) stored = {owner, std::move(given)};
  };
  replace(events->close, handlers.close);
  replace(events->closed, handlers.closed);
  replace(events->connected, handlers.connected);
  replace(events->connect_failure, handlers.connect_failure);
  replace(events->auto_reconnect, handlers.auto_reconnect);
  // Unlike the handlers, the flag cannot be left out: every registration overwrites it, and one
  // that does not mention it sets it to false.
  events->no_loading = handlers.no_loading;
}

void SocketMgr::unregisterSocketEventHandler(std::string_view name) { connection(name).events.reset(); }

void SocketMgr::registerDataEventHandler(MsgId id, std::string_view name, Callback<const Envelope&> handler,
                                         bool no_loading) {
  connection(name).data[id] = {std::move(handler), no_loading};
}

void SocketMgr::unregisterDataEventHandler(MsgId id, std::string_view name) { connection(name).data.erase(id); }

void SocketMgr::registerPingHandler(Callback<const std::string&> handler) { ping_handler_ = std::move(handler); }

std::string SocketMgr::createMsg(Envelope envelope, int msg_cmd) const {
  // The user id is written when the message is built, so one built before setDefaultUid() keeps
  // the earlier id even if it is sent afterwards.
  envelope.setUid(default_uid_);
  envelope.setMsgCmd(msg_cmd);
  return envelope.encode();
}

Result<> SocketMgr::checkOpen(std::string_view name) const {
  if (!getSocket(name)) return Failure{tr("SOCKET_INVALID_NAME")};
  if (isConnectSocket(name)) return {};
  logInfo("[SocketMgr] Send check, {} closed", name);
  return Failure{fmt::format("{} closed", name)};
}

Result<> SocketMgr::send(std::string_view name, std::string_view msg, MsgId reply_id, Callback<const Envelope&> handler,
                         bool no_loading) {
  if (msg.empty()) return Failure{"try send null msg"};
  // The checks come before any change of state: a refused message leaves neither a handler nor a
  // busy indicator behind.
  if (auto open = checkOpen(name); !open) return open;
  if (handler) registerDataEventHandler(reply_id, name, std::move(handler), no_loading);
  if (!no_loading) showBusy(name, msgIdName(reply_id));
  // A held message already counts as sent: the caller gets success, and its handler and busy
  // indicator are in place while the bytes wait.
  if (auto& held = connection(name).held) {
    held->emplace_back(msg);
    return {};
  }
  if (!getSocket(name)->send(msg)) logWarn("socket:send return nil");
  return {};
}

void SocketMgr::holdRequests(std::string_view name) {
  if (getSocket(name)) connection(name).held.emplace();
}

void SocketMgr::releaseRequests(std::string_view name) {
  SocketTCP* socket = getSocket(name);
  if (!socket) return;
  // Taking the list out also ends the hold. The messages then go straight to the socket, as send()
  // has already done the rest for them.
  const auto held = std::exchange(connection(name).held, std::nullopt);
  for (const std::string& msg : held.value_or(std::vector<std::string>{})) {
    if (!socket->send(msg)) logWarn("socket:send return nil");
  }
}

Result<> SocketMgr::send(OutgoingRequest request) {
  auto sent = send(request.reply.server, request.msg, request.reply.reply_id, {}, request.reply.no_loading);
  if (sent) {
    // Awaiting after the write is early enough, because replies are read by a timer of the socket
    // and not inside this call.
    router_.await(std::move(request.reply));
  } else {
    // A refusal is told twice: by the result at once, and by the request's own failure callback in
    // the next frame.
    failLater(request.reply);
  }
  return sent;
}

Result<> SocketMgr::send_mult(std::string_view name, Batch batch, Callback<> mult_complete_callback,
                              Callback<> mult_failure_callback) {
  if (auto open = checkOpen(name); !open) {
    for (const OutgoingRequest& request : batch) failLater(request.reply);
    failLater(mult_failure_callback);
    return open;
  }
  // The mark lets takeCompletedBatch() tell these replies from those to single requests on the
  // same connection.
  for (OutgoingRequest& request : batch) request.reply.in_batch = true;
  connection(name).waiting_batches.push_back(
      {std::move(batch), std::move(mult_complete_callback), std::move(mult_failure_callback)});
  startWaitingBatches(name);
  return {};
}

// Until one is pending; a batch without requests completes at once.
void SocketMgr::startWaitingBatches(std::string_view name) {
  Connection& link = connection(name);
  // The condition is tested anew after each empty batch, since its completion may itself have
  // called send_mult() and made another batch pending.
  while (!link.batch && !link.waiting_batches.empty()) {
    QueuedBatch next = std::move(link.waiting_batches.front());
    link.waiting_batches.pop_front();
    if (next.requests.empty()) {
      next.on_complete();
      continue;
    }
    // The count is set before the first request goes out, so that it already stands for the whole
    // batch when replies come in.
    link.batch = PendingBatch{next.requests.size(), std::move(next.on_complete), std::move(next.on_failure)};
    for (OutgoingRequest& request : next.requests) static_cast<void>(send(std::move(request)));
  }
}

// Never inside the call that failed: a failure path may well try again.
void SocketMgr::failLater(const AwaitedReply& reply) {
  // The callback is copied into the task, because the reply belongs to the caller and may be gone
  // by the next frame.
  if (reply.on_failure) scheduler().nextFrame(*this, [on_failure = reply.on_failure] { on_failure(NO_REPLY); });
}

void SocketMgr::failLater(const Callback<>& on_failure) {
  if (on_failure) scheduler().nextFrame(*this, [on_failure] { on_failure(); });
}

// The requests first, then their batches, in the order they were sent.
void SocketMgr::abandonRequests(std::string_view name) {
  Connection& link = connection(name);
  const std::optional<PendingBatch> pending = std::exchange(link.batch, std::nullopt);
  const std::deque<QueuedBatch> waiting = std::exchange(link.waiting_batches, {});
  // Held bytes can be dropped here: an OutgoingRequest among them is already with the router, and
  // fails in the loop below.
  link.held.reset();
  for (const AwaitedReply& reply : router_.takeAllAwaited(name)) {
    // Matches the indicator that send() showed for the request. The waiting batches further down
    // never reached send(), so there is nothing to hide for them.
    if (!reply.no_loading) hideBusy(name);
    failLater(reply);
  }
  if (pending) failLater(pending->on_failure);
  for (const QueuedBatch& batch : waiting) {
    for (const OutgoingRequest& request : batch.requests) failLater(request.reply);
    failLater(batch.on_failure);
  }
}

void SocketMgr::onData(std::string_view name, const std::string& bytes) {
  if (name == PVP_PING_NAME) return ping_handler_(bytes);
  const auto message = Envelope::decode(bytes);
  if (!message) return logWarn("[SocketMgr] Dropped {} bytes from {} that do not decode", bytes.size(), name);
  // The entry leaves the router before any handler runs, so a handler that sends the same request
  // again awaits a new reply and does not meet the old entry.
  const auto awaited = router_.takeAwaited(name, *message);
  // The finished batch is forgotten first, so that a batch sent by a handler or by the completion waits behind those
  // that already wait.
  const auto complete_batch = takeCompletedBatch(name, awaited);
  dispatch(name, *message, awaited);
  if (complete_batch) {
    (*complete_batch)();
    startWaitingBatches(name);
  }
}

// The completion, when the reply is the last that the pending batch waits for.
std::optional<Callback<>> SocketMgr::takeCompletedBatch(std::string_view name,
                                                        const std::optional<AwaitedReply>& answered) {
  auto& batch = connection(name).batch;
  // The countdown stands last, so that only replies to batch requests reach it. With three
  // requests, the first two replies leave 2 and 1 and return nothing; the third reaches 0 and
  // hands over the completion.
  if (!batch || !answered || !answered->in_batch || --batch->unanswered > 0) return std::nullopt;
  return std::exchange(batch, std::nullopt)->on_complete;
}

void SocketMgr::dispatch(std::string_view name, const Envelope& message, const std::optional<AwaitedReply>& awaited) {
  // A copy, because the handler may unregister itself or remove the connection while it runs.
  const DataRecord record = connection(name).data[message.id()];
  const auto listeners = router_.listenersOf(message);

  const bool heard_aloud =
      (record.handler && !record.no_loading) || std::ranges::any_of(listeners, std::not_fn(&ReplyListener::no_loading));
  // For an awaited reply the request's own flag decides, whoever else listens; a message that
  // nobody asked for hides the indicator only if some handler or listener is not marked
  // no_loading.
  if (awaited ? !awaited->no_loading : heard_aloud) hideBusy(name);

  record.handler(message);
  const int result = message.result();
  // Listeners hear successes only, and before the requester does. For any other result the most
  // specific callback wins: on_refusal gets the whole message, on_failure just the code, and the
  // general error display steps in when neither is given. A failure that is neither awaited nor
  // listened for passes without display.
  if (result == 0) {
    for (const ReplyListener& listener : listeners) listener.on_message(message);
    if (awaited) awaited->on_reply(message);
  } else if (awaited && awaited->on_refusal) {
    awaited->on_refusal(message);
  } else if (awaited && awaited->on_failure) {
    awaited->on_failure(result);
  } else if (awaited || !listeners.empty()) {
    showErrorInfo(result);
  }
}

void SocketMgr::onLinkEvent(std::string_view name, Callback<> EventRecord::*handler) {
  // A copy, so that the handler may replace or unregister the handlers while one of them runs.
  const auto events = connection(name).events;
  if (!events) return;
  if (!events->no_loading) hideBusy(name);
  ((*events).*handler)();
}

void SocketMgr::onNoHeartbeat(std::string_view name) {
  const auto events = connection(name).events;
  if (!events) return;
  if (!events->no_loading) hideBusy(name, SOCKET_MSG_ID);
  if (!events->auto_reconnect) return;
  if (name == GAME_NAME) return game_fell_silent();
  // What silenced the fight has most likely taken the game connection too.
  if (SocketTCP* game = getSocket(GAME_NAME); game && name == PVP_NAME) {
    // The lowest double makes the silence longer than any time-out, so the game connection's next
    // check counts it as lost, unless bytes arrive first and renew the time.
    game->setLastCommunicate(std::numeric_limits<double>::lowest());
  }
  reconnect(name);
}

void SocketMgr::reconnect(std::string_view name) {
  EventRecord& events = connection(name).events.value();
  // Replaces the registered connected handler. The auto_reconnect handler is looked up when the
  // link is up, so one registered during the dial is the one that runs.
  events.connected = {*this, [this, name = std::string(name)] {
                        if (const auto now = connection(name).events) now->auto_reconnect();
                      }};
  // A failed dial comes back through onNoHeartbeat(), which dials again, until a dial succeeds or
  // the handlers are unregistered.
  events.connect_failure = {*this, [this, name = std::string(name)] { onNoHeartbeat(name); }};
  connect(name);
}

void SocketMgr::onHungUp(std::string_view name) {
  // A fight link that the server hangs up is not dialled again at once: only once it has been as silent as a lost
  // one, and it is then reconnected as after a silence, so that a match still on goes on.
  if (name == PVP_NAME) {
    const std::weak_ptr<SocketTCP> hung_up = connection(name).socket;
    // Only the rest of the time-out is waited: with a time-out of 30 seconds, say, and 4 already
    // silent, 26 remain. Past the time-out the wait is 0.
    const double wait = std::max(silenceTimeOut(name) - hung_up.lock()->silence(), 0.0);
    scheduler().after(*this, wait, [this, hung_up, name = std::string(name)] {
      const auto socket = hung_up.lock();
      // During the wait the socket may have been removed, replaced or connected again; in each
      // case there is nothing left to recover.
      if (socket && getSocket(name) == socket.get() && !socket->isConnected()) onNoHeartbeat(name);
    });
    return;
  }
  if (name != GAME_NAME) return;
  floatMsg(tr("SERVER_CLOSED"));
  game_hung_up();
}

void SocketMgr::reconnectGameServer(const Owner& owner, std::function<void()> connected, std::function<void()> failed) {
  // Handlers for close, closed and auto_reconnect are left out and so stay as they were, while
  // no_loading becomes false.
  registerSocketEventHandler(GAME_NAME, owner,
                             {.connected = std::move(connected), .connect_failure = std::move(failed)});
  connect(GAME_NAME);
}

void SocketMgr::netAllCheck() {
  scheduler().after(*this, ALL_CHECK_DELAY, [this] { checkAllSilence(); });
}

void SocketMgr::checkAllSilence() {
  // Without the game connection the recovery sees to the others.
  SocketTCP* game = getSocket(GAME_NAME);
  // The check itself closes a silent game connection and sets off its events, so the others are
  // left alone in that case too.
  if (game && (!game->isConnected() || game->checkLastCommunicate())) return;
  for (const auto& [name, entry] : connections_) {
    // Handlers that run from this check may add records or empty them, but none is erased, which
    // keeps the iteration valid.
    if (name != GAME_NAME && isConnectSocket(name)) entry.socket->checkLastCommunicate();
  }
}

SocketMgr& socketMgr() { return service<SocketMgr>(); }

}  // namespace tarvo
