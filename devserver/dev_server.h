// Stands in for the patch, authentication, game, chat, fight and web servers: real messages over TCP on loopback.
// It runs only inside poll(), on the caller's thread and the caller's time, and needs no Runtime once it is made.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "base/result.h"
#include "config/config_reader.h"
#include "devserver/links.h"
#include "devserver/web_server.h"
#include "wire/envelope.h"
#include "wire/servers.h"

namespace tarvo::devserver {

class Call;
class Player;
class Store;
class Transaction;

inline constexpr const char* LOOPBACK = "127.0.0.1";
inline constexpr std::string_view WEB_NAME = "web_server";

// Who may send a command. On the patch and authentication servers anyone may send any.
enum class Access { SIGNED_IN, ANYONE };

class DevServer {
 public:
  struct Options {
    Path store_file{};                                // Without one, all is forgotten at the end.
    Path patch_folder{};                              // packages named "<version>.<7 digits>_<anything>.zip"
    std::optional<std::int64_t> start_time{};         // by default the device's; it also seeds randomInt()
    std::map<std::string, int, std::less<>> ports{};  // by connection name or WEB_NAME; by default free ones
    std::string channel_key{};                        // signs channel login tokens; by default one drawn at start
    bool gm_panel = true;                             // whether the developers' panel's command is answered
    bool journey_calendar =
        false;  // features serve the calendar that journeys are written for, where it is not their tables'
    LinkLimits link_limits{};  // on each server
    // Installed after those of features/, by name: a test's own feature.
    std::vector<std::pair<std::string, std::function<void(DevServer&)>>> extra_features{};
  };
  using Words = std::span<const std::string>;

  static constexpr int TIME_ZONE = 8 * 3600;
  // Where tests and journeys start: Thursday 1 January 2026, at noon in that zone.
  static constexpr std::int64_t VIRTUAL_START_TIME = 1767240000;

  // Installs every file of features/. Throws std::runtime_error when a port is taken, the store cannot be opened, or
  // two features answer one command.
  explicit DevServer(Options options);
  ~DevServer();

  // Moves the clock on and answers all that has arrived.
  void poll(double elapsed_seconds);
  // How many polls have run: work that is rationed per poll counts by it.
  std::uint64_t polls() const { return polls_; }

  const Options& options() const { return options_; }
  int port(std::string_view server) const;
  std::string webRoot() const;
  const ConfigReader& config() const { return *config_; }
  // A test puts its fixture rows here as well as in the client's tables.
  ConfigReader& config() { return *config_; }
  // Serves a row in place of its table's, whatever the table: the handlers read it, and so does a client in the same
  // process from its next start on (serveOverridesTo), as a feature's setting or control word may want.
  template <class Row, class Key>
  void overrideRow(const TableRef<Row, Key>& table, std::type_identity_t<Key> key, std::type_identity_t<Row> row) {
    const auto put = [table, key = std::move(key), row = std::move(row)](ConfigReader& config) {
      config.put(table, key, row);
    };
    put(*config_);
    overrides_.push_back(put);
  }
  template <class Row>
  void overrideRow(const TableRef<Row>& table, const std::type_identity_t<Row>& row) {
    overrideRow(table, keyOf(row), row);
  }
  // Puts every row that overrideRow served into those tables, in the order they were served.
  void serveOverridesTo(ConfigReader& client) const;
  // The token that a channel login or binding of that open id must carry.
  std::string channelToken(std::string_view open_id) const;
  bool isChannelToken(std::string_view open_id, std::string_view token) const;
  const std::string& channelKey() const { return channel_key_; }
  // Both bounds are included.
  int randomInt(int low, int high) { return std::uniform_int_distribution(low, std::max(low, high))(random_); }
  std::int64_t now() const;

  // Runs a feature's install function; what it installs is known as that feature's.
  void installFeature(std::string_view name, const std::function<void(DevServer&)>& install);

  // What a feature installs. A command has one handler: a second, from any feature, fails the start; once started, a
  // later handler replaces the earlier, for a test. So does a later handler of the same path or name.

  // The handler takes (Call&, const RequestBlock&, ReplyBlock&).
  template <typename RequestBlock, typename ReplyBlock, typename Handler>
  void on(const Command<RequestBlock, ReplyBlock>& command, Handler handler, Access access = Access::SIGNED_IN) {
    const auto answer = [command, handler](Call& call, const Envelope& request) mutable {
      ReplyBlock reply;
      handler(call, request.block<RequestBlock>(), reply);
      return Envelope::reply(command, reply);
    };
    addHandler(command.name, {answer, access, installing_});
  }
  // Has the server listen on a further, free port, which it answers.
  int addPort(std::string_view server) { return links_.listen(server, 0); }
  // A path that ends in "/" takes all below it.
  void onWeb(std::string path, WebHandler handler) { web_handlers_[std::move(path)] = std::move(handler); }
  // Whether a web request carries, as "Authorization: Session ...", the session of the account that holds the role: a
  // service posted to in a player's name asks it. The logins answer it, with `check`.
  bool speaksFor(const WebRequest& request, Uid role) const;
  void onWebSession(std::function<bool(const std::string& session, Uid role)> check) {
    web_session_ = std::move(check);
  }
  // A table that clients fetch by name: the bytes of a TarvoConfig.<name>_Server_Array.
  void deliverTable(std::string name, std::string bytes) { delivered_tables_[std::move(name)] = std::move(bytes); }
  const std::map<std::string, std::string>& deliveredTables() const { return delivered_tables_; }
  // What "grant KIND NUMBER..." does.
  void onGrant(std::string kind, std::function<void(const Player&, const std::vector<int>&)> handler);
  // Grants from inside a transaction, as the developers' panel does; a kind that nothing grants refuses it.
  void grantTo(const Player& player, std::string_view kind, const std::vector<int>& numbers) const;
  // A further word for control(); the handler gets the words after it, and throws std::invalid_argument at bad ones.
  void onControl(std::string word, std::function<void(Words)> handler);
  // These run after the reply that signed a player in on that server, and when such a link has ended.
  void onSignIn(std::string_view server, std::function<void(const Player&)> handler);
  void onSignOut(std::string_view server, std::function<void(const Player&)> handler);
  void onTick(std::function<void(double)> handler) { tick_handlers_.push_back(std::move(handler)); }

