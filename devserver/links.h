// The stand-in's listening sockets on loopback, and the clients' links to them. Nothing blocks.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "wire/envelope.h"

namespace tarvo::devserver {

class Link {
 public:
  virtual ~Link() = default;

  virtual void send(std::string_view message) = 0;
  virtual void close() = 0;

  std::string server;   // the name of the connection
  int port = 0;         // on which it came in
  Uid uid = 0;          // who has signed in on it
  bool silent = false;  // It swallows all, heartbeats too, like a link that was lost on the way.
  // Wrong passwords in a row: for any account, and for each account with the time of the last.
  int failed_logins = 0;
  struct Failures {
    int count = 0;
    std::int64_t last = 0;
  };
  std::map<std::int64_t, Failures> failed_logins_by_account;
};

// A server takes `most` links at most, and ends one that has sent nothing for `idle` (the clients beat every 10 s). A
// link that has signed in nobody has `whole` to finish a message once it has begun one, and on a full server it gives
// its place to a newcomer after saying nothing for as long. All links together hold at most `held` bytes of messages
// that are not yet whole or not yet answered: the link that would take more is ended.
struct LinkLimits {
  std::ptrdiff_t most = 256;
  std::chrono::steady_clock::duration idle = std::chrono::minutes(5);
  std::chrono::steady_clock::duration whole = std::chrono::seconds(10);
  std::size_t held = 64 << 20;
};

class Links {
 public:
  struct Handlers {
    std::function<void(Link&)> opened;
    // False leaves the message, and all after it, for the next poll.
    std::function<bool(Link&, const std::string&)> message;
    std::function<void(Link&)> closed;
  };

  explicit Links(Handlers handlers, LinkLimits limits = {});
  ~Links();

  // On a free port when `port` is 0. Throws std::runtime_error when the port is taken.
  // A server may listen on several; port() is its first.
  int listen(std::string_view server, int port);
  int port(std::string_view server) const;
  // A server that does not accept keeps its port and refuses connections.
  void setAccepting(std::string_view server, bool accepting);

  // Valid until the next poll().
  std::vector<Link*> linksOf(std::string_view server) const;

  // Accepts, reads and writes, within the limits. Heartbeats, and all bytes of the ping server, are echoed here.
  void poll();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarvo::devserver
