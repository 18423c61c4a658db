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
#include <cstdint>
#include <vector>

#include "devserver/dev_server.h"
#include "fuzz/frames.h"
#include "fuzz/fuzzing.h"
#include "proto/body.pb.h"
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
  static const std::vector<MsgId> requests = requestIds();
  const std::string stream = data[0] & 0x80 ? std::string(rest) : fuzz::framedMessages(rest, requests, PLAYER);
  fuzz::sendAll(link, stream, [] { server.poll(0.1); });
  for (int poll = 0; poll < POLLS; ++poll) server.poll(0.1);
  ::close(link);
  server.poll(0);
  return 0;
}