  // Acts for a player outside any request. Answers 0, or the result that the action was refused with.
  int actAs(Uid uid, const std::function<void(const Player&)>& action);
  // Sends a message to the player's links of the server that speaks it, outside any transaction: for what a server
  // streams, such as the fight relay's frames.
  void deliver(Uid uid, const Envelope& message);
  std::vector<Uid> playersOnline(std::string_view server) const;

  // What tests and journeys pull at.

  void setTime(std::int64_t seconds_since_1970) { time_ = static_cast<double>(seconds_since_1970); }
  // The next request of that command is refused with the result; without one it is never answered.
  void failNext(std::string_view command, std::optional<int> result);
  // The next request of that command waits, unanswered, until let() answers what waits of it.
  void holdNext(std::string_view command);
  // Answers the next such request, and its reply is lost on the way: what it changed stays done.
  void loseNextReply(std::string_view command);
  void let(std::string_view command);
  // Hangs up on the server's clients, or on those of one player.
  void cutLinks(std::string_view server, std::optional<Uid> uid = std::nullopt);
  // The present links, or those of one player, stay open but carry nothing more; new ones work.
  void silenceLinks(std::string_view server, std::optional<Uid> uid = std::nullopt);
  // A server that is down has hung up and refuses connections. A web path that is down cuts its replies short.
  void setUp(std::string_view server_or_path, bool up);
  // The player whom grants and the features' control words act for: the one that "as" names, else the one who logged
  // in last; 0 when there is none.
  Uid actingPlayer() const { return acting_as_.value_or(latest_player_); }
  // A name by which "as" finds a player, such as a scripted one's.
  void namePlayer(std::string name, Uid uid) { player_names_[std::move(name)] = uid; }
  // For a control word: the acting player, or std::invalid_argument when nobody has logged in, where a word meant for
  // one player would reach the links that nobody has signed in on.
  Uid requireActingPlayer() const;
  // A control word's action for the acting player. Throws std::invalid_argument, naming why, when nobody acts or the
  // action is refused.
  void actForControl(const std::function<void(const Player&)>& action);
  // Every new link counts as signed in, and every web request as that player's, for a test that is not about logging
  // in.
  void trustLinksAs(Uid uid) { trusted_uid_ = uid; }
  // All of the above, and grants, in words: see docs/devserver.md.
  Result<> control(Words words);

 private:
  struct CommandHandler {
    std::function<Envelope(Call&, const Envelope&)> answer;
    Access access;
    std::string feature;  // that installed it
  };
  using PlayerHandlers = std::multimap<std::string, std::function<void(const Player&)>, std::less<>>;

  void installControls();
  void addHandler(std::string_view command, CommandHandler handler);
  void grant(Words words);
  void actFor(Words words);
  // The player whom "as" names; throws when none has that name or uid, and says so of an account's shown number.
  Uid playerNamed(const std::string& who);
  bool onMessage(Link& link, const std::string& bytes);
  // Without `deliver`, the reply is made but not sent.
  std::optional<int> answer(Link& link, const Envelope& request, bool deliver = true);
  int transact(std::string_view what, const std::function<void(Transaction&)>& work);
  void signIn(Link& link, Uid uid);
  void endEarlierLinks(const Link& link, Uid uid);
  void notify(const PlayerHandlers& handlers, const Link& link);
  WebReply answerWeb(const WebRequest& request);

  Options options_;
  std::string channel_key_;
  double time_;
  std::uint64_t polls_ = 0;
  std::mt19937_64 random_;
  std::unique_ptr<ConfigReader> config_;
  std::vector<std::function<void(ConfigReader&)>> overrides_;
  std::unique_ptr<Store> store_;

  std::map<std::string, CommandHandler> handlers_;  // by the command's name
  std::string installing_;                          // the feature whose install function runs
  std::vector<std::string> clashes_;                // commands that two features answer, as told
  bool started_ = false;
  std::map<std::string, WebHandler> web_handlers_;
  std::function<bool(const std::string&, Uid)> web_session_;
  std::map<std::string, std::string> delivered_tables_;
  std::map<std::string, std::function<void(const Player&, const std::vector<int>&)>> grants_;
  std::map<std::string, std::function<void(Words)>> controls_;
  PlayerHandlers sign_in_handlers_;
  PlayerHandlers sign_out_handlers_;
  std::vector<std::function<void(double)>> tick_handlers_;

  static constexpr const char* ANY_COMMAND = "any";
  std::multimap<std::string, std::optional<int>> planned_failures_;
  struct HeldRequest {
    std::string server;
    const Link* link;  // looked up among the server's links again before it is answered
    std::string command;
    std::string bytes;
  };
  std::multiset<std::string, std::less<>> planned_holds_;
  std::multiset<std::string, std::less<>> planned_losses_;
  std::vector<HeldRequest> held_;
  std::set<std::string> paths_down_;
  Uid trusted_uid_ = 0;
  Uid latest_player_ = 0;
  std::optional<Uid> acting_as_;
  std::map<std::string, Uid, std::less<>> player_names_;

  Links links_;
  WebServer web_;
};

}  // namespace tarvo::devserver
