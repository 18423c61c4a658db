/*
 * Listens on loopback ports and serves the clients that connect, all from one thread of calls that
 * never wait. Links::poll() accepts newcomers, lets each link flush, read and answer, enforces the
 * shared limit on held bytes, and last reports and removes the links that have closed. Closing a
 * link only shuts its socket: the object stays in the list until that last step, so references
 * given to the handlers remain usable until then. Received bytes pass through a frame reader to
 * the message handler, and replies wait in a buffer that every write tries to empty.
 */
#include "devserver/links.h"

#include <array>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <list>
#include <map>
#include <optional>

#include "base/log.h"
#include "wire/framing.h"
#include "wire/servers.h"

namespace tarvo::devserver {
namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr std::size_t MAX_UNSENT = 32 << 20;

class SocketLink final : public Link {
 public:
  // An error in either option closes the socket at once. Such a link is still announced as opened,
  // and the next removal step reports it closed.
  explicit SocketLink(tcp::socket socket) : socket_(std::move(socket)) {
    asio::error_code error;
    socket_.non_blocking(true, error);
    if (!error) socket_.set_option(tcp::no_delay(true), error);
    closeOn(error);
  }

  bool isOpen() const { return socket_.is_open(); }

  void send(std::string_view message) override { write(frameMessage(message)); }

  void close() override {
    asio::error_code ignored;
    socket_.close(ignored);
  }

  void poll(const Links::Handlers& handlers, const LinkLimits& limits) {
    // Retries what earlier polls could not send; without it a backlog would wait for the next
    // message to that client.
    write("");
    std::array<char, 65536> chunk;
    asio::error_code error;
    const std::string_view bytes(chunk.data(), socket_.read_some(asio::buffer(chunk), error));
    closeOn(error);
    const auto now = Clock::now();
    if (!bytes.empty()) last_heard_ = now;
    // Measured after the read, so bytes that arrived in this poll count as a sign of life.
    if (now - last_heard_ > limits.idle) {
      logInfo("[stand-in] A client of {} has been silent too long", server);
      return close();
    }
    // A silent link has still read its bytes and drops them here, so a client that keeps sending
    // is not ended as idle.
    if (silent) return;
    // The ping server's bytes are not framed: they go back as they came and never reach the
    // reader.
    if (server == PVP_PING_NAME) return write(bytes);

    reader_.append(bytes);
    answer(handlers);
    if (reader_.broken()) {
      logWarn("[stand-in] A client of {} sent an oversized message", server);
      close();
    }
    // What is left, unless a message was put off, is the beginning of one.
    if (held_ || reader_.pending() == 0) {
      part_since_.reset();
    } else if (!part_since_) {
      // Set once and not moved by further bytes, so a client cannot stretch the time by sending
      // its message in small pieces.
      part_since_ = now;
    }
    if (uid == 0 && part_since_ && now - *part_since_ > limits.whole) {
      logWarn("[stand-in] A client of {} took too long over a message", server);
      close();
    }
  }

  // Of messages not yet whole, or put off.
  std::size_t heldBytes() const { return reader_.pending() + (held_ ? held_->size() : 0); }
  Clock::duration quietFor(Clock::time_point now) const { return now - last_heard_; }

 private:
  // Writes as much as the socket takes and keeps the rest in order: of 10 bytes with 4 taken, the
  // last 6 wait for the next write. The size is judged after the attempt, so only a client that
  // does not read fast enough is closed for its backlog.
  void write(std::string_view bytes) {
    if (!silent) unsent_ += bytes;
    asio::error_code error;
    while (!unsent_.empty() && !error) unsent_.erase(0, socket_.write_some(asio::buffer(unsent_), error));
    closeOn(error);
    if (unsent_.size() > MAX_UNSENT) close();
  }

  // A message that the handler puts off stays in held_, and the next poll offers it again before
  // taking another from the reader, which keeps the order. The handler may close the link, hence
  // the check on each turn. An empty message is a heartbeat and is answered with an empty frame.
  void answer(const Links::Handlers& handlers) {
    if (!held_) held_ = reader_.next();
    while (held_ && isOpen()) {
      if (!held_->empty() && !handlers.message(*this, *held_)) return;
      if (held_->empty()) send("");
      held_ = reader_.next();
    }
  }

  void closeOn(asio::error_code error) {
    if (error && error != asio::error::would_block) close();
  }

  tcp::socket socket_;
  FrameReader reader_;
  std::optional<std::string> held_;  // the next message, which may have been put off
  std::string unsent_;
  Clock::time_point last_heard_ = Clock::now();
  std::optional<Clock::time_point> part_since_;  // when the message not yet whole began
};

// Binds without listening, so the port is taken but connections are refused until the caller
// listens. Being non-blocking, the acceptor reports an error when nobody is waiting, which is what
// ends the loop in accept().
tcp::acceptor bindLoopback(asio::io_context& context, int port) {
  tcp::acceptor acceptor(context, tcp::v4());
  acceptor.set_option(tcp::acceptor::reuse_address(true));
  acceptor.non_blocking(true);
  asio::error_code error;
  acceptor.bind({asio::ip::address_v4::loopback(), static_cast<unsigned short>(port)}, error);
  if (error) throw std::runtime_error(fmt::format("cannot listen on port {}: {}", port, error.message()));
  return acceptor;
}

}  // namespace

