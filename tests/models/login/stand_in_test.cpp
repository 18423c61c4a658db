// What the stand-in must not let one player do to another, nor any peer do to it.
#include <gmock/gmock.h>

#include <array>
#include <chrono>
#include <set>
#include <thread>

#include "base/file_text.h"
#include "base/files.h"
#include "base/json.h"
#include "base/log.h"
#include "devserver/accounts.h"
#include "devserver/possessions.h"
#include "devserver/store.h"
#include "frame/request.h"
#include "frame/socket_mgr.h"
#include "platform/tcp_stream.h"
#include "proto/account.h"
#include "proto/binding.h"
#include "proto/gm.h"
#include "proto/patch.h"
#include "proto/player_info.h"
#include "tests/support/base/temp_folder.h"
#include "tests/support/frame/connected_client.h"
#include "wire/envelope.h"
#include "wire/framing.h"

namespace tarvo {
namespace {

using pb::account::LoginRsp;
using testing::IsEmpty;

constexpr Uid OTHER_UID = 100007;
constexpr const char* OTHER_OPEN_ID = "channel-b";

// The player of this fixture faces another one, who already has an account and a role. Some tests
// below use the helpers here; others start a server of their own or open further links.
class StandInLogins : public test::ConnectedTest {
 protected:
  StandInLogins() {
    connect(AUTH_NAME);
    server.actAs(OTHER_UID, [](const devserver::Player& other) {
      devserver::Account& account = devserver::Accounts(other).add();
      account.open_id = OTHER_OPEN_ID;
      account.channel_id = "100000001";
      account.roles[1] = OTHER_UID;
      other.state<devserver::Role>().open_id = OTHER_OPEN_ID;
      other.state<devserver::Role>().name = "Bram";
    });
  }

  // The result of a channel login with that open id and token, 0 on success.
  int channelLogin(const std::string& open_id, const std::string& token) {
    int result = -1;
    auto login = request(*this, pb::CSAccountCmd_OpenIDLogin);
    login->mutable_openidinfo()->set_channelid("100000001");
    login->mutable_openidinfo()->set_openid(open_id);
    login->mutable_openidinfo()->set_token(token);
    login.onFailure([&result](int refused) { result = refused; });
    login.send([&result](const LoginRsp&) { result = 0; });
    settle();
    return result;
  }

  // The result of a request on the authentication or game link, 0 on success.
  template <typename Command, typename Fill>
  int answerTo(const Command& command, const Fill& fill) {
    // Stays -1 when no answer comes, which matches neither 0 nor a refusal.
    int result = -1;
    auto sent = request(*this, command);
    // The caller fills the block in place, so one helper serves commands whose blocks have
    // different types.
    fill(*sent);
    sent.onFailure([&result](int refused) { result = refused; });
    // The handler takes no argument, so it does for any type of reply.
    sent.send([&result] { result = 0; });
    settle();
    return result;
  }

