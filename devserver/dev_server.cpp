/*
 * Runs the servers that a client talks to out of one object, driven by poll(). A message goes from
 * its link to onMessage(), where planned holds, losses and failures come first, and then to
 * answer(), which runs the command's handler in a transaction. transact() serves requests, sign-in
 * and sign-out handlers and actAs() alike: it commits, sends the gathered messages and turns
 * exceptions into result numbers. Only then does answer() send the reply and change who is signed
 * in on the link. Web requests go through answerWeb() instead.
 */
#include "devserver/dev_server.h"

#include <ctime>

#include <fmt/ranges.h>

#include "base/log.h"
#include "base/numbers.h"
#include "config/config_reader.h"
#include "devserver/feature_list.h"
#include "devserver/player.h"
#include "devserver/store.h"
#include "wire/channel_token.h"

namespace tarvo::devserver {
namespace {

int wantedPort(const DevServer::Options& options, std::string_view server) {
  const auto wanted = options.ports.find(server);
  return wanted == options.ports.end() ? 0 : wanted->second;
}

// Links of these two servers open with uid 0 even under trustLinksAs(), and answer() lets them
// send any command without a login.
bool isOpenToAnyone(std::string_view server) { return server == PATCH_NAME || server == AUTH_NAME; }

}  // namespace

// Members are initialised in the order the class declares them, which matters here: options_ is
// read by those after it, and time_ must be set before now() seeds random_. A fixed start time
// therefore gives the same random numbers on each run. links_ and web_ are declared last, so they
// are destroyed first, while the handlers and the store still exist.
DevServer::DevServer(Options options)
    : options_(std::move(options)),
      channel_key_(options_.channel_key.empty() ? drawChannelKey() : options_.channel_key),
      time_(static_cast<double>(options_.start_time.value_or(std::time(nullptr)))),
      random_(now()),
      config_(std::make_unique<ConfigReader>()),
      store_(std::make_unique<Store>(options_.store_file)),
      links_({.opened = [this](Link& link) { signIn(link, isOpenToAnyone(link.server) ? 0 : trusted_uid_); },
              .message = std::bind_front(&DevServer::onMessage, this),
              .closed = [this](Link& link) { notify(sign_out_handlers_, link); }},
             options_.link_limits),
      web_(wantedPort(options_, WEB_NAME), options_.link_limits.whole) {
  for (const auto server : {PATCH_NAME, AUTH_NAME, GAME_NAME, CHATSVR_NAME, PVP_NAME, PVP_PING_NAME}) {
    links_.listen(server, wantedPort(options_, server));
  }
  installControls();
  installFeatures(*this);
  for (const auto& [name, install] : options_.extra_features) installFeature(name, install);
  // Clashes are gathered during installation and thrown together, so one failed start names them
  // all.
  if (!clashes_.empty()) throw std::runtime_error(fmt::format("{}", fmt::join(clashes_, "; ")));
  // From here on a second handler for a command replaces the first instead of counting as a clash.
  started_ = true;
}

std::string DevServer::channelToken(std::string_view open_id) const {
  // Qualified because the member of the same name hides the free function.
  return tarvo::channelToken(channel_key_, open_id);
}

bool DevServer::isChannelToken(std::string_view open_id, std::string_view token) const {
  return tarvo::isChannelToken(channel_key_, open_id, token);
}

void DevServer::installFeature(std::string_view name, const std::function<void(DevServer&)>& install) {
  installing_ = name;
  install(*this);
  installing_.clear();
}

void DevServer::addHandler(std::string_view command, CommandHandler handler) {
  // When the command is already taken, try_emplace changes nothing: existing is then the first
  // handler, and the new one is still whole for the replacement or the message below.
  const auto [existing, added] = handlers_.try_emplace(std::string(command), handler);
  if (added) return;
  // A test may stand in for a feature's handler once the server runs.
  if (started_) {
    existing->second = std::move(handler);
    return;
  }
  const auto who = [](const std::string& feature) { return feature.empty() ? std::string("the stand-in") : feature; };
  clashes_.push_back(
      fmt::format("{} and {} both answer {}", who(existing->second.feature), who(handler.feature), command));
}

// Defined here, where Store is a complete type; the header only declares it, and its unique_ptr
// could not be destroyed there.
DevServer::~DevServer() = default;

void DevServer::serveOverridesTo(ConfigReader& client) const {
  for (const auto& put : overrides_) put(client);
}

int DevServer::port(std::string_view server) const { return server == WEB_NAME ? web_.port() : links_.port(server); }

std::string DevServer::webRoot() const { return fmt::format("http://{}:{}", LOOPBACK, web_.port()); }

// time_ keeps fractions of a second, so four polls of 0.25 together move this on by one.
std::int64_t DevServer::now() const { return truncateTo<std::int64_t>(time_); }

void DevServer::onSignIn(std::string_view server, std::function<void(const Player&)> handler) {
  // A multimap, so several features can each have a handler for one server; they run in the order
  // they were added.
  sign_in_handlers_.emplace(server, std::move(handler));
}

void DevServer::onSignOut(std::string_view server, std::function<void(const Player&)> handler) {
  sign_out_handlers_.emplace(server, std::move(handler));
}

void DevServer::poll(double elapsed_seconds) {
  // The clock moves first, so the handlers of this poll already see the new time.
  time_ += elapsed_seconds;
  ++polls_;
  links_.poll();
  web_.poll(std::bind_front(&DevServer::answerWeb, this));
  // A poll of 0 seconds still answers what has arrived, but nothing ticks.
  if (elapsed_seconds == 0) return;
  for (const auto& tick : tick_handlers_) tick(elapsed_seconds);
}

// Answers false only when the handler has put the request off; a dropped, held, lost or refused
// request counts as dealt with.
bool DevServer::onMessage(Link& link, const std::string& bytes) {
  const auto request = Envelope::decode(bytes);
  if (!request) {
    logWarn("[stand-in] Dropped {} bytes on {} that do not decode", bytes.size(), link.server);
    return true;
  }
  logDebug("[stand-in] {} from player {}", request->name(), link.uid);

  // Holds come before losses and failures. A held request later goes from let() straight to
  // answer(), so plans of those two kinds do not touch it. Erasing by iterator uses up one plan,
  // so two holds catch two requests.
  if (const auto hold = planned_holds_.find(request->name()); hold != planned_holds_.end()) {
    planned_holds_.erase(hold);
    held_.push_back({link.server, &link, request->name(), bytes});
    return true;
  }
  if (const auto loss = planned_losses_.find(request->name()); loss != planned_losses_.end()) {
    planned_losses_.erase(loss);
    // The result is ignored, so a refusal is lost just as a reply is.
    answer(link, *request, false);
    return true;
  }
  // A plan for the command itself goes before one for any command. With 5 planned for a command
  // and 7 for any, its next request is refused with 5, and the request after that, whatever its
  // name, with 7.
  const bool is_named = planned_failures_.contains(request->name());
  const auto [planned, none] = planned_failures_.equal_range(is_named ? request->name() : ANY_COMMAND);
  if (planned != none) {
    if (const std::optional<int> result = planned_failures_.extract(planned).mapped()) {
      link.send(Envelope::refusal(*request, *result).encode());
    }
    return true;
  }
  // answer() has sent a successful reply itself, so only a refusal is left to send.
  const std::optional<int> result = answer(link, *request);
  if (result.value_or(0) != 0) link.send(Envelope::refusal(*request, *result).encode());
  return result.has_value();
}

void DevServer::holdNext(std::string_view command) { planned_holds_.emplace(command); }

void DevServer::loseNextReply(std::string_view command) { planned_losses_.emplace(command); }

void DevServer::let(std::string_view command) {
  std::vector<HeldRequest> waiting;
  const auto of_command = [command](const HeldRequest& held) { return held.command == command; };
  // Taken out of held_ before the first is answered, so the loop does not walk a list that could
  // change while handlers run.
  std::ranges::copy_if(held_, std::back_inserter(waiting), of_command);
  std::erase_if(held_, of_command);
  for (const HeldRequest& held : waiting) {
    const auto links = links_.linksOf(held.server);
    // The stored pointer is only compared until it is found among the present links, as its link
    // may be gone.
    const auto link = std::ranges::find(links, held.link);
    if (link == links.end()) continue;  // it hung up meanwhile
    // Not checked, because onMessage() decoded these same bytes before it held them.
    const auto request = Envelope::decode(held.bytes);
    if (const std::optional<int> result = answer(**link, *request); result.value_or(0) != 0)
      (*link)->send(Envelope::refusal(*request, *result).encode());
  }
}

// Sends the reply and answers 0, or answers the result to refuse with; nothing when the request is put off.
std::optional<int> DevServer::answer(Link& link, const Envelope& request, bool deliver) {
  const auto handler = handlers_.find(request.name());
  // A known command is refused as well when it arrives on a server other than its own.
  if (handler == handlers_.end() || serverOf(request.id()) != link.server) {
    logWarn("[stand-in] {} does not know {}", link.server, request.name());
    return RESULT_UNKNOWN_REQUEST;
  }
  if (link.uid == 0 && handler->second.access == Access::SIGNED_IN && !isOpenToAnyone(link.server)) {
    logWarn("[stand-in] {} came before the login on {}", request.name(), link.server);
    return RESULT_NOT_SIGNED_IN;
  }

  std::optional<Envelope> reply;
  // A login changes the uid of its call. It is carried out here and put on the link after the
  // commit, so a refused login signs nobody in.
  Uid caller = link.uid;
  int result = 0;
  try {
    result = transact(request.name(), [&](Transaction& transaction) {
      Call call(transaction, caller);
      call.port = link.port;
      call.link = &link;
      reply = handler->second.answer(call, request);
      if (!call.answered()) reply.reset();
      caller = call.uid();
    });
  } catch (const Postponed&) {
    // transact() catches Refused and std::exception, so Postponed must be neither to arrive here.
    // The throw skips the commit.
    return std::nullopt;
  }
  if (result != 0) return result;
  // The transaction's own messages went out inside transact(), ahead of this reply.
  if (reply && deliver) link.send(reply->encode());
  if (caller != link.uid) {
    endEarlierLinks(link, caller);
    signIn(link, caller);
  }
  return 0;
}

// A player signs in on one link of a server at a time: the later login ends the earlier link, which then speaks for
// nobody.
void DevServer::endEarlierLinks(const Link& link, Uid uid) {
  if (uid == 0) return;
  for (Link* other : links_.linksOf(link.server)) {
    if (other == &link || other->uid != uid) continue;
    logInfo("[stand-in] Player {} signed in again on {}: the earlier link ends", uid, link.server);
    // Cleared before closing, since notify() skips uid 0: the sign-out handlers do not run for a
    // player who goes on over the new link.
    other->uid = 0;
    other->close();
  }
}

int DevServer::transact(std::string_view what, const std::function<void(Transaction&)>& work) {
  try {
    Transaction transaction(*this, *store_);
    work(transaction);
    // Reached only when the work has not thrown, so a refused request sends none of its messages.
    // Each goes to the links of the server that speaks it, which need not be the one that was
    // asked.
    for (const auto& [uid, message] : transaction.commit()) {
      for (Link* link : links_.linksOf(serverOf(message.id()))) {
        // Uid 0 is ruled out because it would match the links that nobody has signed in on.
        if (uid != 0 && link->uid == uid) link->send(message.encode());
      }
    }
    return 0;
  } catch (const Refused& refused) {
    return refused.result;
  } catch (const std::exception& error) {
    logError("[stand-in] {} failed: {}", what, error.what());
    return RESULT_SERVER_FAULT;
  }
}

int DevServer::actAs(Uid uid, const std::function<void(const Player&)>& action) {
  return transact(fmt::format("An action for player {}", uid),
                  [&](Transaction& transaction) { action(Player(transaction, uid)); });
}

void DevServer::deliver(Uid uid, const Envelope& message) {
  if (uid == 0) return;
  const std::string bytes = message.encode();
  for (Link* link : links_.linksOf(serverOf(message.id()))) {
    if (link->uid == uid) link->send(bytes);
  }
}

void DevServer::signIn(Link& link, Uid uid) {
  link.uid = uid;
  // Only a login on the game server changes whom control words act for by default.
  if (uid != 0 && link.server == GAME_NAME) latest_player_ = uid;
  notify(sign_in_handlers_, link);
}

void DevServer::notify(const PlayerHandlers& handlers, const Link& link) {
  if (link.uid == 0) return;
  for (const auto& [server, handler] : handlers) {
    // Each handler has its own transaction, and its result is dropped: one that is refused stops
    // neither the others nor the sign-in.
    if (server == link.server) actAs(link.uid, handler);
  }
}

std::vector<Uid> DevServer::playersOnline(std::string_view server) const {
  // The set lists a player with several links once; links without a player all fall under 0, which
  // is then taken out.
  std::set<Uid> uids;
  for (const Link* link : links_.linksOf(server)) uids.insert(link->uid);
  uids.erase(0);
  return {uids.begin(), uids.end()};
}

bool DevServer::speaksFor(const WebRequest& request, Uid role) const {
  constexpr std::string_view SCHEME = "Session ";
  if (trusted_uid_ != 0) return role == trusted_uid_;
  const auto found = request.headers.find("authorization");
  // While no feature has given a session check, nobody is spoken for.
  if (found == request.headers.end() || !found->second.starts_with(SCHEME) || !web_session_) return false;
  return web_session_(found->second.substr(SCHEME.size()), role);
}

WebReply DevServer::answerWeb(const WebRequest& request) {
  // Paths are tried in sorted order, where "/a/" comes before "/a/b", so a handler for "/a/" takes
  // that request even if the longer path has its own.
  const auto handler = std::ranges::find_if(web_handlers_, [&request](const auto& entry) {
    return entry.first.ends_with('/') ? request.path.starts_with(entry.first) : request.path == entry.first;
  });
  if (handler == web_handlers_.end()) {
    logWarn("[stand-in] {} does not know {}", WEB_NAME, request.path);
    return {.status = 404};
  }
  try {
    WebReply reply = handler->second(request);
    // The handler has already run, so what the request changed stays done even though its reply is
    // cut.
    reply.cut = std::ranges::any_of(paths_down_, [&](const auto& down) { return request.path.starts_with(down); });
    return reply;
  } catch (const std::exception& error) {
    logError("[stand-in] {} failed: {}", request.path, error.what());
    return {.status = 500};
  }
}

}  // namespace tarvo::devserver
