// What a client can send to the stand-in: frames on one of its servers, as a signed-in player.
//
// The first byte picks the server; with its highest bit the rest goes out as it is, a raw stream. Otherwise the rest is
// a list of messages, each a byte that picks the request kind, two bytes of length and the request's encoded content,
// which are framed in a proper envelope, so that most of them reach a handler.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "devserver/dev_server.h"
#include "fuzz/fuzzing.h"
#include "proto/body.pb.h"
#include "wire/envelope.h"
#include "wire/framing.h"
#include "wire/servers.h"

namespace tarvo {
namespace {

constexpr Uid PLAYER = 1001;
constexpr std::array SERVERS{AUTH_NAME, PATCH_NAME, GAME_NAME, CHATSVR_NAME, PVP_NAME};
constexpr int POLLS = 4;

// The ids of the body's request members, which the features add as extensions.
std::vector<MsgId> requestIds() {
  std::vector<const google::protobuf::FieldDescriptor*> members;
  google::protobuf::DescriptorPool::generated_pool()->FindAllExtensions(pb::CSMsgBody::descriptor(), &members);
  std::vector<MsgId> ids;
  for (const auto* member : members) {
    if (member->name().ends_with("Req")) ids.push_back(member->number());
  }
  std::ranges::sort(ids);  // the same input reaches the same request in every run
  return ids;
}

// A CSMsgBody with one member, as protobuf writes a length-delimited field.
std::string bodyWith(MsgId id, std::string_view content) {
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

std::string framedMessages(std::string_view input) {
  static const std::vector<MsgId> ids = requestIds();
  std::string stream;
  while (input.size() >= 3 && !ids.empty()) {
    const MsgId id = ids[static_cast<std::uint8_t>(input[0]) % ids.size()];
    const std::size_t size = std::min<std::size_t>(
        static_cast<std::uint8_t>(input[1]) << 8 | static_cast<std::uint8_t>(input[2]), input.size() - 3);
    if (std::optional<Envelope> message = Envelope::wrap(id, bodyWith(id, input.substr(3, size)))) {
      message->setUid(PLAYER);
      stream += frameMessage(message->encode());
    }
    input.remove_prefix(3 + size);
  }
  return stream;
}

int connectTo(int port) {
  const int link = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
  ::inet_pton(AF_INET, devserver::LOOPBACK, &address.sin_addr);
  if (::connect(link, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(link);
    return -1;
  }
  return link;
}

}  // namespace
}  // namespace tarvo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvo;
  static fuzz::Guard guard;
  static devserver::DevServer& server = []() -> devserver::DevServer& {
    static devserver::DevServer made({.start_time = devserver::DevServer::VIRTUAL_START_TIME});
    made.trustLinksAs(PLAYER);
    return made;
  }();
  if (size == 0) return 0;
  const std::string_view rest = fuzz::text(data + 1, size - 1);
  const int link = connectTo(server.port(SERVERS[data[0] % SERVERS.size()]));
  if (link < 0) return 0;
  const std::string stream = data[0] & 0x80 ? std::string(rest) : framedMessages(rest);
  for (std::size_t sent = 0, tries = 0; sent < stream.size() && tries < 100; ++tries) {
    const ssize_t written = ::send(link, stream.data() + sent, stream.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (written < 0 && errno != EAGAIN) break;
    sent += static_cast<std::size_t>(std::max<ssize_t>(written, 0));
    server.poll(0.1);
  }
  for (int poll = 0; poll < POLLS; ++poll) server.poll(0.1);
  ::close(link);
  server.poll(0);
  return 0;
}
