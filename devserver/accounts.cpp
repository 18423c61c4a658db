/*
 * Keeps each account as a stored row of its own and decides who may use one, by password, session
 * or ticket. The counters that number accounts and roles lie in the state of player 0, apart from
 * the rows. A password check first weighs the failures noted on the link, then takes the poll's
 * one turn, and only then does the costly hashing. Requests are turned down by exceptions: Refused
 * carries an error code, and Postponed leaves the request for a later poll.
 */
#include "devserver/accounts.h"

#include <sodium.h>

#include <algorithm>
#include <array>

#include "base/strings.h"
#include "base/utf8.h"
#include "devserver/dev_server.h"
#include "devserver/links.h"
#include "devserver/results.h"

namespace tarvo::devserver {
namespace {

// sodium_init returns 1 when the library has started already, so each function that needs it can
// call this first.
void startSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

std::string hashTicket(const std::string& ticket) {
  std::array<unsigned char, crypto_generichash_BYTES> hash{};
  crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(ticket.data()), ticket.size(),
                     nullptr, 0);
  return toHex(hash);
}

}  // namespace

// Moves the accounts out of the single old record, if there is one, then leaves that record empty
// with its last id at 0, so that the next construction returns early. The larger of each pair of
// counters is kept: with 3 here and 7 in the old record, the next account is 8, and no id is given
// twice.
Accounts::Accounts(const Player& anyone) : anyone_(anyone.other(0)) {
  AllInOne* earlier = anyone_.existing<AllInOne>();
  if (!earlier || (earlier->by_id.empty() && earlier->last_id == 0)) return;
  for (auto& [id, account] : earlier->by_id) anyone_.other(id).state<Account>() = std::move(account);
  AccountCounters& counters = anyone_.state<AccountCounters>();
  counters.last_id = std::max(counters.last_id, earlier->last_id);
  counters.last_uid = std::max(counters.last_uid, earlier->last_uid);
  *earlier = AllInOne{.last_id = 0, .last_uid = 0};
}

Account* Accounts::with(std::string Account::*field, const std::string& value) const {
  if (value.empty()) return nullptr;
  const char* path = field == &Account::name             ? "$.name"
                     : field == &Account::open_id        ? "$.open_id"
                     : field == &Account::guest_key_hash ? "$.guest_key_hash"
                                                         : nullptr;
  if (!path) throw std::invalid_argument("accounts are not found by that field");
  // What the store offers are candidates only: each must still have an account whose field equals
  // the value.
  for (const Uid id : anyone_.candidatesWhere<Account>(path, value)) {
    Account* account = find(id);
    if (account && account->*field == value) return account;
  }
  return nullptr;
}

// Id 0 holds the counters, so no account has it.
Account* Accounts::find(std::int64_t id) const { return id > 0 ? anyone_.other(id).existing<Account>() : nullptr; }

// Roles have no index here, so this goes through the accounts one by one until it meets the role.
Account* Accounts::holding(Uid role) const {
  for (const Uid id : anyone_.everyoneWith<Account>()) {
    Account* account = find(id);
    if (std::ranges::any_of(account->roles, [role](const auto& held) { return held.second == role; })) return account;
  }
  return nullptr;
}

int Accounts::serverOf(Uid role) const {
  const Account* account = holding(role);
  if (!account) return 0;
  // holding() has just found the role in this account, so the search cannot come to the end.
  const auto held = std::ranges::find_if(account->roles, [role](const auto& entry) { return entry.second == role; });
  return held->first;
}

Account& Accounts::add() const {
  // Counted up before use, so the first account of a new store is 1, which find() accepts.
  const std::int64_t id = ++anyone_.state<AccountCounters>().last_id;
  Account& account = anyone_.other(id).state<Account>();
  account.id = id;
  return account;
}

Uid Accounts::newRole() const { return ++anyone_.state<AccountCounters>().last_uid; }

