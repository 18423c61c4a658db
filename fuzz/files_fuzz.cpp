// The player's own files, as a crash, a full disk or a meddling hand may leave them: the account list, the settings,
// the per-player switches and the credentials kept beside them. The first byte picks the file.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>

#include "base/files.h"
#include "base/resources.h"
#include "frame/user_default_proxy.h"
#include "fuzz/fuzzing.h"
#include "models/login/account_book.h"
#include "platform/credential_store.h"
#include "platform/settings_store.h"

namespace tarvo {
namespace {

// The order has to match the cases of the switch in LLVMFuzzerTestOneInput, which go by index.
constexpr std::array FILES{"account_data.json", "settings.json", "user_default.json", "credentials.json"};
const std::array KEYS{std::string("common_version"), std::string("password/1"), std::string("tour_key"),
                      std::string("a")};

// The results are dropped: what counts is that each lookup copes with whatever the file holds. The
// book is constructed after the file has been written.
void readAccounts() {
  const AccountBook book;
  for (const Account& account : book.accounts()) static_cast<void>(book.passwordOf(account));
  static_cast<void>(book.loggedIn());
  static_cast<void>(book.tourKey());
  static_cast<void>(book.find(1, "a"));
}

// Asks for each key as every type, so that a value also meets getters that do not fit it.
void readSettings() {
  const SettingsStore store;
  for (const std::string& key : KEYS) {
    static_cast<void>(store.getBool(key));
    static_cast<void>(store.getInt(key));
    static_cast<void>(store.getDouble(key));
    static_cast<void>(store.getString(key));
  }
}

void readSwitches() {
  const UserDefaultProxy proxy;
  for (const std::string& key : KEYS) {
    static_cast<void>(proxy.getUserData(key, false));
    static_cast<void>(proxy.getUserSwitches(key));
  }
  static_cast<void>(proxy.isSevenDayNew());
}

void readCredentials() {
  for (const std::string& key : KEYS) static_cast<void>(credentialStore().get(key));
}

}  // namespace
}  // namespace tarvo

// The first byte modulo 4 picks the file and the rest becomes its content: a first byte of 6 gives
// 2, user_default.json, read by readSwitches(). An input of one byte makes an empty file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvo;
  static fuzz::Guard guard;
  static const Path folder = [] {
    // The process id keeps fuzzers running side by side out of each other's folder.
    Path made = std::filesystem::temp_directory_path() / fmt::format("tarvo-fuzz-files-{}", ::getpid());
    std::filesystem::create_directories(made);
    resources().setWritablePath(made);
    return made;
  }();
  if (size == 0) return 0;
  const std::size_t chosen = data[0] % FILES.size();
  // Emptied for each input, so that a result never depends on files left by an earlier one.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // Without the file the readers would test nothing, so a failed write stops the run.
  if (!writeFileAtomic(folder / FILES[chosen], fuzz::text(data + 1, size - 1))) std::abort();
  switch (chosen) {
    case 0:
      readAccounts();
      break;
    case 1:
      readSettings();
      break;
    case 2:
      readSwitches();
      break;
    default:
      readCredentials();
      break;
  }
  guard.check();
  return 0;
}
