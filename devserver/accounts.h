// The stand-in's accounts, and the sessions by which its game servers know them.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/id_ranges.h"
#include "devserver/player.h"

namespace tarvo::devserver {

inline constexpr int ERR_ACCOUNT_NOT_REGIST = 1000201;
inline constexpr int ERR_WRONG_PASSWORD = 1000202;
inline constexpr int ERR_NAME_TAKEN = 1000203;
inline constexpr int ERR_ALREADY_BOUND = 1000204;
inline constexpr int ERR_ACCOUNT_HAS_ROLE = 1000205;
inline constexpr int ERR_CHANNEL_TOKEN = 1000206;
inline constexpr int ERR_TOO_MANY_TRIES = 1000207;
inline constexpr int ERR_SERVER_MAINTENANCE = 1001704;
inline constexpr int ERR_SESSION_INVALID = 1001702;
inline constexpr int ERR_SESSION_EXPIRED = 1001703;
// Where the robots are listed, and what a list names for a union or role that no account's server holds.
inline constexpr int FIRST_SERVER = 1;

struct Account {
  std::int64_t id = 0;
  std::string name;
  std::string password_hash;
  std::string guest_key_hash;
  std::string channel_id;  // of its open id
  std::string open_id;
  bool adult = true;
  std::map<int, Uid> roles;         // by server id
  std::vector<int> recent_servers;  // the latest first

  TARVO_STORED(Account, id, name, password_hash, guest_key_hash, channel_id, open_id, adult, roles, recent_servers)
};

// Each account is a row of the store under its id, found by name, open id or guest key through the store's indexes.
class Accounts {
 public:
  // Takes over the accounts of a store that kept them all in one record.
  explicit Accounts(const Player& anyone);

  // Null when there is none, and for an empty value. The field is the name, the open id or the guest key's hash.
  Account* with(std::string Account::*field, const std::string& value) const;
  Account* find(std::int64_t id) const;
  // The account that holds the role.
  Account* holding(Uid role) const;
  // The game server on which the role plays, 0 when no account holds it.
  int serverOf(Uid role) const;
  // The server that a list names beside a player: their role's, and the first for a robot.
  int listedServerOf(Uid uid) const { return utils::isRobotID(uid) ? FIRST_SERVER : serverOf(uid); }
  Account& add() const;
  // An account merged into another keeps its row, empty.
  static void empty(Account& account) { account = Account{.id = account.id}; }
  // Refuses the request when either side is bound already.
  void bindOpenId(Account& account, const std::string& channel_id, const std::string& open_id) const;
  // A new player's id.
  Uid newRole() const;

 private:
  struct AccountCounters {
    std::int64_t last_id = 0;
    Uid last_uid = ROBOT_END_ID;  // the client takes the ids up to here for robots

    TARVO_STORED(AccountCounters, last_id, last_uid)
  };
  // How earlier stand-ins kept them.
  struct AllInOne {
    static constexpr std::string_view STORE_KEY = "Accounts";
    std::map<std::int64_t, Account> by_id;
    std::int64_t last_id = 0;
    Uid last_uid = ROBOT_END_ID;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AllInOne, by_id, last_id, last_uid)
  };

  Player anyone_;
};

// Sessions are never stored: a stand-in that restarts has its clients log in anew. A session that has not been used
// for a day has expired.
class Sessions {
 public:
  static constexpr std::int64_t LIFETIME = 24 * 3600;

  // Ends the account's earlier session.
  std::string open(std::int64_t account_id, std::int64_t now);
  // Refuses the request when the session is not open or has expired; else it counts as used now.
  Account& accountOf(const Player& caller, const std::string& session);
  // False when the session has entered that role before, and is only resuming.
  bool enter(const std::string& session, Uid role) { return open_.at(session).entered.insert(role).second; }

 private:
  struct Session {
    std::int64_t account_id = 0;
    std::int64_t last_used = 0;
    std::set<Uid> entered{};
  };

  std::map<std::string, Session> open_;
};

// What a game login hands its client for the chat server, which admits a player only with the ticket of the player's
// latest game login: naming a player who is in the game is not enough. Only the ticket's hash is kept.
struct ChatTicket {
  std::string hash;

  TARVO_STORED(ChatTicket, hash)
};

// A secret that nobody can guess from another, as sessions and tickets are: 24 random bytes, in hex.
std::string drawSecret();

// A new ticket for the player; the earlier one no longer admits anybody.
std::string mintChatTicket(const Player& player);
bool holdsChatTicket(const Player& player, const std::string& ticket);

// Passwords cost the one thread that serves every link. A password is checked only while its link has failed less than
// a few times in a row, at its account and at any (the account rests a minute for that link), and each poll checks one
// at most: another waits for a later poll. Wrong passwords rest nobody else: the owner's right one, on a link of their
// own, still comes in. Links take their turns in the order they were first put off, so that one with many logins queued
// cannot keep a later link waiting for all of them.
class PasswordGuard {
 public:
  static constexpr int ACCOUNT_TRIES = 5;  // from one link
  static constexpr std::int64_t ACCOUNT_REST = 60;
  static constexpr int LINK_TRIES = 10;
  static constexpr std::size_t LONGEST_NAME = 32;  // characters, as the login screen's fields take
  static constexpr std::size_t LONGEST_PASSWORD = 32;

  // Refuses a name or password too long, a wrong password and any while the account or the link rests.
  void check(const Call& call, std::int64_t account_id, const std::string& hash, const std::string& password);
  // The hash to keep of a new password.
  std::string hash(const Call& call, const std::string& password);
  static void checkLengths(const std::string& name, const std::string& password);

 private:
  struct Waiting {
    const Link* link;
    std::uint64_t last_asked;  // the poll
  };

  void spend(const Call& call);
  // Whether the link's turn has come; otherwise it joins those waiting, if it has not yet.
  bool hasTurn(const Link* link, std::uint64_t poll);

  std::deque<Waiting> waiting_;  // the longest first
  std::uint64_t poll_ = 0;
  bool spent_ = false;
};

std::string hashPassword(const std::string& password);
bool matchesPassword(const std::string& hash, const std::string& password);
// A guest key is looked up by its hash, so that has no salt.
std::string hashGuestKey(const std::string& key);

}  // namespace tarvo::devserver
