// Fuzz input turned into what a peer sends on a link: enveloped and framed messages, and the sending itself.
#pragma once

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "wire/envelope.h"
#include "wire/framing.h"

namespace tarvo::fuzz {

// A CSMsgBody with one member, as protobuf writes a length-delimited field.
inline std::string bodyWith(MsgId id, std::string_view content) {
  std::string body;
  const auto varint = [&body](std::uint64_t value) {
    for (; value >= 0x80; value >>= 7) body += static_cast<char>(value | 0x80);
    body += static_cast<char>(value);
  };
  varint(static_cast<std::uint64_t>(id) << 3 | 2);
  varint(content.size());
  body += content;
  return body;
}

// The input as a list of messages, each a byte that picks one of the kinds, two bytes of length and the content, which
// becomes the body's one member; each goes in an envelope for the player, framed.
inline std::string framedMessages(std::string_view input, std::span<const MsgId> kinds, Uid player) {
  std::string stream;
  while (input.size() >= 3 && !kinds.empty()) {
    const MsgId id = kinds[static_cast<std::uint8_t>(input[0]) % kinds.size()];
    const std::size_t size = std::min<std::size_t>(
        static_cast<std::uint8_t>(input[1]) << 8 | static_cast<std::uint8_t>(input[2]), input.size() - 3);
    if (std::optional<Envelope> message = Envelope::wrap(id, bodyWith(id, input.substr(3, size)))) {
      message->setUid(player);
      stream += frameMessage(message->encode());
    }
    input.remove_prefix(3 + size);
  }
  return stream;
}

// Writes the stream to the link without blocking, letting the other side read between the tries; a link that fails,
// or a hundred tries, ends it.
template <typename Between>
void sendAll(int link, const std::string& stream, const Between& between) {
  for (std::size_t sent = 0, tries = 0; sent < stream.size() && tries < 100; ++tries) {
    const ssize_t written = ::send(link, stream.data() + sent, stream.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (written < 0 && errno != EAGAIN) break;
    sent += static_cast<std::size_t>(std::max<ssize_t>(written, 0));
    between();
  }
}

}  // namespace tarvo::fuzz
