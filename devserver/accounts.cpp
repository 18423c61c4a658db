#include "devserver/accounts.h"

#include <sodium.h>

#include <array>

#include "base/strings.h"
#include "base/utf8.h"
#include "devserver/dev_server.h"
#include "devserver/links.h"
#include "devserver/results.h"

namespace tarvo::devserver {
namespace {

void startSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

}  // namespace

Account* Accounts::with(std::string Account::*field, const std::string& value) {
  if (value.empty()) return nullptr;
  for (auto& [id, account] : by_id) {
    if (account.*field == value) return &account;
  }
  return nullptr;
}

Account& Accounts::add() {
  Account& account = by_id[++last_id];
  account.id = last_id;
  return account;
}

void Accounts::bindOpenId(Account& account, const std::string& channel_id, const std::string& open_id) {
  require(!open_id.empty(), ERR_ILLEGAL_REQ);
  require(account.open_id.empty() && !with(&Account::open_id, open_id), ERR_ALREADY_BOUND);
  account.channel_id = channel_id;
  account.open_id = open_id;
}

void PasswordGuard::checkLengths(const std::string& name, const std::string& password) {
  require(utils::utfStrLen(name) <= static_cast<int>(LONGEST_NAME), ERR_ILLEGAL_REQ);
  require(utils::utfStrLen(password) <= static_cast<int>(LONGEST_PASSWORD), ERR_ILLEGAL_REQ);
}

void PasswordGuard::check(const Call& call, std::int64_t account_id, const std::string& hash,
                          const std::string& password) {
  require(utils::utfStrLen(password) <= static_cast<int>(LONGEST_PASSWORD), ERR_ILLEGAL_REQ);
  int outside_links = 0;
  int& link_failures = call.link ? call.link->failed_logins : outside_links;
  Failures& failures = failures_[account_id];
  if (call.now() - failures.last >= ACCOUNT_REST) failures.count = 0;
  require(failures.count < ACCOUNT_TRIES && link_failures < LINK_TRIES, ERR_TOO_MANY_TRIES);
  spend(call);
  if (matchesPassword(hash, password)) {
    failures_.erase(account_id);
    link_failures = 0;
    return;
  }
  ++failures.count;
  failures.last = call.now();
  ++link_failures;
  throw Refused{ERR_WRONG_PASSWORD};
}

std::string PasswordGuard::hash(const Call& call, const std::string& password) {
  spend(call);
  return hashPassword(password);
}

void PasswordGuard::spend(const Call& call) {
  const std::uint64_t poll = call.server().polls();
  if (poll != poll_) spent_ = false;
  poll_ = poll;
  if (spent_) throw Postponed{};
  spent_ = true;
}

std::string Sessions::open(std::int64_t account_id, std::int64_t now) {
  startSodium();
  std::array<unsigned char, 24> random{};
  randombytes_buf(random.data(), random.size());
  std::erase_if(open_, [account_id](const auto& entry) { return entry.second.account_id == account_id; });
  return open_.emplace(toHex(random), Session{account_id, now}).first->first;
}

Account& Sessions::accountOf(const Player& caller, const std::string& session) {
  auto& accounts = caller.shared<Accounts>().by_id;
  const auto found = open_.find(session);
  require(found != open_.end() && accounts.contains(found->second.account_id), ERR_SESSION_INVALID);
  if (caller.now() - found->second.last_used > LIFETIME) {
    open_.erase(found);
    throw Refused{ERR_SESSION_EXPIRED};
  }
  found->second.last_used = caller.now();
  return accounts.at(found->second.account_id);
}

std::string hashPassword(const std::string& password) {
  startSodium();
  std::array<char, crypto_pwhash_STRBYTES> hash{};
  if (crypto_pwhash_str(hash.data(), password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("there is no memory to hash a password");
  }
  return hash.data();
}

bool matchesPassword(const std::string& hash, const std::string& password) {
  startSodium();
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string hashGuestKey(const std::string& key) {
  startSodium();
  std::array<unsigned char, crypto_generichash_BYTES> hash{};
  crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(key.data()), key.size(), nullptr,
                     0);
  return toHex(hash);
}

}  // namespace tarvo::devserver
