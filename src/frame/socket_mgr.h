// Owns the connections by name, routes what arrives on them, drives the busy indicator and reconnects after silence.
// To talk to a server see frame/request.h; this is for the models that open and close connections.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "base/signal.h"
#include "frame/reply_router.h"
#include "frame/server_config.h"

namespace tarvo {

class SocketTCP;

// What a busy reason awaits while its connection is being made.
inline constexpr std::string_view SOCKET_MSG_ID = "msgid_socket_event";

// A handler that is given replaces the stored one; one that is left out leaves it.
struct SocketHandlers {
  std::function<void()> close{};
  std::function<void()> closed{};
  std::function<void()> connected{};
  std::function<void()> connect_failure{};
  // Having one switches on the reconnection after silence; it runs once that has succeeded.
  std::function<void()> auto_reconnect{};
  bool no_loading = false;
};

// A request that is ready to go.
struct OutgoingRequest {
  std::string msg;
  AwaitedReply reply;
};

using Batch = std::vector<OutgoingRequest>;

class SocketMgr : public Owner {
 public:
  SocketMgr();
  ~SocketMgr();

  // An existing connection keeps its endpoint: close and remove it first, or use replaceSocket().
  void createSocket(std::string_view name, Endpoint endpoint);
  void replaceSocket(std::string_view name, Endpoint endpoint);
  // The handlers hear the outcome in a later frame.
  void connect(std::string_view name);
  void closeSocket(std::string_view name);
  // Forgets a closed connection with its registered handlers. Listeners of frame/request.h stay.
  void removeSocket(std::string_view name);
  void disconnectPvpServer();
  SocketTCP* getSocket(std::string_view name) const;
  bool isConnectSocket(std::string_view name) const;

  void registerSocketEventHandler(std::string_view name, const Owner& owner, SocketHandlers handlers);
  void unregisterSocketEventHandler(std::string_view name);

  // One handler per connection and id gets every message of that id as it is, whatever its result.
  void registerDataEventHandler(MsgId id, std::string_view name, Callback<const Envelope&> handler,
                                bool no_loading = false);
  void unregisterDataEventHandler(MsgId id, std::string_view name);
  // Gets the bytes of the ping connection, which are no envelopes.
  void registerPingHandler(Callback<const std::string&> handler);
  void listen(ReplyListener listener) { router_.listen(std::move(listener)); }

  // The user id in the head of every later message.
  void setDefaultUid(Uid uid) { default_uid_ = uid; }
  std::string createMsg(Envelope envelope, int msg_cmd = 0) const;

  // Sends bytes; a handler is registered for the reply id.
  Result<> send(std::string_view name, std::string_view msg, MsgId reply_id = 0, Callback<const Envelope&> handler = {},
                bool no_loading = false);
  Result<> send(OutgoingRequest request);
  // A connection takes one batch at a time: one sent while another is pending waits its turn. The completion runs after
  // the handler of the last reply, whatever the results; when the connection closes first, the failure runs instead,
  // for the pending batch and for those that wait. Refused, failing at once, when the connection is closed.
  Result<> send_mult(std::string_view name, Batch batch, Callback<> mult_complete_callback,
                     Callback<> mult_failure_callback = {});

  // From now until the release, what is sent on the connection waits, in order and with the busy indicator: as it
  // does from a login until the server accepts it. Closing the connection fails what waits, and ends the hold.
  void holdRequests(std::string_view name);
  void releaseRequests(std::string_view name);

  // Two seconds from now, checks the connections for silence.
  void netAllCheck();

  // The automatic recovery's side. It starts when the game connection falls silent, and gives way to the login scene
  // when the game server hangs up.
  Signal<> game_fell_silent;
  Signal<> game_hung_up;
  void reconnectGameServer(const Owner& owner, std::function<void()> connected, std::function<void()> failed);

 private:
  struct EventRecord {
    Callback<> close, closed, connected, connect_failure, auto_reconnect;
    bool no_loading = false;
  };
  struct DataRecord {
    Callback<const Envelope&> handler;
    bool no_loading = false;
  };
  struct QueuedBatch {
    Batch requests;
    Callback<> on_complete;
    Callback<> on_failure;
  };
  struct PendingBatch {
    std::size_t unanswered = 0;
    Callback<> on_complete;
    Callback<> on_failure;
  };
  // All that is kept under a connection's name; handlers may come before the socket.
  struct Connection {
    std::shared_ptr<SocketTCP> socket;
    std::optional<EventRecord> events;
    std::map<MsgId, DataRecord> data;
    std::optional<PendingBatch> batch;
    std::deque<QueuedBatch> waiting_batches;
    std::optional<std::vector<std::string>> held;
  };

  Connection& connection(std::string_view name);
  Result<> checkOpen(std::string_view name) const;
  void failLater(const AwaitedReply& reply);
  void failLater(const Callback<>& on_failure);
  void abandonRequests(std::string_view name);

  void onData(std::string_view name, const std::string& bytes);
  void startWaitingBatches(std::string_view name);
  std::optional<Callback<>> takeCompletedBatch(std::string_view name, const std::optional<AwaitedReply>& answered);
  void dispatch(std::string_view name, const Envelope& message, const std::optional<AwaitedReply>& awaited);
  void onLinkEvent(std::string_view name, Callback<> EventRecord::*handler);
  void onNoHeartbeat(std::string_view name);
  void onHungUp(std::string_view name);
  void reconnect(std::string_view name);
  void checkAllSilence();

  std::map<std::string, Connection, std::less<>> connections_;
  ReplyRouter router_;
  Callback<const std::string&> ping_handler_;
  Uid default_uid_ = 0;
};

SocketMgr& socketMgr();

}  // namespace tarvo
