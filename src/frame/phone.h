// What the game asks of the phone. On a desktop each does nothing, unless it says otherwise.
#pragma once

#include <string>
#include <string_view>

#include "platform/phone_bridge.h"

namespace tarvo::utils {

// "x.x.x" on a desktop, and when the phone does not answer.
std::string getVersionName();
bool isIPhoneX();

// Keeps the screen awake, and lets it sleep again.
void screenOn();
void screenOff();

// Addresses that servers and editions send are opened only as https pages; the app opener also takes the stores' own
// schemes. Anything else is left out with a warning.
bool isWebPage(std::string_view address);
bool isStoreOrWebPage(std::string_view address);
// Opens the link in its app, else the fallback in the browser.
void openApp(const std::string& link, const std::string& fallback);
void showSystemTips(const std::string& text);

// On a desktop these two answer "SUCCESS" at once.
void shareLink(const BridgeCallback& callback);
void invateFriends(const BridgeCallback& callback);

// Answers "true" when the game may exit: at once, unless the store channel asks the player first.
void sdkDestroy(const BridgeCallback& callback);
void exitAppliction();
// iOS can only exit; a desktop starts over inside its process.
void restartApplication();

// All who schedule notifications share one space of ids.
void addLocalNotification(int id, const std::string& title, const std::string& content, int delay_seconds);
void removeLocalNotification(int id);

}  // namespace tarvo::utils
