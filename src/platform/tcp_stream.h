// One attempt at a TCP connection, and the bytes on it. No call ever blocks, name resolution included.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tarvo {

class TcpStream {
 public:
  enum class State { CONNECTING, OPEN, CLOSED };

  // Starts connecting: to the host's IPv6 addresses first, if it has any.
  TcpStream(std::string host, int port);
  ~TcpStream();

  // Carries the attempt on. A stream that is CLOSED stays so.
  State poll();

  // What the system does not take at once is queued and goes out with later calls. False on a closed stream.
  bool write(std::string_view bytes);

  // What has arrived. The last bytes may come together with the stream's closing.
  std::string read();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarvo
