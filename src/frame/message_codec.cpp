/*
 * Turns JSON into protobuf bytes and back for message types that are known only by name at run
 * time. The constructor loads the descriptor files into one catalogue; encode and decode then make
 * an empty message of the named type, fill it from one form and write it out in the other.
 * sendServerTest runs a JSON template along the same path, wraps the bytes in an envelope, and
 * gives the decoded reply to its callback as text.
 */
#include "frame/message_codec.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/descriptor_database.h>
#include <google/protobuf/dynamic_message.h>

#include "base/json.h"
#include "base/log.h"
#include "base/resources.h"
#include "base/runtime.h"
#include "frame/socket_mgr.h"
#include "wire/message_json.h"

namespace tarvo {
namespace {

constexpr std::array DESCRIPTOR_FILES{"pb/OnlineReward_Server.pb",
                                      "pb/ActivityPacketBox_Server.pb",
                                      "pb/ActivityPacketDraw_Server.pb",
                                      "pb/ActivityPacketInfo_Server.pb",
                                      "pb/TarvoProto.DB.pb",
                                      "pb/TarvoProto_CS.pb"};
constexpr const char* BODY_TYPE = "TarvoProto.CSMsgBody";

}  // namespace

struct MessageCodec::Catalogue {
  void add(std::string_view name) {
    const auto bytes = resources().read(name);
    google::protobuf::FileDescriptorSet files;
    if (!bytes || !files.ParseFromString(*bytes)) return logWarn("The descriptor file {} is missing or corrupt", name);
    // The database keeps its own copy, since the parsed set ends with this call.
    for (const auto& file : files.file()) database.Add(file);
  }

  Result<std::unique_ptr<Message>> make(const std::string& type_name) {
    // The pool builds a type from the database when it is first looked up, so a file whose imports
    // were not loaded shows up here as an unknown message, not while loading.
    const auto* type = pool.FindMessageTypeByName(type_name);
    if (!type) return Failure{"there is no message " + type_name};
    // The prototype stays with the factory, while the caller owns the new message, which must not
    // outlive the catalogue.
    return std::unique_ptr<Message>(factory.GetPrototype(type)->New());
  }

  // The order matters: the pool points to the database and the factory to the pool, so each is
  // declared after what it uses and is destroyed before it.
  google::protobuf::SimpleDescriptorDatabase database;
  google::protobuf::DescriptorPool pool{&database};
  google::protobuf::DynamicMessageFactory factory{&pool};
};

MessageCodec::MessageCodec() : catalogue_(std::make_unique<Catalogue>()) {
  for (const char* name : DESCRIPTOR_FILES) catalogue_->add(name);
}

MessageCodec::~MessageCodec() = default;

Result<std::string> MessageCodec::encode(const std::string& type_name, const Json& fields) const {
  const auto message = catalogue_->make(type_name);
  if (!message) return Failure{message.error()};
  if (const auto filled = messageFromJson(fields, **message); !filled) return Failure{filled.error()};
  return (*message)->SerializeAsString();
}

Result<Json> MessageCodec::decode(const std::string& type_name, std::string_view bytes) const {
  const auto message = catalogue_->make(type_name);
  if (!message) return Failure{message.error()};
  if (!(*message)->ParseFromString(std::string(bytes))) return Failure{"the bytes are no " + type_name};
  return messageToJson(**message);
}

const MessageCodec& messageCodec() { return service<MessageCodec>(); }

Result<> sendServerTest(Callback<const std::string&> on_reply) {
  const auto test = parseJson(resources().read("pb/server_test").value_or(""));
  if (!test) return Failure{"pb/server_test: " + test.error()};
  // The template names the message without its ending: a msg_id of "LOGIN" is looked up as
  // "LOGIN_REQ".
  const auto id = msgIdByName(jsonMember<std::string>(*test, "msg_id").value_or("") + "_REQ");
  if (!id) return Failure{"pb/server_test names no message id"};
  const auto body = messageCodec().encode(BODY_TYPE, jsonMember<Json>(*test, "body").value_or(Json()));
  if (!body) return Failure{body.error()};
  auto envelope = Envelope::wrap(*id, *body);
  if (!envelope) return Failure{"the descriptor files do not fit this build"};

  const std::string server = jsonMember<std::string>(*test, "server_name").value_or("");
  const auto show = [id = replyIdOf(*id), server, on_reply](const Envelope& reply) {
    // Unregistering comes first, so one test shows one reply and leaves no handler behind for the
    // next.
    socketMgr().unregisterDataEventHandler(id, server);
    const auto fields = messageCodec().decode(BODY_TYPE, reply.encodeBody());
    // A strict dump throws on text that is not UTF-8; replacing the bad bytes still shows the rest
    // of the reply.
    on_reply(fields ? fields->dump(2, ' ', false, Json::error_handler_t::replace) : fields.error());
  };
  return socketMgr().send(server, socketMgr().createMsg(std::move(*envelope)), replyIdOf(*id), {socketMgr(), show});
}

}  // namespace tarvo
