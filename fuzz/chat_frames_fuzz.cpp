// What the chat server can send to the client: frames on the chat connection, read by the chat, friends, mail and
// broadcast models of a signed-in player.
//
// The client connects to a listener of this program's own, which writes the input to it. With the highest bit of the
// first byte the rest goes out as it is, a raw stream. Otherwise the rest is a list of messages, each a byte that picks
// the kind (the chat server's replies and pushes), two bytes of length and the encoded content, framed in a proper
// envelope, so that most of them reach a model.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdint>

#include "base/resources.h"
#include "base/scheduler.h"
#include "frame/server_config.h"
#include "frame/socket_mgr.h"
#include "fuzz/frames.h"
#include "fuzz/fuzzing.h"
#include "models/broadcast/broadcast_proxy.h"
#include "models/chat/msg_center_proxy.h"
#include "models/chat/msg_friend_proxy.h"
#include "models/mail/msg_system_proxy.h"
#include "proto/body.pb.h"

namespace tarvo {
namespace {

constexpr Uid PLAYER = 1001;
constexpr double FRAME = 1.0 / 60;
constexpr int FRAMES = 12;
// The chat server's replies and pushes, by their message ids.
constexpr std::array<MsgId, 5> KINDS{101, 111, 121, 132, 142};

void run(int frames) {
  for (int frame = 0; frame < frames; ++frame) scheduler().update(FRAME);
}

// The chat server's side: a listener on loopback, and the link that the client made to it.
class ChatServerSide {
 public:
  ChatServerSide() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0};
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::listen(listener_, 4);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    ::fcntl(listener_, F_SETFL, O_NONBLOCK);
  }

  // A client connection made anew for each input.
  bool ensureLink() {
    if (link_ >= 0) ::close(link_);
    link_ = -1;
    socketMgr().closeSocket(CHATSVR_NAME);
    socketMgr().removeSocket(CHATSVR_NAME);
    socketMgr().createSocket(CHATSVR_NAME, {"127.0.0.1", port_});
    socketMgr().connect(CHATSVR_NAME);
    for (int frame = 0; frame < 600 && (link_ < 0 || !socketMgr().isConnectSocket(CHATSVR_NAME)); ++frame) {
      if (link_ < 0) link_ = ::accept(listener_, nullptr, nullptr);
      run(1);
    }
    return link_ >= 0 && socketMgr().isConnectSocket(CHATSVR_NAME);
  }

  void send(const std::string& stream) {
    fuzz::sendAll(link_, stream, [] { run(1); });
  }

 private:
  int listener_ = -1;
  int link_ = -1;
  int port_ = 0;
};

}  // namespace
}  // namespace tarvo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvo;
  static fuzz::Guard guard;
  static ChatServerSide& server = []() -> ChatServerSide& {
    socketMgr().setDefaultUid(PLAYER);
    retrieveMsgCenterProxy();
    retrieveMsgFriendProxy();
    retrieveMsgSystemProxy();
    retrieveBroadcastProxy();
    static ChatServerSide made;
    return made;
  }();
  if (size == 0 || !server.ensureLink()) return 0;
  const std::string_view rest = fuzz::text(data + 1, size - 1);
  server.send(data[0] & 0x80 ? std::string(rest) : fuzz::framedMessages(rest, KINDS, PLAYER));
  run(FRAMES);
  guard.check();
  return 0;
}
