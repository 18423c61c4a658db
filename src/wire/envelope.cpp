/*
 * Builds, encodes and reads messages whose content is found at run time from numbers. The head's
 * id is the extension number of a member of CSMsgBody; in that member, the value of "cmd" is also
 * the field number of the command's block inside "reqparam" or "rspparam". withCommand writes
 * along this path and findBlock reads along it, so both depend on the same numbering. A lookup
 * that fails gives null, which the helpers pass on.
 */
#include "wire/envelope.h"

#include <google/protobuf/stubs/logging.h>

#include "proto/envelope.pb.h"

namespace tarvo {
namespace {

using google::protobuf::FieldDescriptor;

// Null for a feature that is not linked into this program.
const FieldDescriptor* memberOf(MsgId id) { return pb::CSMsgBody::GetReflection()->FindKnownExtensionByNumber(id); }

// Takes null content and answers null, so callers can chain lookups and test once at the end.
const FieldDescriptor* fieldOf(const Message* content, const std::string& lowercase_name) {
  return content ? content->GetDescriptor()->FindFieldByLowercaseName(lowercase_name) : nullptr;
}

// A request's content has the first field and a reply's the second, so one lookup serves both
// directions.
const FieldDescriptor* parametersOf(const Message* content) {
  const auto* of_request = fieldOf(content, "reqparam");
  return of_request ? of_request : fieldOf(content, "rspparam");
}

// ParseFromArray clears the message first, and fails on malformed bytes as well as on a missing
// required field.
bool parse(Message& message, std::string_view bytes) {
  const google::protobuf::LogSilencer quiet;  // It would complain of every text that is not UTF-8.
  return message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

std::string msgIdName(MsgId id) {
  return pb::CSMsgHead::MsgID_IsValid(id) ? pb::CSMsgHead::MsgID_Name(id) : std::to_string(id);
}

std::optional<MsgId> msgIdByName(std::string_view name) {
  pb::CSMsgHead::MsgID id;
  return pb::CSMsgHead::MsgID_Parse(std::string(name), &id) ? std::optional<MsgId>(id) : std::nullopt;
}

// An id that the enum lacks is left unset, and id() then reads 0. The uid and msgcmd are set
// explicitly, even though they are zero.
Envelope::Envelope(MsgId id) : message_(new pb::CSMsg, [](pb::CSMsg* message) { delete message; }) {
  if (pb::CSMsgHead::MsgID_IsValid(id)) message_->mutable_head()->set_msgid(static_cast<pb::CSMsgHead::MsgID>(id));
  setUid(0);
  setMsgCmd(0);
}

Envelope Envelope::withCommand(MsgId id, int command, const Message* block) {
  Envelope envelope(id);
  Message* content = envelope.makeContent();
  const auto* cmd = fieldOf(content, "cmd");
  // A command that the enum lacks leaves "cmd" unset and the block unwritten. The body's member
  // has been created by then, so the envelope still carries it, empty.
  if (!cmd || !cmd->enum_type()->FindValueByNumber(command)) return envelope;
  content->GetReflection()->SetEnumValue(content, cmd, command);

  const auto* parameters = parametersOf(content);
  // For command 5, "cmd" becomes 5 and the block goes into field 5 of the parameters. The block
  // must be of that field's own message type, as CopyFrom requires.
  const auto* slot = parameters && block ? parameters->message_type()->FindFieldByNumber(command) : nullptr;
  if (slot) {
    Message* blocks = content->GetReflection()->MutableMessage(content, parameters);
    blocks->GetReflection()->MutableMessage(blocks, slot)->CopyFrom(*block);
  }
  return envelope;
}

Envelope Envelope::request(const CommandInfo& command, const Message& block) {
  return withCommand(command.request_id, command.number, &block);
}

// The reply has the same command number under the next id: a request with id 100 is answered with
// id 101.
Envelope Envelope::reply(const CommandInfo& command, const Message& block) {
  return withCommand(command.replyId(), command.number, &block);
}

// The request may have no command, or an id this build does not know. The first passes -1, which
// sets a command only if the enum has that value; the second leaves no content, so the result is
// not written either.
Envelope Envelope::refusal(const Envelope& request, int result) {
  Envelope envelope = withCommand(replyIdOf(request.id()), request.command().value_or(-1), nullptr);
  Message* content = envelope.makeContent();
  if (const auto* field = fieldOf(content, "result")) content->GetReflection()->SetInt32(content, field, result);
  return envelope;
}

Envelope Envelope::push(MsgId id, const Message& content) {
  Envelope envelope(id);
  envelope.makeContent()->CopyFrom(content);
  return envelope;
}

// Only the body comes from the bytes. The head is the constructor's, with the given id and a uid
// of 0, until setUid is called.
std::optional<Envelope> Envelope::wrap(MsgId id, std::string_view encoded_body) {
  Envelope envelope(id);
  if (!parse(*envelope.message_->mutable_body(), encoded_body)) return std::nullopt;
  return envelope;
}

std::optional<Envelope> Envelope::decode(std::string_view bytes) {
  Envelope envelope(0);
  // Parsing wipes what the constructor put into the head, so has_msgid() tells whether the bytes
  // themselves carried an id.
  if (!parse(*envelope.message_, bytes) || !envelope.message_->head().has_msgid()) return std::nullopt;
  return envelope;
}

std::string Envelope::encode() const { return message_->SerializeAsString(); }
std::string Envelope::encodeBody() const { return message_->body().SerializeAsString(); }

MsgId Envelope::id() const { return message_->head().has_msgid() ? message_->head().msgid() : 0; }
Uid Envelope::uid() const { return message_->head().uid(); }
int Envelope::msgCmd() const { return message_->head().msgcmd(); }
void Envelope::setUid(Uid uid) { message_->mutable_head()->set_uid(uid); }
void Envelope::setMsgCmd(int msg_cmd) { message_->mutable_head()->set_msgcmd(msg_cmd); }

std::optional<int> Envelope::command() const {
  const Message* content = findContent();
  const auto* cmd = fieldOf(content, "cmd");
  // Protobuf keeps an enum number it does not know among the unknown fields, so HasField is false
  // for a command newer than this build.
  if (!cmd || !content->GetReflection()->HasField(*content, cmd)) return std::nullopt;
  return content->GetReflection()->GetEnumValue(*content, cmd);
}

std::string Envelope::name() const {
  const auto number = command();
  // The value lookup needs no null check, because command() gives only numbers that the enum has.
  return number ? fieldOf(findContent(), "cmd")->enum_type()->FindValueByNumber(*number)->name() : msgIdName(id());
}

int Envelope::result() const {
  const Message* content = findContent();
  const auto* field = fieldOf(content, "result");
  return field ? content->GetReflection()->GetInt32(*content, field) : 0;
}

// Null means that the id has no known member. A known member that was not sent gives protobuf's
// default instance instead, so a non-null result does not prove that content arrived.
const Message* Envelope::findContent() const {
  const auto* member = memberOf(id());
  return member ? &pb::CSMsgBody::GetReflection()->GetMessage(message_->body(), member) : nullptr;
}

// The pointer refers into this envelope's message or to a default instance, so it must not be kept
// beyond the envelope.
const Message* Envelope::findBlock() const {
  const Message* content = findContent();
  const auto* parameters = parametersOf(content);
  const auto number = command();
  const auto* slot = parameters && number ? parameters->message_type()->FindFieldByNumber(*number) : nullptr;
  if (!slot) return nullptr;
  const Message& blocks = content->GetReflection()->GetMessage(*content, parameters);
  return &blocks.GetReflection()->GetMessage(blocks, slot);
}

Message* Envelope::makeContent() {
  const auto* member = memberOf(id());
  return member ? pb::CSMsgBody::GetReflection()->MutableMessage(message_->mutable_body(), member) : nullptr;
}

}  // namespace tarvo
