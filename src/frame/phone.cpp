/*
 * Passes the game's requests to the phone's own code: static methods in Java on Android and in
 * Objective-C on iOS. Each function picks the platform at run time, and a desktop answers by
 * itself, does nothing, or uses the game's own prompts and restart requests. Android takes
 * arguments by position and iOS by name, so a changed parameter must be changed in both branches.
 * Links go through openable before openApp hands them over.
 */
#include "frame/phone.h"

#include <algorithm>
#include <cctype>

#include "base/log.h"
#include "base/resources.h"
#include "config/client_localize.h"
#include "frame/channel_config.h"
#include "frame/prompts.h"
#include "frame/restart.h"

namespace tarvo::utils {
namespace {

constexpr const char* UNKNOWN_VERSION = "x.x.x";
constexpr const char* SHARE_IMAGE = "UI_res0/jpg/share.jpg";
constexpr const char* ANDROID_STORE_PAGE = "market://details?id=game.tarvo";
constexpr const char* IOS_STORE_PAGE = "itms-apps://apps.apple.com/app/tarvo";
constexpr int REPEAT_ONCE = 1;

// A method without arguments that both phones have in their platform class.
BridgeResult callPlatform(const std::string& method, Returns returns = Returns::NOTHING) {
  // Only the Android call is told the return type; on iOS the argument has no effect.
  if (isAndroid()) return callAndroidStaticMethod(PLATFORM_CLS, method, {}, returns);
  if (isIOS()) return callOCStaticMethod(PLATFORM_OC_CLS, method);
  return {};
}

constexpr std::string_view STORE_SCHEMES[] = {"market://", "itms-apps://", "itms-appss://"};

bool startsWithNoCase(std::string_view text, std::string_view start) {
  // The size is tested first because std::equal reads as many characters from the text as the
  // start has. The cast is needed because std::tolower is undefined for a negative char.
  return text.size() >= start.size() && std::equal(start.begin(), start.end(), text.begin(), [](char lower, char any) {
           return std::tolower(static_cast<unsigned char>(any)) == lower;
         });
}

// A link that is not for opening is dropped; an empty one is no link at all.
std::string openable(const std::string& link) {
  if (link.empty() || isStoreOrWebPage(link)) return link;
  logWarn("A link that is neither a web page nor a store's is not opened: {}", link);
  return {};
}

}  // namespace

bool isWebPage(std::string_view address) {
  constexpr std::string_view HTTPS = "https://";
  return startsWithNoCase(address, HTTPS) && address.size() > HTTPS.size() &&
         address.find_first_of(" \t\r\n\\") == std::string_view::npos;
}

bool isStoreOrWebPage(std::string_view address) {
  if (isWebPage(address)) return true;
  return std::ranges::any_of(STORE_SCHEMES, [address](std::string_view scheme) {
    return startsWithNoCase(address, scheme) && address.size() > scheme.size() &&
           address.find_first_of(" \t\r\n") == std::string_view::npos;
  });
}

std::string getVersionName() {
  const BridgeResult version = callPlatform("getVersionName", Returns::TEXT);
  return version ? version.value : UNKNOWN_VERSION;
}

bool isIPhoneX() {
  if (!isIOS()) return false;
  BridgeResult answer = callOCStaticMethod(PLATFORM_OC_CLS, "isIPhoneX");
  // The answer arrives as text, so anything other than "true" counts as no, and so does a failed
  // call.
  return answer && answer.members["result"] == "true";
}

void screenOn() { callPlatform("screenOn"); }
void screenOff() { callPlatform("screenOff"); }

void openApp(const std::string& unchecked_link, const std::string& unchecked_fallback) {
  const std::string link = openable(unchecked_link);
  const std::string fallback = openable(unchecked_fallback);
  // Each link is checked on its own, so a dropped one does not stop the other; the platform then
  // gets an empty string in its place.
  if (link.empty() && fallback.empty()) return;
  if (isAndroid()) {
    callAndroidStaticMethod(PLATFORM_CLS, "openApp", {link, fallback});
  } else if (isIOS()) {
    callOCStaticMethod(PLATFORM_OC_CLS, "openApp", {{"url1", link}, {"url2", fallback}});
  } else {
    logInfo("windows open app not impl");
  }
}

// A desktop has no system tip of its own: the game floats it.
void showSystemTips(const std::string& text) {
  if (isAndroid()) {
    // The branch below leaves iOS out, so only a desktop floats the text.
    callAndroidStaticMethod(PLATFORM_CLS, "showSystemTips", {text}, Returns::INTEGER);
  } else if (!isIOS()) {
    floatMsg(text);
  }
}

void shareLink(const BridgeCallback& callback) {
  // The callback runs before this function returns, so the caller must be ready for the answer by
  // then.
  if (!isAndroid() && !isIOS()) return callback("SUCCESS");
  // A missing image becomes an empty path, and the share still goes ahead.
  const std::string image = resources().find(SHARE_IMAGE).value_or(Path()).string();
  const std::string title = tr("SHARE_TITLE");
  const std::string description = tr("SHARE_DESC");
  if (isAndroid()) {
    callAndroidStaticMethod(SDK_WARP_CLS, "shareLink", {callback, image, title, description, ANDROID_STORE_PAGE});
  } else {
    callOCStaticMethod(
        SDK_WARP_OC_CLS, "shareLink",
        {{"functionId", callback}, {"image", image}, {"title", title}, {"desc", description}, {"url", IOS_STORE_PAGE}});
  }
}

void invateFriends(const BridgeCallback& callback) {
  if (isAndroid()) {
    callAndroidStaticMethod(SDK_WARP_CLS, "inviteFriends", {callback});
  } else if (isIOS()) {
    callOCStaticMethod(SDK_WARP_OC_CLS, "inviteFriends", {{"functionId", callback}});
  } else {
    callback("SUCCESS");
  }
}

void sdkDestroy(const BridgeCallback& callback) {
  if (isAndroid() && getAccountChannel() == ACCOUNT_CHANNEL::VOSKU) {
    callAndroidStaticMethod(VOSKU_SDK_WARP_CLS, "voskuSdkExit", {callback});
  } else {
    // Here the answer comes within the call and nothing is ended yet: that is left to
    // exitAppliction.
    callback("true");
  }
}

void exitAppliction() {
  // A desktop only files the request, so code after this call still runs until the frame is over.
  if (!isAndroid() && !isIOS()) return requestExit();
  callPlatform("exitApplication", Returns::INTEGER);
}

void restartApplication() {
  if (!isAndroid() && !isIOS()) return requestRelaunch();
  callPlatform(isAndroid() ? "restartApplication" : "exitApplication", Returns::INTEGER);
}

void addLocalNotification(int id, const std::string& title, const std::string& content, int delay_seconds) {
  if (isAndroid()) {
    // Delay, id and repeat count are all integers, so swapping two of them would still compile.
    callAndroidStaticMethod(SDK_WARP_CLS, "addLocalNotification", {title, content, delay_seconds, id, REPEAT_ONCE},
                            Returns::BOOLEAN);
  } else if (isIOS()) {
    callOCStaticMethod(
        PLATFORM_OC_CLS, "addLocalNotification",
        {{"repeatTime", REPEAT_ONCE}, {"title", title}, {"content", content}, {"delay", delay_seconds}, {"id", id}});
  }
}

// Takes the id that was given to addLocalNotification; another feature's id would remove that
// feature's notification.
void removeLocalNotification(int id) {
  if (isAndroid()) {
    callAndroidStaticMethod(SDK_WARP_CLS, "removeLocalNotification", {id}, Returns::BOOLEAN);
  } else if (isIOS()) {
    callOCStaticMethod(PLATFORM_OC_CLS, "removeLocalNotification", {{"id", id}});
  }
}

}  // namespace tarvo::utils
