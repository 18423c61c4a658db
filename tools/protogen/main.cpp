// tarvo-protogen DESCRIPTOR_SET FILE.proto OUT.h
//
// Writes the typed commands and pushes of one feature's messages (see wire/command.h), so that the compiler knows which
// request block and which reply block belong to a command.

#include <fmt/format.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using namespace google::protobuf;

// The last digit of a message id.
constexpr int REQUEST = 0;
// Added to a request's number to find its reply: request 120 goes with reply 121.
constexpr int REPLY = 1;
constexpr int PUSH = 2;

std::string replaceDots(std::string text, std::string_view replacement) {
  // The search goes on from where the replacement begins, so the replacement must hold no dot
  // itself, or the loop would not end.
  for (auto dot = text.find('.'); dot != std::string::npos; dot = text.find('.', dot)) {
    text.replace(dot, 1, replacement);
  }
  return text;
}

// The class of a message, as seen from the namespace TarvoProto.
std::string className(const Descriptor& message) {
  // Drops the package, so "TarvoProto.Outer.Inner" becomes "Outer::Inner". Without a dot, find
  // gives npos, and npos + 1 wraps to 0, which keeps the whole name.
  return replaceDots(message.full_name().substr(message.full_name().find('.') + 1), "::");
}

// Looks through the extensions declared at the top level of the file; gives null when none has the
// number.
const FieldDescriptor* findMember(const FileDescriptor& file, int id) {
  for (int i = 0; i < file.extension_count(); ++i) {
    if (file.extension(i)->number() == id) return file.extension(i);
  }
  return nullptr;
}

const FieldDescriptor& requireField(const Descriptor& message, const std::string& lowercase_name) {
  // Compares with the field's name in lower case, so capitals in the .proto do not matter, but the
  // name passed in must be lower case.
  const auto* field = message.FindFieldByLowercaseName(lowercase_name);
  if (!field) throw std::runtime_error(fmt::format("{} needs a field {}", message.full_name(), lowercase_name));
  return *field;
}

// The blocks of a request or a reply; each must be numbered like the command that it belongs to.
const Descriptor& requireBlocks(const FieldDescriptor& member, const std::string& name,
                                const EnumDescriptor& commands) {
  const Descriptor& blocks = *requireField(*member.message_type(), name).message_type();
  for (int i = 0; i < blocks.field_count(); ++i) {
    const FieldDescriptor& block = *blocks.field(i);
    // `blockClass` finds a block by its command's number alone, so a wrongly numbered block would
    // be left out or bound to another command without a word. The reverse is allowed: a command
    // may lack a block.
    if (!commands.FindValueByNumber(block.number()) || !block.message_type() || block.is_repeated()) {
      throw std::runtime_error(block.full_name() + " must be one message, numbered like its command");
    }
  }
  return blocks;
}

std::string blockClass(const Descriptor& blocks, int command) {
  const auto* block = blocks.FindFieldByNumber(command);
  // NoBlock stands in the generated type where a command has no block on that side.
  return block ? className(*block->message_type()) : "NoBlock";
}

std::string describeCommands(const FieldDescriptor& request) {
  // The reply must be declared in the same file as the request, as no other file is searched.
  const auto* reply = findMember(*request.file(), request.number() + REPLY);
  if (!reply) throw std::runtime_error(request.full_name() + " has no reply member with the next number");
  const EnumDescriptor& commands = *requireField(*request.message_type(), "cmd").enum_type();
  const Descriptor& request_blocks = requireBlocks(request, "reqparam", commands);
  const Descriptor& reply_blocks = requireBlocks(*reply, "rspparam", commands);

  std::string text;
  for (int i = 0; i < commands.value_count(); ++i) {
    const EnumValueDescriptor& command = *commands.value(i);
    // Doubled braces print as one, so a request 120 with command 3 named CMD_X gives CMD_X{{120,
    // 3, "CMD_X", &Outer::descriptor}}. The name serves both as the C++ constant and as the text
    // inside it.
    text += fmt::format("inline constexpr tarvo::Command<{0}, {1}> {2}{{{{{3}, {4}, \"{2}\", &{5}::descriptor}}}};\n",
                        blockClass(request_blocks, command.number()), blockClass(reply_blocks, command.number()),
                        command.name(), request.number(), command.number(), className(*request.message_type()));
  }
  return text;
}

std::string describePush(const FieldDescriptor& push, const EnumDescriptor& ids) {
  // The constant is named after the message id, not after the member. The lookup is used without a
  // check because `describeFile` has already refused numbers that are not in `ids`.
  return fmt::format("inline constexpr tarvo::Push<{}> {}{{{}}};\n", className(*push.message_type()),
                     ids.FindValueByNumber(push.number())->name(), push.number());
}

std::string describeFile(const FileDescriptor& file, const EnumDescriptor& ids) {
  std::string text = fmt::format(
      "// Generated from {}.\n#pragma once\n\n#include \"proto/{}.pb.h\"\n#include \"wire/command.h\"\n\n"
      "namespace TarvoProto {{\n\n",
      file.name(), std::filesystem::path(file.name()).replace_extension().string());
  for (int i = 0; i < file.extension_count(); ++i) {
    const FieldDescriptor& member = *file.extension(i);
    if (!ids.FindValueByNumber(member.number())) {
      throw std::runtime_error(member.full_name() + " must be numbered like its message id in envelope.proto");
    }
    // The last digit decides: 120 writes its commands, 122 a push. A reply such as 121 writes
    // nothing of its own, since its request has already fetched it.
    if (member.number() % 10 == REQUEST) text += describeCommands(member);
    if (member.number() % 10 == PUSH) text += describePush(member, ids);
  }
  return text + "\n}  // namespace TarvoProto\n";
}

// An untouched header keeps the build from recompiling what includes it.
void writeIfChanged(const std::string& path, const std::string& text) {
  std::ostringstream old_text;
  // A file that does not exist reads as empty text, so it differs from the new text and is
  // written.
  old_text << std::ifstream(path).rdbuf();
  // The flush comes before the stream is tested, so that a failure to write out the buffer, as on
  // a full disk, is seen here and not lost when the stream closes.
  if (old_text.str() != text && !(std::ofstream(path) << text << std::flush)) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    fmt::print(stderr, "usage: tarvo-protogen DESCRIPTOR_SET FILE.proto OUT.h\n");
    // A wrong call exits with 2, a descriptor that cannot be turned into a header with 1.
    return 2;
  }
  std::ifstream input(argv[1], std::ios::binary);
  FileDescriptorSet files;
  files.ParseFromIstream(&input);
  DescriptorPool pool;
  // The pool refuses a file whose imports it does not know yet, so the set must hold each file
  // after those that it imports.
  for (const FileDescriptorProto& file : files.file()) pool.BuildFile(file);
  const FileDescriptor* envelope = pool.FindFileByName("envelope.proto");
  const FileDescriptor* file = pool.FindFileByName(argv[2]);
  try {
    if (!envelope || !file) throw std::runtime_error("the descriptor set must hold this file and envelope.proto");
    // The message ids are taken from the first enum declared inside CSMsgHead, so another enum put
    // before it there would be taken instead.
    writeIfChanged(argv[3], describeFile(*file, *envelope->FindMessageTypeByName("CSMsgHead")->enum_type(0)));
  } catch (const std::runtime_error& error) {
    fmt::print(stderr, "{}: {}\n", argv[2], error.what());
    return 1;
  }
  return 0;
}
