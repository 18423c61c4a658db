// One named connection to one server. It moves whole messages and reports what befalls it on net_eventpool; it knows
// nothing of envelopes and never reconnects by itself. Only SocketMgr makes one and hears it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/event_pool.h"
#include "frame/server_config.h"
#include "platform/tcp_stream.h"
#include "wire/framing.h"

namespace tarvo {

class SocketTCP;

inline constexpr Event<SocketTCP*> NET_EVENT_CONNECTED{"NET_EVENT_CONNECTED"};
inline constexpr Event<SocketTCP*> NET_EVENT_CONNECT_FAILURE{"NET_EVENT_CONNECT_FAILURE"};
inline constexpr Event<SocketTCP*, std::string> NET_EVENT_DATA{"NET_EVENT_DATA"};
inline constexpr Event<SocketTCP*> NET_EVENT_CLOSE{"NET_EVENT_CLOSE"};
inline constexpr Event<SocketTCP*> NET_EVENT_CLOSED{"NET_EVENT_CLOSED"};
// One of these two follows the CLOSED of a lost connection: it had fallen silent, or the server hung up on it.
inline constexpr Event<SocketTCP*> NET_EVENT_NO_HEARTBEAT{"NET_EVENT_NO_HEARTBEAT"};
inline constexpr Event<SocketTCP*> NET_EVENT_HUNG_UP{"NET_EVENT_HUNG_UP"};

class SocketTCP {
 public:
  SocketTCP(std::string name, Endpoint endpoint);

  const std::string& name() const { return name_; }
  const Endpoint& endpoint() const { return endpoint_; }
  bool isConnected() const { return connected_; }
  bool isConnecting() const { return stream_ && !connected_; }

  // Tries at once and, while refused, every half second; gives up at the tenth check. Even a server on this machine is
  // reported connected no sooner than the next frame, so callers may connect first and listen afterwards.
  void connect();
  bool send(std::string_view message);
  // Ends the link and fires NET_EVENT_CLOSE. disconnect() follows, and fires NET_EVENT_CLOSED.
  void close();
  void disconnect();

  // True when it has found the connection silent for too long, and closed it.
  bool checkLastCommunicate();
  // In the seconds of scheduler().now().
  void setLastCommunicate(double time) { last_communicate_ = time; }
  // Seconds since the last sign of life.
  double silence() const;

 private:
  // The ping connection carries bare bytes, without lengths.
  bool isRaw() const { return name_ == PVP_PING_NAME; }
  void checkConnect();
  void onConnected();
  void receive();
  void deliver(const std::string& message);
  void beat();
  void lose(const Event<SocketTCP*>& cause);

  std::string name_;
  Endpoint endpoint_;
  std::unique_ptr<TcpStream> stream_;
  FrameReader reader_;
  Owner link_;  // owns the timers of the current attempt or link
  bool connected_ = false;
  double last_communicate_;
  double wait_connect_ = 0;
};

}  // namespace tarvo
