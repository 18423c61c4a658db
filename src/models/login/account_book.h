// The accounts that this device remembers. They are listed in account_data.json; their passwords and the guest key lie
// in the credential store, and their sessions nowhere.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/channel_config.h"

namespace tarvo {

class SettingsFile;

struct Account {
  bool hasOwnChannel() const { return channel_id == DEFAULT_CHANNEL_ID; }

  std::int64_t account_id = 0;
  std::string username{};  // may be empty for a channel's account
  std::optional<std::string> password{};
  std::optional<std::string> session{};  // of its last login in this run
  bool is_tour = false;                  // a guest
  bool is_adult = true;
  std::string channel_id{DEFAULT_CHANNEL_ID};
};

class AccountBook {
 public:
  AccountBook();
  ~AccountBook();

  // The latest login first.
  const std::vector<Account>& accounts() const { return accounts_; }
  // The first with that id, or with that name unless it is empty.
  const Account* find(std::int64_t account_id, std::string_view username) const;
  const Account* loggedIn() const;
  // Empty when it is lost.
  std::string passwordOf(const Account& account) const;

  // Each of these writes the file.
  void putFirst(Account account);
  bool moveToFront(std::int64_t account_id);
  void removeNamed(const std::string& username);
  void removeFirstGuest();

  std::optional<std::string> tourKey() const;
  void setTourKey(std::string key);

 private:
  void unserialize();
  void serialize();

  std::unique_ptr<SettingsFile> file_;
  std::vector<Account> accounts_;
  std::optional<std::string> tour_key_;  // holds for this run even if the store refused it
};

}  // namespace tarvo