struct Links::Impl {
  void accept(const std::string& server, tcp::acceptor& acceptor) {
    asio::error_code error;
    for (auto socket = acceptor.accept(error); !error; socket = acceptor.accept(error)) {
      // Room is made only when the server is full. The link that makeRoom() closes is still in the
      // list, but no longer counts as open.
      if (std::ranges::count_if(
              links, [&](const SocketLink& link) { return link.server == server && link.isOpen(); }) >= limits.most &&
          !makeRoom(server)) {
        logWarn("[stand-in] {} has {} links already: one more is refused", server, limits.most);
        // The refused socket is closed when the next accept replaces it or the loop ends.
        continue;
      }
      Link& link = links.emplace_back(std::move(socket));
      link.server = server;
      link.port = acceptor.local_endpoint().port();
      handlers.opened(link);
    }
  }

  // A full server ends the link that has said nothing for longest, if it has signed in nobody and been quiet long
  // enough.
  bool makeRoom(const std::string& server) {
    const auto now = Clock::now();
    SocketLink* quietest = nullptr;
    for (SocketLink& link : links) {
      if (link.server != server || !link.isOpen() || link.uid != 0 || link.quietFor(now) < limits.whole) continue;
      // With a limit of 10 s and links quiet for 12, 30 and 8 s, the last is passed over and the
      // one at 30 s is ended.
      if (!quietest || link.quietFor(now) > quietest->quietFor(now)) quietest = &link;
    }
    if (!quietest) return false;
    logWarn("[stand-in] {} is full: a link that has said nothing gives its place to a newcomer", server);
    quietest->close();
    return true;
  }

  // The links that come later are ended first.
  void keepHeldBytes() {
    std::size_t held = 0;
    for (SocketLink& link : links) {
      if (!link.isOpen()) continue;
      // An ended link adds nothing to the sum: with a limit of 64 and links holding 40, 30 and 20,
      // the second is ended and the third still fits.
      if (held + link.heldBytes() <= limits.held) {
        held += link.heldBytes();
      } else {
        logWarn("[stand-in] A client of {} would have the stand-in hold over {} bytes of messages", link.server,
                limits.held);
        link.close();
      }
    }
  }

  Handlers handlers;
  LinkLimits limits;
  // Declared before the acceptors and links that use it, so that it is destroyed after them.
  asio::io_context context;
  std::multimap<std::string, tcp::acceptor> acceptors;
  // A list, because handlers and linksOf() hand out addresses that must survive the arrival and
  // removal of other links.
  std::list<SocketLink> links;
};

Links::Links(Handlers handlers, LinkLimits limits) : impl_(std::make_unique<Impl>()) {
  impl_->handlers = std::move(handlers);
  impl_->limits = limits;
}

Links::~Links() = default;

int Links::listen(std::string_view server, int port) {
  tcp::acceptor& acceptor = impl_->acceptors.emplace(server, bindLoopback(impl_->context, port))->second;
  acceptor.listen();
  return acceptor.local_endpoint().port();
}

int Links::port(std::string_view server) const {
  for (const auto& [name, acceptor] : impl_->acceptors) {
    if (name == server) return acceptor.local_endpoint().port();
  }
  throw std::out_of_range(fmt::format("there is no server {}", server));
}

void Links::setAccepting(std::string_view server, bool accepting) {
  for (auto& [name, acceptor] : impl_->acceptors) {
    if (name != server) continue;
    // Read before closing, since a closed acceptor has no endpoint. Closing is what stops the
    // listening; links already accepted are not touched.
    const int own_port = acceptor.local_endpoint().port();
    acceptor.close();
    acceptor = bindLoopback(impl_->context, own_port);
    if (accepting) acceptor.listen();
  }
}

std::vector<Link*> Links::linksOf(std::string_view server) const {
  std::vector<Link*> found;
  for (SocketLink& link : impl_->links) {
    if (link.server == server && link.isOpen()) found.push_back(&link);
  }
  return found;
}

void Links::poll() {
  for (auto& [server, acceptor] : impl_->acceptors) impl_->accept(server, acceptor);
  for (SocketLink& link : impl_->links) link.poll(impl_->handlers, impl_->limits);
  impl_->keepHeldBytes();
  // The one place where closed() is called, so it runs once for each link whatever ended it, while
  // its fields can still be read.
  impl_->links.remove_if([this](SocketLink& link) {
    if (link.isOpen()) return false;
    impl_->handlers.closed(link);
    return true;
  });
}

}  // namespace tarvo::devserver
