/*
 * Keeps the remembered accounts in memory, newest login first, and mirrors them to a settings file
 * and the credential store. The constructor reads the file once and offers any secrets found there
 * to the store; after that, each change of the list edits accounts_ and then rewrites it whole
 * through serialize(). Passwords are stored under a key made from account_id, so replacing an
 * entry by one with another id means erasing the old key.
 */
#include "models/login/account_book.h"

#include <algorithm>

#include "base/log.h"
#include "platform/credential_store.h"
#include "platform/settings_file.h"

namespace tarvo {
namespace {

constexpr const char* DATA_FILE_NAME = "account_data.json";
constexpr const char* TOUR_KEY = "tour_key";

std::string passwordKey(const Account& account) { return fmt::format("password/{}", account.account_id); }

bool protect(const std::string& key, const std::string& secret) {
  const auto stored = credentialStore().set(key, secret);
  if (!stored) logWarn("{}", stored.error());
  return static_cast<bool>(stored);
}

// Missing members get defaults: an entry without an id takes its place in the list, counted from
// 1, one without is_adult counts as an adult, and one without is_tour is no guest.
Account readAccount(const Json& entry, std::int64_t position) {
  return {.account_id = jsonMember<std::int64_t>(entry, "account_id").value_or(position),
          .username = jsonMember<std::string>(entry, "username").value_or(""),
          .password = jsonMember<std::string>(entry, "password"),
          .is_tour = jsonMember<int>(entry, "is_tour") == 1,
          .is_adult = jsonMember<int>(entry, "is_adult").value_or(1) == 1,
          .channel_id = jsonMember<std::string>(entry, "channel_id").value_or(std::string(DEFAULT_CHANNEL_ID))};
}

}  // namespace

AccountBook::AccountBook() : file_(std::make_unique<SettingsFile>(DATA_FILE_NAME)) { unserialize(); }

AccountBook::~AccountBook() = default;

// Earlier clients wrote their secrets into the file. They leave it at once; one the credential store refuses is
// kept for this run only.
void AccountBook::unserialize() {
  bool had_secrets = false;
  for (const Json& entry : jsonMember<std::vector<Json>>(file_->values(), "account_list").value_or(Json::array_t{})) {
    if (!entry.is_object()) continue;
    Account& account = accounts_.emplace_back(readAccount(entry, std::ssize(accounts_) + 1));
    if (!account.password) continue;
    had_secrets = true;
    // Once stored, the copy in memory goes, and passwordOf() asks the store instead.
    if (protect(passwordKey(account), *account.password)) account.password.reset();
  }
  tour_key_ = jsonMember<std::string>(file_->values(), TOUR_KEY);
  if (tour_key_) {
    had_secrets = true;
    if (protect(TOUR_KEY, *tour_key_)) tour_key_.reset();
  }
  if (!had_secrets) return;
  // serialize() replaces only account_list, so without this an old guest key would stay in the
  // file.
  file_->values().clear();
  serialize();
}

void AccountBook::serialize() {
  Json& list = file_->values()["account_list"] = Json::array();
  for (const Account& account : accounts_) {
    list.push_back({{"account_id", account.account_id},
                    {"username", account.username},
                    {"is_tour", int{account.is_tour}},
                    {"is_adult", int{account.is_adult}},
                    {"channel_id", account.channel_id}});
  }
  file_->save();
}

// The result points into accounts_, so a change to the list can make it stale.
const Account* AccountBook::find(std::int64_t account_id, std::string_view username) const {
  const auto found = std::ranges::find_if(accounts_, [&](const Account& account) {
    return account.account_id == account_id || (!username.empty() && account.username == username);
  });
  return found == accounts_.end() ? nullptr : &*found;
}

const Account* AccountBook::loggedIn() const {
  const auto found =
      std::ranges::find_if(accounts_, [](const Account& account) { return account.session.has_value(); });
  return found == accounts_.end() ? nullptr : &*found;
}

std::string AccountBook::passwordOf(const Account& account) const {
  // The copy in memory wins, as it may be one that the store refused.
  return account.password ? *account.password : credentialStore().get(passwordKey(account)).value_or("");
}

void AccountBook::putFirst(Account account) {
  // The id may match one entry and the name another, so this runs until neither is found: with
  // 7/"a" and 9/"b" listed, putting 7/"b" first removes both and erases the password of 9.
  while (const Account* known = find(account.account_id, account.username)) {
    // An entry with the same id shares its key with the new account, so its stored password is
    // left for the new one to keep or overwrite.
    if (known->account_id != account.account_id) credentialStore().erase(passwordKey(*known));
    accounts_.erase(accounts_.begin() + (known - accounts_.data()));
  }
  if (account.password) protect(passwordKey(account), *account.password);
  accounts_.insert(accounts_.begin(), std::move(account));
  serialize();
}

bool AccountBook::moveToFront(std::int64_t account_id) {
  const auto found = std::ranges::find(accounts_, account_id, &Account::account_id);
  if (found == accounts_.end()) return false;
  // Keeps the order of the others: a, b, c with c chosen becomes c, a, b.
  std::rotate(accounts_.begin(), found, found + 1);
  serialize();
  return true;
}

void AccountBook::removeNamed(const std::string& username) {
  std::erase_if(accounts_, [&username](const Account& account) {
    // An empty name matches nothing, else every nameless account would go.
    const bool named = !username.empty() && account.username == username;
    if (named) credentialStore().erase(passwordKey(account));
    return named;
  });
  serialize();
}

void AccountBook::removeFirstGuest() {
  const auto guest = std::ranges::find_if(accounts_, &Account::is_tour);
  if (guest != accounts_.end()) accounts_.erase(guest);
  serialize();
}

std::optional<std::string> AccountBook::tourKey() const {
  return tour_key_ ? tour_key_ : credentialStore().get(TOUR_KEY);
}

void AccountBook::setTourKey(std::string key) {
  protect(TOUR_KEY, key);
  tour_key_ = std::move(key);
}

}  // namespace tarvo
