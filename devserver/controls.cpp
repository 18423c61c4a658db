// The levers that tests, journeys and the console of tarvo-devserver pull.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <stdexcept>

#include "base/numbers.h"
#include "base/strings.h"
#include "config/config_reader.h"
#include "config/id_ranges.h"
#include "config/tables/error_info_config.h"
#include "devserver/accounts.h"
#include "devserver/dev_server.h"
#include "devserver/possessions.h"
#include "devserver/results.h"

namespace tarvo::devserver {
namespace {

using Words = DevServer::Words;

// Handlers read their words through this, so a line that is too short becomes a Failure from
// control() instead of a read past the span.
const std::string& wordAt(Words words, std::size_t index) {
  if (index >= words.size()) throw std::invalid_argument("a word is missing");
  return words[index];
}

// Throws std::invalid_argument like the other helpers here, because that is the exception which
// control() turns into a Failure.
template <typename Number>
Number numberIn(const std::string& word) {
  const auto number = parseNumber<Number>(word);
  if (!number) throw std::invalid_argument(word + " is no number");
  return *number;
}

// "game" for "game_server".
std::string serverNamed(const std::string& word) {
  const std::string name = word + "_server";
  // The web server is not among them, so "down web" is refused: web paths are named instead, by
  // their leading slash.
  for (const auto server : {PATCH_NAME, AUTH_NAME, GAME_NAME, CHATSVR_NAME, PVP_NAME, PVP_PING_NAME}) {
    if (name == server) return name;
  }
  throw std::invalid_argument("there is no server " + word);
}

std::string serverOrPath(const std::string& word) { return word.starts_with('/') ? word : serverNamed(word); }

}  // namespace

void DevServer::installControls() {
  // Looks the command up when the word is used, not when it is installed: the constructor calls
  // installControls() before any feature has added its handlers.
  const auto command_named = [this](const std::string& word) {
    if (word != ANY_COMMAND && !handlers_.contains(word)) throw std::invalid_argument("there is no command " + word);
    return word;
  };
  onControl("clock", [this](Words words) { setTime(numberIn<std::int64_t>(wordAt(words, 0))); });
  // Moves the clock at once and, unlike poll(), calls no tick handler.
  onControl("skip", [this](Words words) { time_ += numberIn<double>(wordAt(words, 0)); });
  onControl("fail",
            [=, this](Words words) { failNext(command_named(wordAt(words, 0)), numberIn<int>(wordAt(words, 1))); });
  // A planned failure without a result: onMessage() uses it up and sends nothing back.
  onControl("ignore", [=, this](Words words) { failNext(command_named(wordAt(words, 0)), std::nullopt); });
  onControl("hold", [=, this](Words words) { holdNext(command_named(wordAt(words, 0))); });
  onControl("let", [=, this](Words words) { let(command_named(wordAt(words, 0))); });
  onControl("lose", [=, this](Words words) { loseNextReply(command_named(wordAt(words, 0))); });
  onControl("cut", [this](Words words) {
    // "cut game" hangs up on all clients of the game server, "cut game mine" on the acting
    // player's links alone, and is refused when nobody has logged in.
    const bool mine = words.size() > 1 && words[1] == "mine";
    cutLinks(serverNamed(wordAt(words, 0)), mine ? std::optional(requireActingPlayer()) : std::nullopt);
  });
  onControl("silence", [this](Words words) { silenceLinks(serverNamed(wordAt(words, 0))); });
  onControl("down", [this](Words words) { setUp(serverOrPath(wordAt(words, 0)), false); });
  onControl("up", [this](Words words) { setUp(serverOrPath(wordAt(words, 0)), true); });
  onControl("grant", [this](Words words) { grant(words); });
  onControl("as", [this](Words words) { actFor(words); });
}

void DevServer::onControl(std::string word, std::function<void(Words)> handler) {
  // A word installed again replaces the earlier handler without a clash being noted, so a feature
  // can take over a word of installControls().
  controls_[std::move(word)] = std::move(handler);
}

// Only std::invalid_argument becomes a Failure; any other exception goes on to the caller. The
// handler gets the words without the first, so for "clock 1767240000" its word 0 is the number.
Result<> DevServer::control(Words words) {
  try {
    const auto handler = controls_.find(wordAt(words, 0));
    if (handler == controls_.end()) return Failure{"the stand-in does not know " + words[0]};
    handler->second(words.subspan(1));
    return {};
  } catch (const std::invalid_argument& error) {
    return Failure{error.what()};
  }
}

void DevServer::onGrant(std::string kind, std::function<void(const Player&, const std::vector<int>&)> handler) {
  // As with commands: a second grant of a kind would take the first one's place unseen.
  if (!started_ && grants_.contains(kind))
    clashes_.push_back(
        fmt::format("{} grants {} a second time", installing_.empty() ? "the stand-in" : installing_, kind));
  // Stored in either case. A clash noted before the start makes the constructor throw, while after
  // it the later handler simply takes over.
  grants_[std::move(kind)] = std::move(handler);
}

// Runs in the transaction that the caller already has, so a refusal here ends the caller's whole
// request and not just the grant.
void DevServer::grantTo(const Player& player, std::string_view kind, const std::vector<int>& numbers) const {
  const auto handler = grants_.find(std::string(kind));
  require(handler != grants_.end(), ERR_ILLEGAL_REQ);
  handler->second(player, numbers);
}

void DevServer::grant(Words words) {
  const auto handler = grants_.find(wordAt(words, 0));
  if (handler == grants_.end()) throw std::invalid_argument("nothing grants " + words[0]);
  std::vector<int> numbers;
  // All numbers are parsed before the action starts, so "grant KIND 7 x" fails at x with nothing
  // granted.
  for (const std::string& word : words.subspan(1)) numbers.push_back(numberIn<int>(word));
  actForControl([&](const Player& player) { handler->second(player, numbers); });
}

Uid DevServer::requireActingPlayer() const {
  if (actingPlayer() == 0) throw std::invalid_argument("no player has logged in");
  return actingPlayer();
}

// transact() catches what the action throws and answers with a number. It is made an exception
// again here, so that control() can report it as it reports a bad word.
void DevServer::actForControl(const std::function<void(const Player&)>& action) {
  const int result = actAs(requireActingPlayer(), action);
  if (result == 0) return;
  // Named as the error table names it, which says more than the figure, as of a grant's wrong numbers.
  const ErrorInfoRow* error = config().read(ERROR_INFO_CONFIG, result);
  throw std::invalid_argument(fmt::format("refused with the result {}{}", result,
                                          error ? fmt::format(" ({})", error->error_macro) : std::string()));
}

// "as WHO WORDS...": the further control words act for that player, a uid or a name that namePlayer gave.
void DevServer::actFor(Words words) {
  const Uid uid = playerNamed(wordAt(words, 0));
  const auto handler = controls_.find(wordAt(words, 1));
  if (handler == controls_.end()) throw std::invalid_argument("the stand-in does not know " + words[1]);
  // The previous value is kept rather than cleared, so that an "as" within an "as" gives the outer
  // player back when it ends.
  const std::optional<Uid> outer = std::exchange(acting_as_, uid);
  try {
    handler->second(words.subspan(2));
  } catch (...) {
    // Put back on failure too, or later control words would go on acting for this player.
    acting_as_ = outer;
    throw;
  }
  acting_as_ = outer;
}

// Acting for a uid that no player holds would make a player of it, with a role and a name, who then shows in every
// list; robots, below the first player's uid, have no state here either.
Uid DevServer::playerNamed(const std::string& who) {
  // Names are tried before numbers, so a name made of digits wins over the uid it spells.
  if (const auto named = player_names_.find(who); named != player_names_.end()) return named->second;
  const Uid uid = numberIn<Uid>(who);
  bool known = false;
  std::vector<Uid> shown_account_roles;
  // Uid 0 serves only to get a transaction to read through. The result is not looked at: if the
  // action fails, known stays false and the uid is refused below.
  actAs(0, [&](const Player& anyone) {
    known = uid > ROBOT_END_ID && anyone.other(uid).existing<Role>() != nullptr;
    // The title shows an account's id encoded, beside the account's name; players mistake it for a uid.
    const auto account_id = static_cast<std::int64_t>(utils::numberDecode(static_cast<std::uint64_t>(uid)));
    if (const Account* account = known ? nullptr : Accounts(anyone).find(account_id)) {
      for (const auto& [server, role] : account->roles) shown_account_roles.push_back(role);
    }
  });
  if (known) return uid;
  // Thrown out here because inside actAs() transact() would catch the exception and the message
  // would be lost.
  if (!shown_account_roles.empty())
    throw std::invalid_argument(
        fmt::format("{} is the ID that the title shows for an account, not a uid: its players are {}", who,
                    fmt::join(shown_account_roles, ", ")));
  throw std::invalid_argument(fmt::format("no player has the uid {}", who));
}

void DevServer::failNext(std::string_view command, std::optional<int> result) {
  // Plans for one command add up and are used in the order they were made: results 5 and then 6
  // refuse the next request with 5 and the one after with 6.
  planned_failures_.emplace(command, result);
}

void DevServer::cutLinks(std::string_view server, std::optional<Uid> uid) {
  for (Link* link : links_.linksOf(server)) {
    // Without a uid this also reaches links that nobody has signed in on.
    if (!uid || link->uid == *uid) link->close();
  }
}

void DevServer::silenceLinks(std::string_view server, std::optional<Uid> uid) {
  for (Link* link : links_.linksOf(server)) {
    if (!uid || link->uid == *uid) link->silent = true;
  }
}

void DevServer::setUp(std::string_view server_or_path, bool up) {
  if (!server_or_path.starts_with('/')) {
    // Cut here only on the way down: "up" for a server that is already up hangs up on nobody at
    // this point.
    if (!up) cutLinks(server_or_path);
    links_.setAccepting(server_or_path, up);
  } else if (up) {
    // Takes away exactly the path that was put down. While "/a" is down, "/a/b" is cut as well,
    // since answerWeb() compares beginnings, but "up /a/b" does not lift that.
    paths_down_.erase(std::string(server_or_path));
  } else {
    paths_down_.emplace(server_or_path);
  }
}

}  // namespace tarvo::devserver
