// Message boundaries on a byte stream: each message follows its length, in four bytes, the highest first. The empty
// message is the heartbeat.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

inline constexpr std::size_t MAX_MESSAGE_SIZE = 8 << 20;

std::string frameMessage(std::string_view message);

// Puts messages together again, however the stream has split or joined them.
class FrameReader {
 public:
  void append(std::string_view bytes);

  // Nothing until a message is whole.
  std::optional<std::string> next();

  // The next message claims to be over MAX_MESSAGE_SIZE: nothing more can be read from this stream.
  bool broken() const { return nextSize().value_or(0) > MAX_MESSAGE_SIZE; }
  // The bytes appended and not yet taken by next().
  std::size_t pending() const { return buffer_.size() - consumed_; }

 private:
  std::optional<std::size_t> nextSize() const;

  std::string buffer_;
  std::size_t consumed_ = 0;
};

}  // namespace tarvo