void Accounts::bindOpenId(Account& account, const std::string& channel_id, const std::string& open_id) const {
  require(!open_id.empty(), ERR_ILLEGAL_REQ);
  // Both checks come before the first write, so a refused binding leaves the account as it was.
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
  // The stand-in's own work, on no link, never rests.
  Link::Failures outside;
  int outside_links = 0;
  Link::Failures& failures = call.link ? call.link->failed_logins_by_account[account_id] : outside;
  int& link_failures = call.link ? call.link->failed_logins : outside_links;
  // A rest counts from the last failure: after a fifth one at second 100, a try at 159 is refused,
  // and one at 160 starts again from 0.
  if (call.now() - failures.last >= ACCOUNT_REST) failures.count = 0;
  // Refused before spend(), so that a resting link does not use up the poll's one check.
  require(failures.count < ACCOUNT_TRIES && link_failures < LINK_TRIES, ERR_TOO_MANY_TRIES);
  // May throw Postponed. Nothing has been counted as a failure by then, so waiting costs the link
  // none of its tries.
  spend(call);
  if (matchesPassword(hash, password)) {
    // This ends the life of what `failures` refers to, so it must not be used after this line.
    if (call.link) call.link->failed_logins_by_account.erase(account_id);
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

// Takes the poll's one turn or throws Postponed. When links A and B both ask in poll 7, A is
// served and B is queued; in poll 8 B stands first and is served, even if A asks before it.
void PasswordGuard::spend(const Call& call) {
  const std::uint64_t poll = call.server().polls();
  if (poll != poll_) spent_ = false;
  poll_ = poll;
  if (!hasTurn(call.link, poll) || spent_) {
    // A link that asks again while it waits is not added twice, and so keeps its place.
    if (call.link && std::ranges::find(waiting_, call.link, &Waiting::link) == waiting_.end()) {
      waiting_.push_back({call.link, poll});
    }
    throw Postponed{};
  }
  // A served link gives up its place, and queues behind the others for its next password.
  std::erase_if(waiting_, [&call](const Waiting& each) { return each.link == call.link; });
  spent_ = true;
}

// A link that asked neither in this poll nor in the last has closed or given up, and loses its place. The stand-in's
// own work, on no link, never waits.
bool PasswordGuard::hasTurn(const Link* link, std::uint64_t poll) {
  // Noted before the silent links are dropped, so that the asking link is not dropped itself.
  for (Waiting& each : waiting_) {
    if (each.link == link) each.last_asked = poll;
  }
  while (!waiting_.empty() && waiting_.front().last_asked + 1 < poll) waiting_.pop_front();
  return !link || waiting_.empty() || waiting_.front().link == link;
}

std::string Sessions::open(std::int64_t account_id, std::int64_t now) {
  startSodium();
  std::array<unsigned char, 24> random{};
  randombytes_buf(random.data(), random.size());
  // Leaves an account with one session at most.
  std::erase_if(open_, [account_id](const auto& entry) { return entry.second.account_id == account_id; });
  return open_.emplace(toHex(random), Session{account_id, now}).first->first;
}

Account& Sessions::accountOf(const Player& caller, const std::string& session) {
  const auto found = open_.find(session);
  require(found != open_.end(), ERR_SESSION_INVALID);
  Account& account = required(Accounts(caller).find(found->second.account_id), ERR_SESSION_INVALID);
  // Each use renews the session, and one idle for exactly 86400 seconds still counts. An expired
  // one is erased, so a second try with it gets ERR_SESSION_INVALID instead.
  if (caller.now() - found->second.last_used > LIFETIME) {
    open_.erase(found);
    throw Refused{ERR_SESSION_EXPIRED};
  }
  found->second.last_used = caller.now();
  return account;
}

std::string drawSecret() {
  startSodium();
  std::array<unsigned char, 24> random{};
  randombytes_buf(random.data(), random.size());
  return toHex(random);
}

std::string mintChatTicket(const Player& player) {
  startSodium();
  std::array<unsigned char, 24> random{};
  randombytes_buf(random.data(), random.size());
  std::string ticket = toHex(random);
  // Overwrites the earlier hash, which is what ends the earlier ticket.
  player.state<ChatTicket>().hash = hashTicket(ticket);
  return ticket;
}

bool holdsChatTicket(const Player& player, const std::string& ticket) {
  startSodium();
  const std::string& kept = player.state<ChatTicket>().hash;
  const std::string offered = hashTicket(ticket);
  // A player who was never given a ticket has an empty hash, and fails on the size. sodium_memcmp
  // needs equal lengths, and its time does not tell how many bytes agreed.
  return !ticket.empty() && kept.size() == offered.size() &&
         sodium_memcmp(kept.data(), offered.data(), kept.size()) == 0;
}

std::string hashPassword(const std::string& password) {
  startSodium();
  std::array<char, crypto_pwhash_STRBYTES> hash{};
  // The string written holds its own random salt and cost settings, so one password hashes
  // differently each time, and can be checked only through matchesPassword(), not by comparing
  // hashes.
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

// Equal keys give equal hashes, as Accounts::with() needs to find a guest by comparing them.
std::string hashGuestKey(const std::string& key) {
  startSodium();
  std::array<unsigned char, crypto_generichash_BYTES> hash{};
  crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(key.data()), key.size(), nullptr,
                     0);
  return toHex(hash);
}

}  // namespace tarvo::devserver
