#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/phone_bridge.h"

namespace tarvo::test {

// A phone that writes down its calls: "Platform.openApp(a,b)" on Android, "TarvoPlatform.openApp{url1=a,url2=b}" on
// iOS.
class RecordingPhone final : public PhoneBridge {
 public:
  // Puts one in place of the desktop.
  static RecordingPhone& install(PlatformKind kind);

  PlatformKind platform() const override { return kind; }
  bool isOnWifi() const override { return wifi; }
  BridgeResult callAndroid(const std::string& cls, const std::string& method, const AndroidArgs& args,
                           const std::string& signature) override;
  BridgeResult callOC(const std::string& cls, const std::string& method, const OCArgs& args) override;

  PlatformKind kind = PLATFORM_ANDROID;
  bool wifi = true;
  // By the call without its class ("getAccountProperty(2)"), else by method; any other succeeds with no value.
  std::map<std::string, BridgeResult> answers;

  std::vector<std::string> calls;
  std::string last_signature;
  BridgeCallback last_callback;
  BridgeRecordCallback last_record_callback;

 private:
  std::string describe(const BridgeArg& arg);
  BridgeResult answer(const std::string& method, const std::string& call) const;
};

// Makes this an edition with these channel ids. Call it before anything asks for one.
void useEdition(std::string_view account_channel_id, std::string_view pay_channel_id = "000000000");

}  // namespace tarvo::test
