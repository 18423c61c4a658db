/*
 * Takes the place of the phone bridge in the current Runtime, writes each call down as text and
 * returns answers that the test has set. Both kinds of call turn their arguments into text through
 * describe, which also keeps callbacks for the test to invoke, and then look for a reply through
 * answer. A separate helper writes a channel configuration and puts it in front of the other
 * resources.
 */
#include "tests/support/frame/recording_phone.h"

#include <fmt/ranges.h>

#include "base/resources.h"
#include "base/runtime.h"

namespace tarvo::test {

RecordingPhone& RecordingPhone::install(PlatformKind kind) {
  const auto phone = std::make_shared<RecordingPhone>();
  phone->kind = kind;
  // The Runtime shares ownership of the phone, so the returned reference is good only while it
  // keeps it.
  Runtime::current().provide<PhoneBridge>(phone);
  return *phone;
}

BridgeResult RecordingPhone::callAndroid(const std::string& cls, const std::string& method, const AndroidArgs& args,
                                         const std::string& signature) {
  std::vector<std::string> texts;
  for (const BridgeArg& arg : args) texts.push_back(describe(arg));
  // Only the last part of the class path is recorded: "a/b/Phone" becomes "Phone". Without a
  // slash, rfind gives npos, which plus one is 0, so the whole name is kept.
  calls.push_back(fmt::format("{}.{}({})", cls.substr(cls.rfind('/') + 1), method, fmt::join(texts, ",")));
  last_signature = signature;
  return answer(method, fmt::format("{}({})", method, fmt::join(texts, ",")));
}

BridgeResult RecordingPhone::callOC(const std::string& cls, const std::string& method, const OCArgs& args) {
  std::vector<std::string> texts;
  for (const auto& [name, arg] : args) texts.push_back(name + "=" + describe(arg));
  // Doubled braces print one brace, so a call reads Class.method{name=value}, with names where the
  // Android form has only values.
  calls.push_back(fmt::format("{}.{}{{{}}}", cls, method, fmt::join(texts, ",")));
  return answer(method, fmt::format("{}{{{}}}", method, fmt::join(texts, ",")));
}

// Not const, because callbacks are stored here as a side effect. Each kind has one slot, so a
// later callback replaces an earlier one.
std::string RecordingPhone::describe(const BridgeArg& arg) {
  if (const auto* text = std::get_if<std::string>(&arg)) return *text;
  if (const auto* number = std::get_if<int>(&arg)) return std::to_string(*number);
  if (const auto* flag = std::get_if<bool>(&arg)) return *flag ? "true" : "false";
  if (const auto* number = std::get_if<double>(&arg)) return fmt::format("{}", *number);
  if (const auto* callback = std::get_if<BridgeCallback>(&arg)) last_callback = *callback;
  if (const auto* callback = std::get_if<BridgeRecordCallback>(&arg)) last_record_callback = *callback;
  return "<callback>";
}

// The more exact key wins: for pay with the argument 5, an answer under "pay(5)" is taken before
// one under "pay". The class is not part of either key, and a call with no answer set succeeds.
BridgeResult RecordingPhone::answer(const std::string& method, const std::string& call) const {
  if (answers.contains(call)) return answers.at(call);
  return answers.contains(method) ? answers.at(method) : BridgeResult{.ok = true};
}

void useEdition(std::string_view account_channel_id, std::string_view pay_channel_id) {
  const Path folder = resources().writablePath() / "edition";
  const auto config =
      fmt::format(R"({{"account_channel_id": ["{}"], "pay_channel_id": ["{}"]}})", account_channel_id, pay_channel_id);
  EXPECT_TRUE(writeFileAtomic(folder / "channel_config.json", config));
  resources().addRootInFront(folder);
}

}  // namespace tarvo::test
