// Wrong passwords beside another player: fifty links each try a wrong password for an account of its own while a
// signed-in player asks the game server the time (0), or another player logs in with the right password (1). The
// stand-in polls as tarvo-devserver does; the time counted is that from the player's request to its answer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "devserver/accounts.h"
#include "devserver/dev_server.h"
#include "platform/tcp_stream.h"
#include "proto/account.h"
#include "proto/server_info.h"
#include "wire/envelope.h"
#include "wire/framing.h"

namespace tarvo {
namespace {

using Clock = std::chrono::steady_clock;

constexpr Uid UID = 1001;
constexpr int WRONG_LOGINS = 50;
constexpr int RIGHT_LOGIN = WRONG_LOGINS;                      // the account of the other player who logs in
constexpr auto POLL_INTERVAL = std::chrono::milliseconds(10);  // as tarvo-devserver waits for its input

std::unique_ptr<TcpStream> openLink(devserver::DevServer& server, std::string_view name) {
  auto link = std::make_unique<TcpStream>(devserver::LOOPBACK, server.port(name));
  while (link->poll() == TcpStream::State::CONNECTING) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return link;
}

void addAccounts(devserver::DevServer& server) {
  const std::string hash = devserver::hashPassword("swordfish");
  server.actAs(0, [&hash](const devserver::Player& anyone) {
    for (int account = 0; account <= RIGHT_LOGIN; ++account) {
      devserver::Account& added = devserver::Accounts(anyone).add();
      added.name = fmt::format("Player{}", account);
      added.password_hash = hash;
    }
  });
}

template <typename RequestBlock, typename ReplyBlock>
std::string framed(const Command<RequestBlock, ReplyBlock>& command, const RequestBlock& block = {}) {
  return frameMessage(Envelope::request(command, block).encode());
}

std::string loginOf(int account, const char* password) {
  pb::account::Credentials login;
  login.mutable_accountinfo()->set_name(fmt::format("Player{}", account));
  login.mutable_accountinfo()->set_passwd(password);
  return framed(pb::CSAccountCmd_Login, login);
}

// Whether a whole reply to the command has come on the link.
bool answered(TcpStream& link, FrameReader& replies, const CommandInfo& command) {
  link.poll();
  replies.append(link.read());
  while (const auto message = replies.next()) {
    const auto envelope = Envelope::decode(*message);
    if (envelope && envelope->name() == command.name) return true;
  }
  return false;
}

void aRequestBesideWrongPasswords(benchmark::State& state) {
  double slowest = 0;
  for (auto _ : state) {
    devserver::DevServer server({.start_time = devserver::DevServer::VIRTUAL_START_TIME});
    server.trustLinksAs(UID);
    addAccounts(server);
    std::vector<std::unique_ptr<TcpStream>> attackers;
    for (int account = 0; account < WRONG_LOGINS; ++account) {
      attackers.push_back(openLink(server, AUTH_NAME));
      attackers.back()->write(loginOf(account, "wrong one"));
    }
    const bool logs_in = state.range(0) == 1;
    const auto player = openLink(server, logs_in ? AUTH_NAME : GAME_NAME);
    server.poll(0);  // all links are in
    std::this_thread::sleep_for(std::chrono::milliseconds(20));

    FrameReader replies;
    const auto asked = Clock::now();
    const CommandInfo command = logs_in ? CommandInfo(pb::CSAccountCmd_Login) : CommandInfo(pb::CSServerInfoCmd_Time);
    player->write(logs_in ? loginOf(RIGHT_LOGIN, "swordfish") : framed(pb::CSServerInfoCmd_Time));
    while (!answered(*player, replies, command)) {
      server.poll(0);
      std::this_thread::sleep_for(POLL_INTERVAL);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - asked).count();
    slowest = std::max(slowest, seconds);
    state.SetIterationTime(seconds);
  }
  state.counters["slowest_ms"] = slowest * 1000;
}
BENCHMARK(aRequestBesideWrongPasswords)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvo
