/*
 * Answers calls to the phone with a fixed failure on the desktop, and builds the type signature
 * that an Android call needs. The helpers in `utils` go through the `phoneBridge()` service, so a
 * subclass provided there changes both the platform they report and where their calls go.
 */
#include "platform/phone_bridge.h"

#include <array>

#include "base/log.h"
#include "base/runtime.h"

namespace tarvo {
namespace {

// `ok` keeps its default of false, so on the desktop a call through `utils` logs a warning.
const BridgeResult NO_PHONE{.value = "there is no phone side"};

// Made from the types alone: a text, an int and a callback, returning BOOLEAN, give
// "(Ljava/lang/String;II)Z".
std::string androidSignature(const AndroidArgs& args, Returns returns) {
  constexpr const char* TEXT = "Ljava/lang/String;";
  // Indexed by a type's place in BridgeArg, so the two must keep one order. A double is declared
  // as a Java float.
  constexpr std::array BY_ARG_TYPE{TEXT, "I", "Z", "I", "I", "F"};  // A callback travels as a handle.
  // In the order of `Returns`.
  constexpr std::array BY_RETURNS{"V", TEXT, "I", "Z"};
  std::string signature = "(";
  for (const BridgeArg& arg : args) signature += BY_ARG_TYPE[arg.index()];
  return signature + ")" + BY_RETURNS[static_cast<int>(returns)];
}

}  // namespace

PlatformKind PhoneBridge::platform() const {
#ifdef _WIN32
  return PLATFORM_WINDOWS;
#else
  return PLATFORM_OTHER;
#endif
}

BridgeResult PhoneBridge::callAndroid(const std::string&, const std::string&, const AndroidArgs&, const std::string&) {
  return NO_PHONE;
}

BridgeResult PhoneBridge::callOC(const std::string&, const std::string&, const OCArgs&) { return NO_PHONE; }

PhoneBridge& phoneBridge() { return service<PhoneBridge>(); }

namespace utils {

PlatformKind getPlatform() { return phoneBridge().platform(); }
bool isAndroid() { return getPlatform() == PLATFORM_ANDROID; }
bool isIOS() { return getPlatform() == PLATFORM_IPHONE || getPlatform() == PLATFORM_IPAD; }

std::string platformName() {
  // Indexed by PlatformKind: iPhone and iPad share "ios", and PLATFORM_OTHER gives "linux".
  constexpr std::array BY_KIND{"android", "ios", "ios", "windows", "linux"};
  return BY_KIND[getPlatform()];
}

BridgeResult callAndroidStaticMethod(const std::string& cls, const std::string& method, const AndroidArgs& args,
                                     Returns returns) {
  BridgeResult result = phoneBridge().callAndroid(cls, method, args, androidSignature(args, returns));
  if (!result) logWarn("callAndroidStaticMethod cls:{} methord:{} ret:{}", cls, method, result.value);
  return result;
}

BridgeResult callOCStaticMethod(const std::string& cls, const std::string& method, const OCArgs& args) {
  BridgeResult result = phoneBridge().callOC(cls, method, args);
  if (!result) logWarn("callOCStaticMethod cls:{} methord:{} ret:{}", cls, method, result.value);
  return result;
}

}  // namespace utils
}  // namespace tarvo
