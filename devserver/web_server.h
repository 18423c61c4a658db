// The stand-in's HTTP listener on loopback: a request on a connection of its own, answered inside poll(). Nothing
// blocks, and a client has a deadline to send its whole request, so that slow ones keep nobody waiting.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tarvo::devserver {

struct WebRequest {
  std::string path;
  std::map<std::string, std::string> params;   // of the query, and of a form in the body
  std::map<std::string, std::string> headers;  // by name in lower case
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
  WebServer(int port, std::chrono::steady_clock::duration whole_request);
  ~WebServer();

  int port() const;

  // Answers the requests that are waiting.
  void poll(const WebHandler& answer);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarvo::devserver
