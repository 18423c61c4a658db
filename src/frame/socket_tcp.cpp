/*
 * Runs one TCP link in phases driven by scheduler timers that all hang on link_. connect() starts
 * the dial, onConnected() swaps its timers for those that read and send heartbeats, and close()
 * drops them with the stream. Bytes are cut into messages by the reader, except on the ping
 * connection, and passed on as events.
 */
#include "frame/socket_tcp.h"

#include "base/log.h"
#include "base/scheduler.h"
#include "frame/prompts.h"

namespace tarvo {
namespace {

constexpr double RECEIVE_INTERVAL = 0.03;
constexpr double CONNECT_INTERVAL = 0.5;
constexpr double CONNECT_TIME_OUT = 5;
constexpr double HEARTBEAT_INTERVAL = 10;
// A link that is found closed after this much silence was lost on the way, not ended by the server.
constexpr double STALE_AFTER = 20;
constexpr std::size_t LARGE_MESSAGE = 10240;

}  // namespace

SocketTCP::SocketTCP(std::string name, Endpoint endpoint)
    : name_(std::move(name)), endpoint_(std::move(endpoint)), last_communicate_(scheduler().now()) {}

double SocketTCP::silence() const { return scheduler().now() - last_communicate_; }

void SocketTCP::connect() {
  if (stream_) return logInfo("{} is already connect.", name_);
  if (endpoint_.host.empty() || endpoint_.port == 0) logWarn("{}: Host and port are necessary!", name_);
  connected_ = false;
  wait_connect_ = 0;
  reader_ = {};
  scheduler().everyFrame(link_, [this](double) {
    if (stream_->poll() == TcpStream::State::OPEN) onConnected();
  });
  scheduler().every(link_, CONNECT_INTERVAL, [this] { checkConnect(); });
  // Creates the stream at once; the timer set above polls it every frame and needs it to exist.
  checkConnect();
}

void SocketTCP::checkConnect() {
  if (!stream_ || stream_->poll() == TcpStream::State::CLOSED) {
    stream_ = std::make_unique<TcpStream>(endpoint_.host, endpoint_.port);
    stream_->poll();
  }
  // The first check counts as half a second too, so the sum reaches 5 at the tenth, about 4.5
  // seconds after connect().
  wait_connect_ += CONNECT_INTERVAL;
  if (wait_connect_ < CONNECT_TIME_OUT) return;
  logWarn("{} cannot reach {}:{}", name_, endpoint_.host, endpoint_.port);
  close();
  net_eventpool().fireEvent(NET_EVENT_CONNECT_FAILURE, this);
}

void SocketTCP::onConnected() {
  connected_ = true;
  last_communicate_ = scheduler().now();
  // The dial timers have to go, or the next frame would find the stream open and report the
  // connection again.
  link_.dropCallbacks();
  scheduler().every(link_, RECEIVE_INTERVAL, [this] { receive(); });
  scheduler().every(link_, HEARTBEAT_INTERVAL, [this] { beat(); });
  net_eventpool().fireEvent(NET_EVENT_CONNECTED, this);
}

bool SocketTCP::send(std::string_view message) {
  // Between close() and disconnect() the flag is still set while the stream is gone, hence both
  // tests.
  if (!connected_ || !stream_) {
    logWarn("{} is not connected.", name_);
    return false;
  }
  if (message.size() > LARGE_MESSAGE) floatMsg(fmt::format("send package size:{}", message.size()));
  const bool written = stream_->write(isRaw() ? std::string(message) : frameMessage(message));
  logDebug("TCP send ret {}", written ? std::to_string(message.size()) : "nil");
  return written;
}

void SocketTCP::receive() {
  // A handler may close this link, and even open the next.
  const OwnerRef link = link_;
  const std::string bytes = stream_->read();
  if (!bytes.empty()) last_communicate_ = scheduler().now();
  if (!isRaw()) {
    reader_.append(bytes);
  } else if (!bytes.empty()) {
    deliver(bytes);
  }
  while (link.alive()) {
    const auto message = reader_.next();
    if (!message) break;
    deliver(*message);
  }
  if (!link.alive()) return;

  if (reader_.broken()) logWarn("{} sent a message of more than {} bytes", name_, MAX_MESSAGE_SIZE);
  // Tested after the delivery, so that messages which came just before the end are still handed
  // on.
  if (reader_.broken() || stream_->poll() == TcpStream::State::CLOSED) {
    // With 25 seconds of silence the end counts as a lost link, with 3 as a hang-up.
    lose(silence() >= STALE_AFTER ? NET_EVENT_NO_HEARTBEAT : NET_EVENT_HUNG_UP);
  }
}

void SocketTCP::deliver(const std::string& message) {
  // An empty message needs no further handling: receive() has already renewed the time of the last
  // sign of life.
  if (message.empty()) return logDebug("Receive heart beat pkg from server {}", name_);
  net_eventpool().fireEvent(NET_EVENT_DATA, this, message);
}

void SocketTCP::beat() {
  send("");
  checkLastCommunicate();
}

bool SocketTCP::checkLastCommunicate() {
  const bool lost = connected_ && silence() >= silenceTimeOut(name_);
  logDebug("[SocketTCP] checkLastCommunicate {} {} heartbeat", name_, lost ? "NO" : "has");
  if (lost) lose(NET_EVENT_NO_HEARTBEAT);
  return lost;
}

void SocketTCP::lose(const Event<SocketTCP*>& cause) {
  // The link is fully ended before the cause is fired, so that its handlers can dial again at
  // once.
  close();
  disconnect();
  net_eventpool().fireEvent(cause, this);
}

void SocketTCP::close() {
  link_.dropCallbacks();
  stream_.reset();
  net_eventpool().fireEvent(NET_EVENT_CLOSE, this);
}

void SocketTCP::disconnect() {
  connected_ = false;
  net_eventpool().fireEvent(NET_EVENT_CLOSED, this);
}

}  // namespace tarvo
