// The way to the phone: static calls into named classes of its side. This class is the desktop, which has no such side;
// a phone build, or a test, provides a subclass with Runtime::provide<PhoneBridge>().
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "base/lifetime.h"

namespace tarvo {

enum PlatformKind { PLATFORM_ANDROID, PLATFORM_IPHONE, PLATFORM_IPAD, PLATFORM_WINDOWS, PLATFORM_OTHER };

// The phone calls it on the main thread with its result text, which on iOS is the member `param1` of its record.
using BridgeCallback = Callback<const std::string&>;
// For an iOS callback of which the whole record is needed.
using BridgeRecord = std::map<std::string, std::string>;
using BridgeRecordCallback = Callback<BridgeRecord>;
using BridgeArg = std::variant<std::string, int, bool, BridgeCallback, BridgeRecordCallback, double>;
using AndroidArgs = std::vector<BridgeArg>;
using OCArgs = std::map<std::string, BridgeArg>;

struct BridgeResult {
  explicit operator bool() const { return ok; }

  bool ok = false;
  std::string value{};                           // the answer as text, or the error
  std::map<std::string, std::string> members{};  // of an iOS answer that is a record
};

class PhoneBridge {
 public:
  virtual ~PhoneBridge() = default;

  virtual PlatformKind platform() const;
  // A desktop's connection counts as unmetered.
  virtual bool isOnWifi() const { return true; }

  virtual BridgeResult callAndroid(const std::string& cls, const std::string& method, const AndroidArgs& args,
                                   const std::string& signature);
  virtual BridgeResult callOC(const std::string& cls, const std::string& method, const OCArgs& args);
};

PhoneBridge& phoneBridge();

inline constexpr const char* PLATFORM_CLS = "game/tarvo/Platform";
inline constexpr const char* SDK_WARP_CLS = "game/tarvo/SdkWrapper";
inline constexpr const char* PELMORA_SDK_WARP_CLS = "game/tarvo/PelmoraSdkWrapper";
inline constexpr const char* VOSKU_SDK_WARP_CLS = "game/tarvo/VoskuSdkWrapper";
inline constexpr const char* PLATFORM_OC_CLS = "TarvoPlatform";
inline constexpr const char* SDK_WARP_OC_CLS = "TarvoSdkWrapper";

// What an Android method returns; its signature is made from this and the types of the arguments.
enum class Returns { NOTHING, TEXT, INTEGER, BOOLEAN };

namespace utils {

PlatformKind getPlatform();
bool isAndroid();
bool isIOS();
// "android", "ios", "windows" or "linux".
std::string platformName();

// Both log a failure.
BridgeResult callAndroidStaticMethod(const std::string& cls, const std::string& method, const AndroidArgs& args = {},
                                     Returns returns = Returns::NOTHING);
BridgeResult callOCStaticMethod(const std::string& cls, const std::string& method, const OCArgs& args = {});

}  // namespace utils
}  // namespace tarvo