  std::size_t accountsBoundTo(const std::string& open_id) {
    std::size_t count = 0;
    server.actAs(UID, [&](const devserver::Player& self) {
      // Adds 1 when an account with that open id is found and 0 when the search gives null, so the
      // answer is 0 or 1.
      count += devserver::Accounts(self).with(&devserver::Account::open_id, open_id) != nullptr;
    });
    return count;
  }
};

TEST_F(StandInLogins, AnotherPlayersOpenIdIsNeitherToldNorEnoughToSignIn) {
  std::vector<std::string> told;
  auto ask = request(*this, pb::CSPlayerInfoCmd_GetOpenIDList);
  ask->add_uidlist(OTHER_UID);
  ask.send([&told](const pb::player_info::GetOpenIDListRsp& reply) {
    for (const auto& entry : reply.openidlist()) told.push_back(entry.openid());
  });
  settle();
  EXPECT_THAT(told, IsEmpty());

  // The three tokens are none at all, a real one that belongs to another id, and one of plausible
  // length.
  EXPECT_EQ(channelLogin(OTHER_OPEN_ID, ""), devserver::ERR_CHANNEL_TOKEN);
  EXPECT_EQ(channelLogin(OTHER_OPEN_ID, server.channelToken("someone else")), devserver::ERR_CHANNEL_TOKEN);
  EXPECT_EQ(channelLogin(OTHER_OPEN_ID, std::string(64, '0')), devserver::ERR_CHANNEL_TOKEN);
  EXPECT_EQ(accountsBoundTo(OTHER_OPEN_ID), 1u);

  // Shows that the id, the channel and the account were in order all along, and that the token
  // made the difference.
  EXPECT_EQ(channelLogin(OTHER_OPEN_ID, server.channelToken(OTHER_OPEN_ID)), 0);
}

// Binding an open id to an account is a login by it from then on: it needs the channel's token too.
TEST_F(StandInLogins, NoBindingTakesAnOpenIdWithoutItsToken) {
  constexpr const char* UNBOUND = "channel-c";
  // Prepares one account for each way of binding that signs in by itself: one with a name and
  // password, and one known by the key of its device. Without them the bindings could be refused
  // for a reason other than the token.
  server.actAs(UID, [](const devserver::Player& self) {
    devserver::Account& account = devserver::Accounts(self).add();
    account.name = "Alice";
    account.password_hash = devserver::hashPassword("swordfish");
    account.roles[1] = UID;
    devserver::Accounts(self).add().guest_key_hash = devserver::hashGuestKey("a device");
  });
  const auto channel = [](auto& info, const std::string& open_id, const std::string& token) {
    info.set_channelid("100000001");
    info.set_openid(open_id);
    info.set_token(token);
  };
  const auto guest_binding = [&](const std::string& open_id, const std::string& token) {
    // The device named here has to be the one whose key was stored above.
    return answerTo(pb::CSAccountCmd_TouristBinding, [&](pb::account::Credentials& binding) {
      binding.set_hardwarename("a device");
      channel(*binding.mutable_openidinfo(), open_id, token);
    });
  };
  const auto official_binding = [&](const std::string& open_id, const std::string& token) {
    return answerTo(pb::CSAccountCmd_OpenIDBindOfficial, [&](pb::account::Credentials& binding) {
      binding.mutable_accountinfo()->set_name("Alice");
      binding.mutable_accountinfo()->set_passwd("swordfish");
      channel(*binding.mutable_openidinfo(), open_id, token);
    });
  };
  // Carries no credentials, because this command binds the account of the player on the link.
  const auto game_binding = [&](const std::string& open_id, const std::string& token) {
    return answerTo(pb::CSBindingCmd_OpenID,
                    [&](pb::binding::OpenIDReq& binding) { channel(*binding.mutable_openidinfo(), open_id, token); });
  };
  // The three lambdas have three types, and a braced list needs one, hence the std::function
  // around each.
  for (const auto& bind : {std::function<int(const std::string&, const std::string&)>(guest_binding),
                           std::function<int(const std::string&, const std::string&)>(official_binding),
                           std::function<int(const std::string&, const std::string&)>(game_binding)}) {
    // Takes an id that is bound already and one that is free. Both must fail with the same error,
    // so that the answer does not tell which ids are in use.
    for (const std::string open_id : {OTHER_OPEN_ID, UNBOUND}) {
      EXPECT_EQ(bind(open_id, ""), devserver::ERR_CHANNEL_TOKEN) << open_id;
      EXPECT_EQ(bind(open_id, server.channelToken("someone else")), devserver::ERR_CHANNEL_TOKEN) << open_id;
    }
  }
  // The refusals changed nothing: the bound id keeps its account and the free one still has none.
  EXPECT_EQ(accountsBoundTo(OTHER_OPEN_ID), 1u);
  EXPECT_EQ(accountsBoundTo(UNBOUND), 0u);

  // The same binding with the right token succeeds, so the refusals above were not due to a broken
  // request.
  EXPECT_EQ(game_binding(UNBOUND, server.channelToken(UNBOUND)), 0);
  EXPECT_EQ(accountsBoundTo(UNBOUND), 1u);
}

TEST_F(StandInLogins, NoReplyCarriesAPassword) {
  std::vector<std::string> passwords;
  const auto send = [&](const auto& command) {
    auto login = request(*this, command);
    login->mutable_accountinfo()->set_name("Alice");
    login->mutable_accountinfo()->set_passwd("swordfish");
    login.send([&passwords](const LoginRsp& reply) {
      // Notes one entry for each answer, blank if it carries no password. A request without an
      // answer would leave the list too short for the check below.
      passwords.push_back(reply.accountinfo().has_passwd() ? reply.accountinfo().passwd() : "");
    });
    settle();
  };
  // The order matters: the login uses the account that the registration makes.
  send(pb::CSAccountCmd_Register);
  send(pb::CSAccountCmd_Login);
  EXPECT_THAT(passwords, testing::ElementsAre("", ""));
}

// Sends the bytes on a link of its own to the stand-in's port, polling both, until the link closes or `enough` says
// so of what has come since it was last asked. Answers all that came.
std::string exchange(devserver::DevServer& server, int port, const std::string& bytes,
                     const std::function<bool(const std::string&)>& enough) {
  TcpStream link(devserver::LOOPBACK, port);
  std::string received;
  bool sent = false;
  // Client and server run in one thread, so each round moves both a little; waiting for either
  // alone would never end. After 2000 rounds it gives up and answers what it has, so the caller
  // sees a missing reply as a short string.
  for (int round = 0; round < 2000; ++round) {
    const TcpStream::State state = link.poll();
    if (state == TcpStream::State::OPEN && !sent) sent = link.write(bytes);
    // Reads after the state was taken and before the loop can end, so bytes that came together
    // with the close are not lost.
    const std::string fresh = link.read();
    received += fresh;
    if (enough(fresh) || state == TcpStream::State::CLOSED) break;
    // The argument is the time that passes on the server's own clock, here at most 2000 * 0.01 =
    // 20 for one exchange. The limits on links go by real time instead, which is why the tests of
    // them sleep and poll with 0.
    server.poll(0.01);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return received;
}

// The result of one request to that server, or nothing when no answer came.
template <typename Block>
std::optional<int> resultOf(devserver::DevServer& server, std::string_view name, const CommandInfo& command,
                            const Block& block) {
  // Lives outside the callback because a message may be spread over several reads.
  FrameReader replies;
  std::optional<int> result;
  exchange(server, server.port(name), frameMessage(Envelope::request(command, block).encode()),
           [&](const std::string& fresh) {
             replies.append(fresh);
             while (const auto message = replies.next()) {
               const auto envelope = Envelope::decode(*message);
               // Messages under another name do not count as the answer and are passed over.
               if (envelope && envelope->name() == command.name) result = envelope->result();
             }
             return result.has_value();
           });
  return result;
}

// Cuts before the first line end: "HTTP/1.0 404 Not Found\r\n..." gives "HTTP/1.0 404 Not Found".
// Without a line end the whole text comes back, and an empty answer stays empty.
std::string statusLineOf(const std::string& answer) { return answer.substr(0, answer.find('\r')); }

pb::account::Credentials guestLogin(const std::string& device) {
  pb::account::Credentials login;
  login.set_hardwarename(device);
  return login;
}

// Sets the start time and leaves the other options at their defaults, so a test changes just the
// ones it is about.
devserver::DevServer::Options quietServer() { return {.start_time = devserver::DevServer::VIRTUAL_START_TIME}; }

TEST_F(StandInLogins, WrongPasswordsRestTheAccountForTheirLinkAndTheLinkButNobodyElse) {
  // Uses the fixture's one link each time, so the failures add up there.
  const auto login = [this](const std::string& password) {
    int result = -1;
    auto attempt = request(*this, pb::CSAccountCmd_Login);
    attempt->mutable_accountinfo()->set_name("Alice");
    attempt->mutable_accountinfo()->set_passwd(password);
    attempt.onFailure([&result](int refused) { result = refused; });
    attempt.send([&result](const LoginRsp&) { result = 0; });
    settle();
    return result;
  };
  auto sign_up = request(*this, pb::CSAccountCmd_Register);
  sign_up->mutable_accountinfo()->set_name("Alice");
  sign_up->mutable_accountinfo()->set_passwd("swordfish");
  sign_up.send([](const LoginRsp&) {});
  settle();

  std::vector<int> results;
  for (int attempt = 0; attempt < 50; ++attempt) results.push_back(login("wrong one"));
  // The two counts make up all 50 tries: were the limit 5, there would be 5 wrong passwords and 45
  // refusals untried. The limit has to be below 50 for the second kind to appear.
  EXPECT_EQ(std::ranges::count(results, devserver::ERR_WRONG_PASSWORD), devserver::PasswordGuard::ACCOUNT_TRIES);
  EXPECT_EQ(std::ranges::count(results, devserver::ERR_TOO_MANY_TRIES), 50 - devserver::PasswordGuard::ACCOUNT_TRIES);
  // While the account rests even the right password is turned away, so a guesser cannot tell that
  // it was right.
  EXPECT_EQ(login("swordfish"), devserver::ERR_TOO_MANY_TRIES) << "the account rests for this link";
  pb::account::Credentials owner;
  owner.mutable_accountinfo()->set_name("Alice");
  owner.mutable_accountinfo()->set_passwd("swordfish");
  // resultOf() opens a link of its own, to which the failures of the fixture's link do not apply.
  EXPECT_EQ(resultOf(server, AUTH_NAME, pb::CSAccountCmd_Login, owner), 0) << "its owner, on a link of their own";
  EXPECT_EQ(resultOf(server, AUTH_NAME, pb::CSAccountCmd_TouristLogin, guestLogin("another device")), 0);

  // Lets the whole rest pass on the server's clock in one step, without any real waiting.
  server.poll(devserver::PasswordGuard::ACCOUNT_REST);
  EXPECT_EQ(login("swordfish"), 0);
  EXPECT_EQ(login(std::string(33, 'x')), devserver::ERR_ILLEGAL_REQ) << "too long to be checked";

  auto long_name = request(*this, pb::CSAccountCmd_Login);
  long_name->mutable_accountinfo()->set_name(std::string(33, 'A'));
  long_name->mutable_accountinfo()->set_passwd("swordfish");
  // Sent without a handler for success, so an accepted login would leave the -1 and fail the
  // check.
  int result = -1;
  long_name.onFailure([&result](int refused) { result = refused; });
  long_name.send();
  settle();
  EXPECT_EQ(result, devserver::ERR_ILLEGAL_REQ) << "a name too long is not looked for";
}

// Links are few and must speak: one beyond the limit is closed at once, and one silent for long is ended.
TEST(StandIn, TakesSoManyLinksAndEndsSilentOnes) {
  devserver::DevServer::Options options = quietServer();
  // Three links at most, and half a second of real time for a silent one.
  options.link_limits = {.most = 3, .idle = std::chrono::milliseconds(500)};
  devserver::DevServer server(options);
  std::vector<std::unique_ptr<TcpStream>> links;
  // Reads from each link besides polling it, so that waiting bytes do not pile up. What it returns
  // is the state as the client's side sees it, which may lag behind the server's.
  const auto states = [&] {
    std::vector<TcpStream::State> all;
    for (auto& link : links) {
      all.push_back(link->poll());
      link->read();
    }
    return all;
  };
  using enum TcpStream::State;
  // Each link finishes connecting and the server is polled before the next one starts, so they
  // arrive in this order and the fourth is the surplus one.
  for (int opened = 0; opened < 4; ++opened) {
    links.push_back(std::make_unique<TcpStream>(devserver::LOOPBACK, server.port(AUTH_NAME)));
    while (links.back()->poll() == CONNECTING) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server.poll(0);
  }
  // The close takes a moment to reach the client, so this looks for up to 1000 rounds and stops as
  // soon as it shows.
  for (int round = 0; round < 1000 && states().back() != CLOSED; ++round) {
    server.poll(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_THAT(states(), testing::ElementsAre(OPEN, OPEN, OPEN, CLOSED)) << "the fourth is one too many";

  // The first beats, the others are silent.
  const auto start = std::chrono::steady_clock::now();
  // Runs 900 ms against a limit of 500, which leaves room for a slow machine. The first link beats
  // about every 20 ms, far more often than it has to.
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(900)) {
    // An empty frame is enough to count as a sign of life.
    links[0]->write(frameMessage(""));
    server.poll(0);
    states();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_THAT(states(), testing::ElementsAre(OPEN, CLOSED, CLOSED, CLOSED));
}

// Links that sign in nobody cannot keep others out, nor have the stand-in hold their bytes for them: a full server
// gives the place of one that has said nothing to a newcomer, a message begun must be finished soon, and the links
// together hold little.
TEST(StandIn, LinksThatSignInNobodyNeitherFillTheServerNorItsMemory) {
  devserver::DevServer::Options options = quietServer();
  // The numbers fit the steps below: 200 ms to finish a message is less than the waits of 250 and
  // 300 ms, and 100000 bytes hold one part of 60000 but not two.
  options.link_limits = {.most = 3, .whole = std::chrono::milliseconds(200), .held = 100000};
  devserver::DevServer server(options);
  std::vector<std::unique_ptr<TcpStream>> links;
  const auto open = [&] {
    links.push_back(std::make_unique<TcpStream>(devserver::LOOPBACK, server.port(AUTH_NAME)));
    while (links.back()->poll() == TcpStream::State::CONNECTING)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server.poll(0);
  };
  // Keeps the newest link beating for the given time, then answers the states. The loop tests at
  // its end, so at least one beat is sent even for a very short time.
  const auto states = [&](std::chrono::milliseconds beating) {
    const auto start = std::chrono::steady_clock::now();
    do {
      links.back()->write(frameMessage(""));
      server.poll(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() - start < beating);
    std::vector<TcpStream::State> all;
    for (auto& link : links) {
      // Polls, reads what has come, and polls again, so that the state noted is the one after the
      // last bytes were taken.
      link->poll();
      link->read();
      all.push_back(link->poll());
    }
    return all;
  };
  using enum TcpStream::State;
  const LogCapture log;
  open();
  open();
  // Makes the first two links older than the 200 ms before the next two come. The third takes the
  // last free place, and for the fourth the server gives up the first.
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  open();
  open();
  EXPECT_THAT(states(std::chrono::milliseconds(50)), testing::ElementsAre(CLOSED, OPEN, OPEN, OPEN))
      << "the first had said nothing for longest";

  // The length is given to the constructor because the text begins with zero bytes, at which a
  // plain C string would end. The header announces 0x64 = 100 bytes and ten follow, so the message
  // stays unfinished past the 200 ms. The third link, which has begun nothing, stays open.
  links[1]->write(std::string("\0\0\0\x64", 4) + "ten bytes.");
  EXPECT_THAT(states(std::chrono::milliseconds(300)), testing::ElementsAre(CLOSED, CLOSED, OPEN, OPEN))
      << "the second began a message and did not finish it";

  // A frame of 80000 bytes cut off at 60000. The third link's part fits under the 100000; with the
  // fourth's it would be 120000, so the fourth is closed.
  const std::string begun = frameMessage(std::string(80000, 'x')).substr(0, 60000);
  links[2]->write(begun);
  links[3]->write(begun);
  // Waits just 50 ms, well within the 200, so the third link is not closed for its unfinished
  // message before this looks.
  EXPECT_THAT(states(std::chrono::milliseconds(50)), testing::ElementsAre(CLOSED, CLOSED, OPEN, CLOSED))
      << "the fourth's part would take the bytes held over the limit";
  EXPECT_TRUE(log.contains("bytes of messages"));
}

// Clients that send their requests slowly, or never finish them, keep no other waiting and are let go at the deadline.
TEST(StandIn, SlowWebClientsKeepNobodyWaiting) {
  devserver::DevServer::Options options = quietServer();
  // The time for a whole request, counted in real time.
  options.link_limits.whole = std::chrono::milliseconds(300);
  devserver::DevServer server(options);
  const int port = server.port(devserver::WEB_NAME);
  std::vector<std::unique_ptr<TcpStream>> slow;
  for (int opened = 0; opened < 4; ++opened) {
    slow.push_back(std::make_unique<TcpStream>(devserver::LOOPBACK, port));
    while (slow.back()->poll() == TcpStream::State::CONNECTING)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Stops in the middle of the request line, so the server cannot answer yet.
    slow.back()->write("GET /pat");
  }
  // Asks while the four are still unfinished, and stops at the blank line after the headers
  // without waiting for the link to close. Any proper answer would do; an unknown path gives a
  // plain 404.
  const std::string answer =
      exchange(server, port, "GET /nowhere HTTP/1.1\r\nHost: here\r\n\r\n",
               [](const std::string& fresh) { return fresh.find("\r\n\r\n") != std::string::npos; });
  EXPECT_THAT(statusLineOf(answer), testing::HasSubstr("404"));

  std::vector<std::string> heard(slow.size());
  // 40 rounds of 20 ms make 800 ms, well past the 300.
  for (int round = 0; round < 40; ++round) {
    // The deadline holds for the request as a whole: if each byte renewed it, this client would
    // never be let go.
    slow[0]->write("c");  // a byte now and then: slow, not silent
    server.poll(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (std::size_t each = 0; each < slow.size(); ++each) {
      slow[each]->poll();
      // Gathers what comes in over the rounds, since the answer may arrive well before the last
      // one.
      heard[each] += slow[each]->read();
    }
  }
  for (std::size_t each = 0; each < slow.size(); ++each) {
    EXPECT_EQ(slow[each]->poll(), TcpStream::State::CLOSED);
    EXPECT_THAT(statusLineOf(heard[each]), testing::HasSubstr("408"));
  }
}

// The feedback and report services keep only what is of a sensible size, and only what the session of the player in
// whose name it comes carries: the answer, or the status of a refusal.
TEST(StandIn, KeepsNoFeedbackNorReportOutOfBoundsOrInAnothersName) {
  devserver::DevServer server(quietServer());
  // Posts the body as JSON and answers the reply's body or, when that is empty, the status.
  const auto posted = [&server](const std::string& path, const Json& body, const std::string& session) {
    const std::string text = body.dump();
    // The callback never has enough, so the exchange goes on until the server closes the link.
    const std::string answer =
        exchange(server, server.port(devserver::WEB_NAME),
                 fmt::format("POST {} HTTP/1.0\r\nAuthorization: Session {}\r\nContent-Length: {}\r\n\r\n{}", path,
                             session, text.size(), text),
                 [](const std::string&) { return false; });
    const std::string body_text = answer.substr(answer.find("\r\n\r\n") + 4);
    // Drops the 9 characters of "HTTP/1.0 ", so that "HTTP/1.0 403 Forbidden" becomes "403
    // Forbidden".
    return body_text.empty() ? statusLineOf(answer).substr(9) : body_text;
  };
  constexpr Uid SENDER = 100005;
  const std::string long_text(1001, 'x');
  // All three come with a session that is not the sender's. The first has sensible sizes and fails
  // on the session; the other two are too long, in the text or in the third field, and get the
  // number for that. So the size is looked at before the session.
  for (const auto& [feedback, answer] : std::vector<std::pair<Json, std::string>>{
           {Json::array({SENDER, "More heroes", 0, 0, "a@b.example"}), "403 Forbidden"},
           {Json::array({SENDER, long_text, 0, 0, 0}), "[2]"},
           {Json::array({SENDER, "More heroes", std::string(101, 'x'), 0, 0}), "[2]"}}) {
    EXPECT_EQ(posted("/Back/Tease/tease", feedback, "guessed"), answer) << feedback.dump().substr(0, 40);
  }
  // The reports behave alike, but this service answers 1 where the feedback's answers 2.
  for (const auto& [line, answer] :
       std::vector<std::pair<std::string, std::string>>{{"a rude line", "403 Forbidden"}, {long_text, "[1]"}}) {
    const Json report = Json::array({SENDER, 1, OTHER_UID, "Bram", 3, line, "host", "1"});
    EXPECT_EQ(posted("/Back/Inform/receive", report, "guessed"), answer) << line.substr(0, 20);
  }
}

TEST(StandIn, TheDevelopersPanelAnswersOnlyWhenSwitchedOn) {
  for (const bool switched_on : {false, true}) {
    devserver::DevServer::Options options = quietServer();
    options.gm_panel = switched_on;
    devserver::DevServer server(options);
    // Treats the link as a player's without a login, so that the refusal with the panel off comes
    // from the switch and not from a missing login.
    server.trustLinksAs(100001);
    pb::gm::OptReq request;
    request.set_opttype(pb::gm::CSGMOptType_Res);
    EXPECT_EQ(resultOf(server, GAME_NAME, pb::CSGMCmd_Opt, request), switched_on ? 0 : devserver::ERR_ILLEGAL_REQ);
  }
}

// What a peer sends that nothing answers is its fault, not the stand-in's: refused with a warning.
TEST(StandIn, RefusesAnUnknownRequestWithAWarning) {
  devserver::DevServer server(quietServer());
  // Starts after the server is up, so what the server logs at its start is not counted.
  const LogCapture log;
  EXPECT_EQ(resultOf(server, AUTH_NAME, pb::CSGMCmd_Opt, pb::gm::OptReq()), devserver::RESULT_UNKNOWN_REQUEST)
      << "a game server's command on the authentication server";
  const std::string answer = exchange(server, server.port(devserver::WEB_NAME), "GET /nowhere HTTP/1.0\r\n\r\n",
                                      [](const std::string&) { return false; });
  EXPECT_THAT(statusLineOf(answer), testing::HasSubstr("404"));
  EXPECT_THAT(log.errors(), IsEmpty());
  EXPECT_TRUE(log.contains("does not know"));
}

TEST(StandIn, ServesOnlyThePatchArchivesItLists) {
  const test::TempFolder folder;
  ASSERT_TRUE(writeFileAtomic(folder.path() / "secret.sqlite", "the store"));
  ASSERT_TRUE(writeFileAtomic(folder.path() / "1.0.0300005_patch.zip", "an archive"));
  // The name has the form of an archive but leads to the other file, so a check of names alone
  // would hand that out.
  std::filesystem::create_symlink(folder.path() / "secret.sqlite", folder.path() / "1.0.0300006_patch.zip");
  devserver::DevServer::Options options = quietServer();
  options.patch_folder = folder.path();
  devserver::DevServer server(options);
  const auto get = [&server](const std::string& name) {
    return statusLineOf(exchange(server, server.port(devserver::WEB_NAME), "GET /patches/" + name + " HTTP/1.0\r\n\r\n",
                                 [](const std::string&) { return false; }));
  };
  // The real archive is served, so the refusals that follow are not due to a wrong path or folder.
  EXPECT_THAT(get("1.0.0300005_patch.zip"), testing::HasSubstr("200"));
  EXPECT_THAT(get("1.0.0300006_patch.zip"), testing::HasSubstr("404"));
  EXPECT_THAT(get("secret.sqlite"), testing::HasSubstr("404"));
  // %2F stands for a slash, so the name would lead out of the folder once it is decoded.
  EXPECT_THAT(get("..%2Fsecret.sqlite"), testing::HasSubstr("404"));
}

// A package is read and hashed when it is new or its size or time has changed, not for every list.
TEST(StandIn, HashesEachPatchArchiveOnceUntilItChanges) {
  const test::TempFolder folder;
  const Path package = folder.path() / "1.0.0300005_patch.zip";
  devserver::DevServer::Options options = quietServer();
  options.patch_folder = folder.path();
  devserver::DevServer server(options);
  // Asks for the list as a client of an older version and answers the first archive's hash, or
  // "none" for an empty list.
  const auto listed = [&server] {
    pb::patch::FetchReq fetch;
    fetch.set_version("1.0.0300000");
    FrameReader replies;
    std::string sha256;
    exchange(server, server.port(PATCH_NAME), frameMessage(Envelope::request(pb::CSPatchCmd_Fetch, fetch).encode()),
             [&](const std::string& fresh) {
               replies.append(fresh);
               // A part of a message gives nothing yet, and the exchange goes on until the whole
               // reply is there.
               const auto reply = replies.next();
               if (!reply) return false;
               const auto listing = Envelope::decode(*reply)->block<pb::patch::FetchRsp>();
               sha256 = listing.patchinfo().patchs().empty() ? "none" : listing.patchinfo().patchs(0).sha256();
               return true;
             });
    return sha256;
  };
  const auto write = [&package](const std::string& bytes, std::filesystem::file_time_type time) {
    ASSERT_TRUE(writeFileAtomic(package, bytes));
    // Comes after the writing, which sets a time of its own.
    std::filesystem::last_write_time(package, time);
  };
  const auto noon = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  // "first" and "other" have five bytes each, so with the same time the file looks unchanged from
  // outside.
  write("first", noon);
  const std::string first = listed();
  write("other", noon);
  // The content did change, and the old hash shows that it was not read.
  EXPECT_EQ(listed(), first) << "the same size and time: not read again";
  // The same bytes as before with a time one second later: now the file is read again, and its
  // hash differs from the first.
  write("other", noon + std::chrono::seconds(1));
  const std::string other = listed();
  EXPECT_NE(other, first) << "a later time";
  // Six bytes with the time left as it was, so the size alone has to give the change away.
  write("longer", noon + std::chrono::seconds(1));
  EXPECT_NE(listed(), other) << "another size";
}

TEST(StandIn, ChecksOnePasswordAPollAndAnswersTheRestMeanwhile) {
  devserver::DevServer server(quietServer());
  pb::account::Credentials sign_up;
  sign_up.mutable_accountinfo()->set_name("Alice");
  sign_up.mutable_accountinfo()->set_passwd("swordfish");
  ASSERT_EQ(resultOf(server, AUTH_NAME, pb::CSAccountCmd_Register, sign_up), 0);

  const auto framed = [](const CommandInfo& command, const pb::account::Credentials& block) {
    return frameMessage(Envelope::request(command, block).encode());
  };
  std::vector<std::unique_ptr<TcpStream>> links;
  // Two logins that need a password checked and, behind them, a guest login that needs none.
  for (const std::string& bytes : {framed(pb::CSAccountCmd_Login, sign_up), framed(pb::CSAccountCmd_Login, sign_up),
                                   framed(pb::CSAccountCmd_TouristLogin, guestLogin("a device"))}) {
    auto& link = links.emplace_back(std::make_unique<TcpStream>(devserver::LOOPBACK, server.port(AUTH_NAME)));
    while (link->poll() == TcpStream::State::CONNECTING) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(link->write(bytes));
  }
  // Tells for each link whether anything came since the last call. Reading empties the link, so an
  // answer seen once does not show again.
  const auto answered = [&links] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::vector<bool> replied;
    for (auto& link : links) {
      link->poll();
      replied.push_back(!link->read().empty());
    }
    return replied;
  };
  // Gives the bytes time to arrive, so that a single poll finds all three requests waiting.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  server.poll(0);
  // One poll checks the first password and also answers the guest, who came last. The second login
  // waits.
  EXPECT_THAT(answered(), testing::ElementsAre(true, false, true));
  server.poll(0);
  // The next poll takes the login that was left over; the other two links have nothing new.
  EXPECT_THAT(answered(), testing::ElementsAre(false, true, false));
}

// One link's many logins take their turns after a later link's: the later one waits for one of them, not for all.
TEST(StandIn, ALaterLinksLoginTakesItsTurnBetweenAnEarlierLinksRetries) {
  devserver::DevServer server(quietServer());
  server.actAs(0, [](const devserver::Player& anyone) {
    // Hashed once and shared by the six accounts, which are told apart by their names alone.
    const std::string hash = devserver::hashPassword("swordfish");
    for (const char* name : {"Alice", "Bram", "Cora", "Dario", "Edda", "Finn"}) {
      devserver::Account& account = devserver::Accounts(anyone).add();
      account.name = name;
      account.password_hash = hash;
    }
  });
  const auto login = [](const char* name, const char* password) {
    pb::account::Credentials block;
    block.mutable_accountinfo()->set_name(name);
    block.mutable_accountinfo()->set_passwd(password);
    return frameMessage(Envelope::request(pb::CSAccountCmd_Login, block).encode());
  };
  // Each try is for another account, so no account reaches its limit of wrong passwords. All five
  // go out in a single write.
  std::string retries;
  for (const char* name : {"Bram", "Cora", "Dario", "Edda", "Finn"}) retries += login(name, "wrong one");
  struct Client {
    std::unique_ptr<TcpStream> link;
    FrameReader replies;
    // Counts over the whole test and is not reset between polls.
    int answered = 0;
  };
  std::array<Client, 2> clients;
  for (Client& client : clients) {
    client.link = std::make_unique<TcpStream>(devserver::LOOPBACK, server.port(AUTH_NAME));
    while (client.link->poll() == TcpStream::State::CONNECTING)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Polled after each connection, so that the first client's link is the earlier one for the
    // server.
    server.poll(0);  // taken in this order
  }
  ASSERT_TRUE(clients[0].link->write(retries));
  ASSERT_TRUE(clients[1].link->write(login("Alice", "swordfish")));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::vector<std::pair<int, int>> answered;
  // Three polls allow three password checks, too few for the six logins waiting, so the order
  // shows.
  for (int poll = 0; poll < 3; ++poll) {
    server.poll(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (Client& client : clients) {
      client.link->poll();
      client.replies.append(client.link->read());
      while (client.replies.next()) ++client.answered;
    }
    answered.emplace_back(clients[0].answered, clients[1].answered);
  }
  // The pairs count answers so far: the first link gets two, and then the later link has its turn
  // while three of the first's five still wait.
  EXPECT_THAT(answered, testing::ElementsAre(std::pair(1, 0), std::pair(2, 0), std::pair(2, 1)));
}

// A first guest is named from its device, so that players who each start a stand-in of their own are not all alike.
TEST(StandIn, NamesTheFirstGuestsOfStandInsByTheirDevices) {
  // Starts a new server for each device, so that each guest is the first one there.
  const auto firstGuestOf = [](const std::string& device) {
    devserver::DevServer server(quietServer());
    EXPECT_EQ(resultOf(server, AUTH_NAME, pb::CSAccountCmd_TouristLogin, guestLogin(device)), 0);
    std::string name;
    server.actAs(OTHER_UID, [&](const devserver::Player& anyone) {
      // Finds the account by the hash of the device's key, as the account does not hold the
      // device's name itself.
      const auto* guest =
          devserver::Accounts(anyone).with(&devserver::Account::guest_key_hash, devserver::hashGuestKey(device));
      // Stays blank if no account is found, which the check for "" below would catch.
      if (guest) name = guest->name;
    });
    return name;
  };
  std::set<std::string> names;
  for (const char* device : {"a phone", "a tablet", "a desktop", "a laptop"}) names.insert(firstGuestOf(device));
  EXPECT_FALSE(names.contains(""));
  // The set drops equal names. Three of four is enough, which allows one pair of devices to share
  // a name.
  EXPECT_GE(names.size(), 3U) << "four first guests, on four stand-ins";
}

TEST(StandIn, KeepsEachAccountARowAndTakesOverTheOldSingleRecord) {
  const test::TempFolder folder;
  const Path file = folder.path() / "store.sqlite";
  // The old form: one record for holder 0 with all accounts in it, as pairs of an id and an
  // account, and the last id given out.
  const std::string earlier = Json{
      {"by_id",
       {{1, {{"id", 1}, {"name", "Alice"}, {"password_hash", devserver::hashPassword("swordfish")}}},
        {2, {{"id", 2}, {"name", "Bram"}, {"password_hash", devserver::hashPassword("hunter22")}}}}},
      {"last_id", 2},
      {"last_uid", 100005}}.dump();
  // The store is a temporary, gone at the end of this line, before the server opens the same file.
  devserver::Store(file).write({{0, "Accounts", earlier}});

  devserver::DevServer::Options options = quietServer();
  options.store_file = file;
  {
    devserver::DevServer server(options);
    pb::account::Credentials login;
    login.mutable_accountinfo()->set_name("Bram");
    login.mutable_accountinfo()->set_passwd("hunter22");
    // The password was hashed into the old record, so this login works only if the accounts were
    // taken over from there.
    EXPECT_EQ(resultOf(server, AUTH_NAME, pb::CSAccountCmd_Login, login), 0);
    login.mutable_accountinfo()->set_name("Cora");
    // A new account beside the old ones: with 2 as the last id it has to become 3.
    EXPECT_EQ(resultOf(server, AUTH_NAME, pb::CSAccountCmd_Register, login), 0);
  }
  // Opened after the block above has ended the server, so this reads what was left in the file.
  const devserver::Store store(file);
  EXPECT_THAT(store.holdersOf("Account"), testing::ElementsAre(1, 2, 3));
  EXPECT_THAT(store.read(3, "Account").value_or(""), testing::HasSubstr("Cora"));
  // The old record may be gone or stay without the accounts; both pass, since a missing one reads
  // as blank.
  EXPECT_THAT(store.read(0, "Accounts").value_or(""), testing::Not(testing::HasSubstr("Alice")));
  // Looks up a holder by a field inside the stored account, which the separate rows make possible.
  EXPECT_THAT(store.holdersWhere("Account", "$.name", "Alice"), testing::ElementsAre(1));
}

TEST(StandIn, KeepsItsStoreToItsOwner) {
  using std::filesystem::perms;
  const test::TempFolder folder;
  const Path old = folder.write("old.sqlite", "");
  // Everybody may read this file at first, so the server has to narrow the rights of a store it
  // finds.
  std::filesystem::permissions(old, perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
  // The second path lies in a folder that does not exist yet, so the server makes both the folder
  // and the file.
  for (const Path& file : {old, folder.path() / "made" / "store.sqlite"}) {
    devserver::DevServer::Options options = quietServer();
    options.store_file = file;
    { devserver::DevServer server(options); }
    // The mask leaves the nine bits for owner, group and others, so further flags on the file do
    // not matter.
    EXPECT_EQ(std::filesystem::status(file).permissions() & perms::all, perms::owner_read | perms::owner_write);
  }
  // The folder keeps the execute bit for its owner, who could not reach the file in it otherwise.
  EXPECT_EQ(std::filesystem::status(folder.path() / "made").permissions() & perms::all, perms::owner_all);
}

}  // namespace
}  // namespace tarvo
