// HTTP and HTTPS without blocking: transfers go on from frame to frame, and report on the main loop.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/lifetime.h"

namespace tarvo {

struct HttpRequest {
  std::string url;
  std::optional<std::string> post_body{};  // Without one it is a GET.
  std::string content_type = "application/x-www-form-urlencoded";
  std::vector<std::string> headers{};  // further ones, "Name: value"
  std::size_t max_size = 8 << 20;      // of the response's body
};

struct HttpResponse {
  bool ok() const { return error.empty() && status / 100 == 2; }

  int status = 0;
  std::string body;
  std::string error;  // why there is no whole response: no connection, a stall, a body cut short or too large
};

// "a=1&b=x%20y", for a query or the body of a form.
std::string encodeForm(const std::map<std::string, std::string>& fields);

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();

  // `on_done` runs once, in a later frame; `on_progress` gets the bytes received so far. The transfer is abandoned when
  // its owner goes.
  void send(const HttpRequest& request, const Owner& owner, std::function<void(const HttpResponse&)> on_done,
            std::function<void(std::size_t)> on_progress = {});

  // For a virtual clock, which would outrun any transfer: each frame waits for those under way, calling `meanwhile`.
  void finishWithinFrames(std::function<void()> meanwhile);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

HttpClient& httpClient();

}  // namespace tarvo
