// What the stand-in's logins must not let one player do to another.
#include <gmock/gmock.h>

#include "devserver/accounts.h"
#include "devserver/possessions.h"
#include "frame/request.h"
#include "frame/socket_mgr.h"
#include "proto/account.h"
#include "proto/player_info.h"
#include "tests/support/frame/connected_client.h"

namespace tarvo {
namespace {

using pb::account::LoginRsp;
using testing::IsEmpty;

constexpr Uid OTHER_UID = 100007;
constexpr const char* OTHER_OPEN_ID = "channel-b";

class StandInLogins : public test::ConnectedTest {
 protected:
  StandInLogins() {
    connect(AUTH_NAME);
    server.actAs(OTHER_UID, [](const devserver::Player& other) {
      devserver::Account& account = other.shared<devserver::Accounts>().add();
      account.open_id = OTHER_OPEN_ID;
      account.channel_id = "100000001";
      account.roles[1] = OTHER_UID;
      other.state<devserver::Role>().open_id = OTHER_OPEN_ID;
      other.state<devserver::Role>().name = "Bram";
    });
  }

  // The result of a channel login with that open id and token, 0 on success.
  int channelLogin(const std::string& open_id, const std::string& token) {
    // Neither success nor a refusal: a login that gets no answer shows as -1.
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

  std::size_t accountsBoundTo(const std::string& open_id) {
    std::size_t count = 0;
    server.actAs(UID, [&](const devserver::Player& self) {
      // Adds the comparison itself, 1 for a match and 0 otherwise, so a second account with the
      // same open id would make 2.
      for (const auto& [id, account] : self.shared<devserver::Accounts>().by_id) count += account.open_id == open_id;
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

  // Tries an empty token, a real token made for another id and one of plausible length.
  EXPECT_EQ(channelLogin(OTHER_OPEN_ID, ""), devserver::ERR_CHANNEL_TOKEN);
  EXPECT_EQ(channelLogin(OTHER_OPEN_ID, server.channelToken("someone else")), devserver::ERR_CHANNEL_TOKEN);
  EXPECT_EQ(channelLogin(OTHER_OPEN_ID, std::string(64, '0')), devserver::ERR_CHANNEL_TOKEN);
  // The refused logins must not have made a second account for the id either.
  EXPECT_EQ(accountsBoundTo(OTHER_OPEN_ID), 1u);

  // With its own token the same id gets in, so it was the token that decided before.
  EXPECT_EQ(channelLogin(OTHER_OPEN_ID, server.channelToken(OTHER_OPEN_ID)), 0);
}

TEST_F(StandInLogins, NoReplyCarriesAPassword) {
  std::vector<std::string> passwords;
  const auto send = [&](const auto& command) {
    auto login = request(*this, command);
    login->mutable_accountinfo()->set_name("Alice");
    login->mutable_accountinfo()->set_passwd("swordfish");
    login.send([&passwords](const LoginRsp& reply) {
      // Each answer adds one entry, blank when it has no password, so the two blanks expected
      // below also show that both answers came.
      passwords.push_back(reply.accountinfo().has_passwd() ? reply.accountinfo().passwd() : "");
    });
    settle();
  };
  // Registers first, as the login needs the account to exist.
  send(pb::CSAccountCmd_Register);
  send(pb::CSAccountCmd_Login);
  EXPECT_THAT(passwords, testing::ElementsAre("", ""));
}

}  // namespace
}  // namespace tarvo
