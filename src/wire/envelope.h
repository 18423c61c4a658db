// A whole message: the head, and the one member of the body that the head's id names. Only this class sees CSMsgBody;
// it finds a feature's member, and a command's block inside it, by reflection.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "wire/command.h"

namespace TarvoProto {
class CSMsg;
}

namespace tarvo {

using Uid = std::int64_t;

// "CS_MSGID_BAG_REQ" and back.
std::string msgIdName(MsgId id);
std::optional<MsgId> msgIdByName(std::string_view name);

class Envelope {
 public:
  static Envelope request(const CommandInfo& command, const Message& block);
  static Envelope reply(const CommandInfo& command, const Message& block);
  // The reply that refuses a request, known or not.
  static Envelope refusal(const Envelope& request, int result);
  static Envelope push(MsgId id, const Message& content);
  // Wraps a CSMsgBody that is already encoded. Nothing when that does not decode.
  static std::optional<Envelope> wrap(MsgId id, std::string_view encoded_body);
  static std::optional<Envelope> decode(std::string_view bytes);

  std::string encode() const;
  std::string encodeBody() const;

  MsgId id() const;
  Uid uid() const;
  int msgCmd() const;
  void setUid(Uid uid);
  void setMsgCmd(int msg_cmd);

  // The number of the command; nothing for a message without one, or with one that this build does not know.
  std::optional<int> command() const;
  // The command's name, else the id's: all of a message that may be logged.
  std::string name() const;
  // 0 for success, and for a message that has no result.
  int result() const;

  // The body's member and the command's block. Like any field that was not sent, a missing one reads as empty.
  template <typename Content>
  const Content& content() const {
    return as<Content>(findContent());
  }
  template <typename Block>
  const Block& block() const {
    return as<Block>(findBlock());
  }

 private:
  explicit Envelope(MsgId id);
  static Envelope withCommand(MsgId id, int command, const Message* block);

  template <typename Type>
  static const Type& as(const Message* message) {
    const auto* typed = dynamic_cast<const Type*>(message);
    return typed ? *typed : Type::default_instance();
  }

  const Message* findContent() const;
  const Message* findBlock() const;
  Message* makeContent();

  // The deleter is out of line, so that users need not see the class.
  std::unique_ptr<pb::CSMsg, void (*)(pb::CSMsg*)> message_;
};

}  // namespace tarvo
