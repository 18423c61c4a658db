// The stand-in's HTTP listener on loopback. It has threads of its own, but answers only inside poll().
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tarvo::devserver {

struct WebRequest {
  std::string path;
  std::map<std::string, std::string> params;  // of the query, and of a form in the body
  std::string body;
};

struct WebReply {
  std::string body{};
  int status = 200;
  bool cut = false;  // The connection ends half way through the body.
};

using WebHandler = std::function<WebReply(const WebRequest&)>;

class WebServer {
 public:
  // On a free port when `port` is 0. Throws std::runtime_error when the port is taken.
  explicit WebServer(int port);
  ~WebServer();

  int port() const;

  // Answers the requests that are waiting.
  void poll(const WebHandler& answer);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarvo::devserver
