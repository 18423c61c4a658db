/*
 * Runs a TCP connection without blocking, driven by its caller's calls. The constructor only
 * starts the name look-up; repeated `poll` calls pick up its result, run the connect and turn
 * CONNECTING into OPEN or CLOSED. Once open, `write` queues bytes that `flush` hands to the
 * socket, while `read` drains what has arrived and notices the end.
 */
#include "platform/tcp_stream.h"

#include <algorithm>
#include <array>
#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <future>
#include <thread>
#include <vector>

namespace tarvo {
namespace {

using asio::ip::tcp;
using Endpoints = std::vector<tcp::endpoint>;

// A peer that floods us, or one that has stopped reading, must not cost a frame or the memory.
constexpr std::size_t MAX_READ = 1 << 20;
constexpr std::size_t MAX_UNSENT = 32 << 20;

Endpoints lookUp(const std::string& host, int port) {
  asio::io_context context;
  asio::error_code error;
  const auto found = tcp::resolver(context).resolve(host, std::to_string(port), error);
  Endpoints endpoints(found.begin(), found.end());
  // Stable, so each family keeps the resolver's order. A failed look-up leaves the list empty,
  // which fails the connect and so ends in CLOSED.
  std::ranges::stable_partition(endpoints, [](const tcp::endpoint& endpoint) { return endpoint.address().is_v6(); });
  return endpoints;
}

// A look-up cannot be cancelled, so it gets a thread that nobody waits for.
std::future<Endpoints> resolve(std::string host, int port) {
  std::promise<Endpoints> promise;
  auto endpoints = promise.get_future();
  asio::error_code not_an_address;
  const auto address = asio::ip::make_address(host, not_an_address);
  if (not_an_address) {
    // The thread owns its copies and the promise and touches nothing of the stream, which may be
    // gone before the answer comes.
    std::thread([host, port, promise = std::move(promise)]() mutable {
      promise.set_value(lookUp(host, port));
    }).detach();
  } else {
    promise.set_value({tcp::endpoint(address, static_cast<unsigned short>(port))});
  }
  return endpoints;
}

}  // namespace

struct TcpStream::Impl {
  void connectOnceResolved() {
    // `get` below empties the future, so `valid` is false from then on and the connect starts only
    // once.
    if (!resolving.valid() || resolving.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    asio::async_connect(socket, resolving.get(), [this](asio::error_code error, const tcp::endpoint&) {
      if (!error) socket.non_blocking(true, error);
      if (!error) socket.set_option(tcp::no_delay(true), error);
      state = error ? State::CLOSED : State::OPEN;
    });
  }

  void flush() {
    asio::error_code error;
    while (!unsent.empty() && !error) unsent.erase(0, socket.write_some(asio::buffer(unsent), error));
    // A failed write leaves the stream open: the read finds it closed, after the peer's last words.
    if (error && error != asio::error::would_block) unsent.clear();
    if (unsent.size() > MAX_UNSENT) state = State::CLOSED;
  }

  asio::io_context context;
  tcp::socket socket{context};
  std::future<Endpoints> resolving;
  std::string unsent;
  State state = State::CONNECTING;
};

TcpStream::TcpStream(std::string host, int port) : impl_(std::make_unique<Impl>()) {
  impl_->resolving = resolve(std::move(host), port);
}

TcpStream::~TcpStream() = default;

TcpStream::State TcpStream::poll() {
  if (impl_->state == State::CONNECTING) {
    impl_->connectOnceResolved();
    // A context that ran out of work counts as stopped, and runs no handler until it is restarted.
    impl_->context.restart();
    impl_->context.poll();
  }
  if (impl_->state == State::OPEN) impl_->flush();
  return impl_->state;
}

bool TcpStream::write(std::string_view bytes) {
  // Bytes written while still CONNECTING are refused, not queued.
  if (impl_->state != State::OPEN) return false;
  impl_->unsent += bytes;
  return poll() == State::OPEN;
}

std::string TcpStream::read() {
  std::string bytes;
  std::array<char, 16384> chunk;
  asio::error_code error;
  // The limit is tested before each chunk, so the result may exceed it by almost one chunk.
  while (impl_->state == State::OPEN && !error && bytes.size() < MAX_READ) {
    bytes.append(chunk.data(), impl_->socket.read_some(asio::buffer(chunk), error));
  }
  if (error && error != asio::error::would_block) impl_->state = State::CLOSED;
  return bytes;
}

}  // namespace tarvo
