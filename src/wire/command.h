// What the build knows about a feature's commands and pushes. It writes a constant for each into "proto/<feature>.h".
#pragma once

#include <string_view>

namespace google::protobuf {
class Descriptor;
class Message;
}  // namespace google::protobuf

namespace TarvoProto {}

namespace tarvo {

namespace pb = TarvoProto;
using Message = google::protobuf::Message;

// A value of CSMsgHead.MsgID, which is also the number of its member in CSMsgBody.
using MsgId = int;

constexpr MsgId replyIdOf(MsgId request_id) { return request_id + 1; }

struct CommandInfo {
  MsgId replyId() const { return replyIdOf(request_id); }

  MsgId request_id;
  int number;  // of the command, and of its block in the request and in the reply
  std::string_view name;
  const google::protobuf::Descriptor* (*request_type)();  // Naming it makes the linker keep the feature's messages.
};

template <typename RequestBlock, typename ReplyBlock>
struct Command : CommandInfo {};

template <typename Content>
struct Push {
  MsgId id;
};

}  // namespace tarvo
