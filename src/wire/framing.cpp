/*
 * Puts a four-byte length, highest byte first, before each message, and cuts a stream of such
 * frames back into messages. Bytes go in through append() in pieces of any size, and next() is
 * called until it gives nothing. consumed_ marks how much of buffer_ has been handed out.
 */
#include "wire/framing.h"

namespace tarvo {
namespace {

constexpr std::size_t PREFIX_SIZE = 4;

}  // namespace

std::string frameMessage(std::string_view message) {
  std::string frame;
  frame.reserve(PREFIX_SIZE + message.size());
  // A message of 300 bytes gets the prefix 0, 0, 1, 44.
  for (int shift = 24; shift >= 0; shift -= 8) frame += static_cast<char>(message.size() >> shift);
  return frame.append(message);
}

void FrameReader::append(std::string_view bytes) {
  if (pending() == 0) {
    buffer_ = std::string(bytes);  // letting go of the room that a large message took
  } else {
    // Read frames are dropped here and not in next(), so taking many small messages does not shift
    // the buffer each time.
    buffer_.erase(0, consumed_);
    buffer_ += bytes;
  }
  consumed_ = 0;
}

std::optional<std::size_t> FrameReader::nextSize() const {
  if (buffer_.size() - consumed_ < PREFIX_SIZE) return std::nullopt;
  std::size_t size = 0;
  // Without the cast, a byte above 127 could be negative as a char and spoil the higher bits.
  for (std::size_t i = 0; i < PREFIX_SIZE; ++i) size = size << 8 | static_cast<unsigned char>(buffer_[consumed_ + i]);
  return size;
}

std::optional<std::string> FrameReader::next() {
  const auto size = nextSize();
  if (!size || broken() || buffer_.size() - consumed_ < PREFIX_SIZE + *size) return std::nullopt;
  const std::size_t start = consumed_ + PREFIX_SIZE;
  consumed_ = start + *size;
  return buffer_.substr(start, *size);
}

}  // namespace tarvo
