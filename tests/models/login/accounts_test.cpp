/*
 * Checks how accounts are entered, stored, bound and logged in, with a password, as a guest or
 * through a channel's SDK. The client talks to a development server inside the test, while a
 * recording phone stands in for the platform and lets a test fire the SDK callbacks itself. What
 * is kept between runs is split between an account file and secrets stored elsewhere, so several
 * tests read the file directly or drop the proxies to start again from what was stored.
 */
#include <gmock/gmock.h>

#include "base/resources.h"
#include "config/client_localize.h"
#include "frame/server_config.h"
#include "frame/socket_mgr.h"
#include "models/login/login_proxy.h"
#include "models/login/notifications.h"
#include "platform/settings_store.h"
#include "proto/account.h"
#include "tests/support/frame/connected_client.h"
#include "tests/support/frame/recording_phone.h"
#include "wire/channel_token.h"

namespace tarvo {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

constexpr const char* FACEBOOK = "000000100";
constexpr const char* PELMORA = "000000600";
constexpr const char* VOSKU = "000000700";

Path accountFile() { return resources().writablePath() / "account_data.json"; }

class Accounts : public test::ConnectedTest {
 protected:
  Accounts() { connect(AUTH_NAME); }

  static LoginProxy& accounts() { return retrieveLoginProxy(); }
  // Dropping the proxies stands for a restart: the next accounts() call has to work from what was
  // stored.
  static void restart() { facade().removeAllProxy(); }
  static std::vector<std::string> names() {
    std::vector<std::string> all;
    for (const Account& account : accounts().accountList()) all.push_back(account.username);
    return all;
  }
};

TEST_F(Accounts, ChecksLengthsInCharacters) {
  // The Chinese name has four characters but twelve bytes in UTF-8, so counting bytes would let it
  // through. Empty fields are reported before short ones. The last pair passes both length checks
  // and fails because no guest is logged in.
  const std::array<std::string, 3> cases[] = {
      {"", "secret", "ACCOUNT_OR_PASSWD_IS_NULL"}, {"女王陛下", "secret", "ACCOUNT_TO_SHORT"},
      {"Alice", "", "ACCOUNT_OR_PASSWD_IS_NULL"},  {"Alice", "12345", "ACCOUNT_TO_SHORT"},
      {"Alice", "secret", "ACCOUNT_IS_NOT_TOUR"},
  };
  for (const auto& [name, password, key] : cases) EXPECT_EQ(accounts().touristBinding(name, password).key(), key);
}

TEST_F(Accounts, NoSecretReachesTheAccountFile) {
  accounts().touristLogin();
  accounts().addAccount("Alice", "swordfish", true);
  settle();
  const std::string file = readFile(accountFile()).value();
  // The password, the beginning of the guest key and the live session are looked for as plain text
  // anywhere in the file.
  for (const auto& secret :
       {std::string("swordfish"), std::string("tourists"), *accounts().getloginAccount()->session}) {
    EXPECT_THAT(file, Not(HasSubstr(secret)));
  }
  using std::filesystem::perms;
  // The credentials file may grant nothing to the group or to others.
  const perms rights = std::filesystem::status(resources().writablePath() / "credentials.json").permissions();
  EXPECT_EQ(rights & (perms::group_all | perms::others_all), perms::none);

  restart();
  // Nobody is logged in after the restart, but the stored credentials are enough for autoLogin()
  // to start.
  EXPECT_EQ(accounts().getloginAccount(), nullptr);
  EXPECT_TRUE(accounts().autoLogin());
  accounts().touristLogin();
  settle();
  // The guest's name is made up of two capitalised words, so it is matched by pattern. A single
  // guest entry means that the restarted client came back as the same guest.
  EXPECT_THAT(names(), ElementsAre(MatchesRegex("[A-Z][a-z]+ [A-Z][a-z]+"), "Alice"));
  EXPECT_THAT(floated, ElementsAre());
  EXPECT_FALSE(accounts().autoLogin());
}

// A reply may carry a password, as older servers' did: the client keeps the one the player typed.
TEST_F(Accounts, ThePasswordKeptIsTheOneTyped) {
  server.on(pb::CSAccountCmd_Register, [](devserver::Call&, const auto&, pb::account::LoginRsp& reply) {
    reply.set_session("a session");
    reply.mutable_accountinfo()->set_accountid(1);
    reply.mutable_accountinfo()->set_name("Alice");
    reply.mutable_accountinfo()->set_passwd("the server's");
  });
  std::vector<std::string> sent;
  server.on(pb::CSAccountCmd_Login, [&sent](devserver::Call&, const pb::account::Credentials& request, auto&) {
    sent.push_back(request.accountinfo().passwd());
  });
  accounts().addAccount("Alice", "swordfish", true);
  settle();
  // The restart makes the next login use the stored password and not one held in memory, and the
  // handler records what was sent.
  restart();
  ASSERT_TRUE(accounts().autoLogin());
  settle();
  EXPECT_THAT(sent, ElementsAre("swordfish"));
}

// The server checks one password at a time: a login kept waiting its turn past the busy indicator says so, once, and
// one answered in time says nothing.
TEST_F(Accounts, ALoginKeptWaitingForItsPasswordCheckSaysSo) {
  accounts().addAccount("Alice", "swordfish", true);
  settle();
  accounts().login1("Alice", "swordfish");
  // This login is answered without being held, so the wait ends before the notice is due.
  run(6);
  EXPECT_THAT(floated, ElementsAre());

  // The held reply lets the wait pass the limit: after three steps there is still silence, after
  // five the notice is there.
  control("hold CSAccountCmd_Login");
  accounts().login1("Alice", "swordfish");
  run(3);
  EXPECT_THAT(floated, ElementsAre());
  run(2);
  EXPECT_THAT(floated, ElementsAre(tr("LOGIN_PASSWORD_IN_LINE")));
  control("let CSAccountCmd_Login");
  run(6);
  // The late answer must complete the login without floating the notice again.
  EXPECT_EQ(floated.size(), 1U);
  EXPECT_EQ(accounts().getloginAccount()->username, "Alice");
}

TEST_F(Accounts, AnEarlierClientsSecretsMoveOutOfTheFile) {
  ASSERT_TRUE(writeFileAtomic(accountFile(), R"({"tour_key": "tourists7", "account_list": [
      {"username": "Alice", "password": "swordfish"}, {"username": "", "channel_id": "000000600"}]})"));
  // Building a book is enough to move the secrets out. This one is gone before the file is read,
  // and the next one has to find them in their new place.
  AccountBook();
  EXPECT_THAT(readFile(accountFile()).value(), AllOf(Not(HasSubstr("swordfish")), Not(HasSubstr("tourists7"))));

  AccountBook book;
  EXPECT_EQ(book.tourKey(), "tourists7");
  EXPECT_EQ(book.passwordOf(*book.find(1, "")), "swordfish");
  // The new account has no name either, like the channel account in the file. Matching by name
  // alone would merge the two and leave two entries where three are expected.
  book.putFirst({.account_id = 9});
  EXPECT_EQ(book.accounts().size(), 3U) << "two accounts without a name are not the same";
  book.removeNamed("Alice");
  // The password goes together with the removed account, so asking by id finds nothing.
  EXPECT_EQ(book.passwordOf({.account_id = 1}), "");
}

TEST_F(Accounts, SecretsLeaveTheFileEvenWhenTheProtectedStorageRefuses) {
  auto& phone = test::RecordingPhone::install(PLATFORM_ANDROID);
  // The phone now answers attempts to save a secret with a failure.
  phone.answers["saveSecret"] = {false, ""};
  ASSERT_TRUE(writeFileAtomic(accountFile(), R"({"tour_key": "tourists7", "account_list": [
      {"username": "Alice", "password": "swordfish"}]})"));
  AccountBook();
  EXPECT_THAT(readFile(accountFile()).value(), AllOf(Not(HasSubstr("swordfish")), Not(HasSubstr("tourists7"))));

  // The refusal must not cost the player anything: a second book still knows the guest key and the
  // password.
  AccountBook book;
  EXPECT_EQ(book.tourKey(), "tourists7");
  EXPECT_EQ(book.passwordOf(*book.find(1, "")), "swordfish");
}

TEST_F(Accounts, AnUnreadableFileIsSetAside) {
  // The JSON breaks off in the middle, so it cannot be parsed.
  ASSERT_TRUE(writeFileAtomic(accountFile(), R"({"tour_key": "tourists7", )"));
  accounts().touristLogin();
  settle();
  // The broken content is kept under a new name, so the guest key in it is not lost when a fresh
  // file is written.
  EXPECT_THAT(readFile(accountFile().string() + ".corrupt").value_or(""), HasSubstr("tourists7"));
}

TEST_F(Accounts, ABoundGuestLeavesTheList) {
  accounts().addAccount("Alice", "swordfish", true);
  accounts().touristLogin();
  settle();
  // With a wrong password the binding is refused and the guest stays in the list. With the right
  // one the guest entry goes and the bound account remains.
  accounts().touristBinding("Alice", "wrong one");
  settle();
  EXPECT_THAT(names(), ElementsAre(MatchesRegex("[A-Z][a-z]+ [A-Z][a-z]+"), "Alice"));
  accounts().touristBinding("Alice", "swordfish");
  settle();
  EXPECT_THAT(names(), ElementsAre("Alice"));
}

TEST_F(Accounts, FacebookOnAndroidBindsAPasswordAccount) {
  test::useEdition(FACEBOOK);
  auto& phone = test::RecordingPhone::install(PLATFORM_ANDROID);
  phone.answers["getAccountProperty"] = {true, "fb-1"};
  // Asked with 2, the phone gives the token in place of the id. The token is made by the test
  // server, so that the server will accept it.
  phone.answers["getAccountProperty(2)"] = {true, server.channelToken("fb-1")};
  // The list arrives as the text of a Lua table, with a plain and a keyed entry and both kinds of
  // quotes, and both ids must be read from it.
  phone.answers["getOpenIdList"] = {true, R"(return {"fb-2", [5] = 'fb-3'})"};
  EXPECT_THAT(LoginBase::createAccountChannelLoginHalper()->getOpenIdList(), ElementsAre("fb-2", "fb-3"));
  std::vector<bool> offers;
  facade().registerCommand(NOTI_LOGIN_SHOW_TOUR_BINDING, *this, [&offers](bool offer) { offers.push_back(offer); });

  accounts().addAccount("Alice", "swordfish", true);
  settle();
  accounts().doSdkLogin({*this, [](const ChannelCredentials& who) { accounts().bindingToOpenID(who); }});
  // One login is answered twice here: the cancel just floats its text, and the success then goes
  // on to bind the id to the password account.
  phone.last_callback("CANCEL");
  EXPECT_THAT(floated, ElementsAre("User cancel"));
  phone.last_callback("SUCCESS");
  settle();
  EXPECT_TRUE(accounts().isFacebookLogin());
  accounts().login1("Alice", "swordfish");
  settle();
  // Binding is offered for the unbound account and not again once it has gone through, even at a
  // later password login.
  EXPECT_THAT(offers, ElementsAre(true, false, false));
}

TEST_F(Accounts, FacebookOnIOSAnswersWithARecord) {
  test::useEdition(FACEBOOK);
  auto& phone = test::RecordingPhone::install(PLATFORM_IPHONE);
  ChannelCredentials got;
  accounts().doSdkLogin({*this, [&got](const ChannelCredentials& who) { got = who; }});
  // Here the outcome, the id and the token come as named fields of a record, and the channel id is
  // filled in by the client.
  phone.last_record_callback({{"param1", "SUCCESS"}, {"param2", "id"}, {"param4", "token"}});
  EXPECT_THAT(got, testing::FieldsAre(FACEBOOK, "id", "token"));
}

TEST_F(Accounts, PelmoraRepliesAreReadAsData) {
  test::useEdition(PELMORA);
  auto& phone = test::RecordingPhone::install(PLATFORM_ANDROID);
  // The first reply is code, which would end the test if it were run; it must be refused as data.
  // A result of '0' is a failed login, and an empty id is invalid even with result '1'. Just the
  // last reply yields an id.
  const std::pair<std::string, std::string> cases[] = {
      {"os.exit()", "invalid return"},
      {"{id = '7', result = '0'}", "login failed"},
      {"{id = '', result = '1'}", "invalid return"},
      {"{ id = '7', result = '1', username = '000' }", "7"},
  };
  for (const auto& [reply, expected] : cases) {
    // The id and the failure reason go into the same variable, so one comparison also shows which
    // callback was called.
    std::string outcome;
    accounts().doSdkLogin({*this, [&outcome](const ChannelCredentials& who) { outcome = who.open_id; }},
                          {*this, [&outcome](const std::string& reason) { outcome = reason; }});
    phone.last_callback(reply);
    EXPECT_EQ(outcome, expected) << reply;
  }
  // One call over the four replies: the button is shown for the successful login alone.
  EXPECT_THAT(phone.calls, Contains("PelmoraSdkWrapper.ShowPelmoraFloatingAction()").Times(1));
}

TEST_F(Accounts, APelmoraDesktopPlaysTheSdksFixedReplySigned) {
  test::useEdition(PELMORA);
  // The stored 42 must be ignored in favour of the fixed id expected below.
  settingsStore().setString("pelmora_desktop_open_id", "42");  // which earlier desktops read
  ChannelCredentials got;
  accounts().doSdkLogin({*this, [&got](const ChannelCredentials& who) { got = who; }});
  EXPECT_EQ(got.open_id, "1234678910");
  // The token has to match the id under the configured channel key, so a fixed reply still carries
  // a valid signature.
  EXPECT_TRUE(isChannelToken(serverConfig().channel_key, got.open_id, got.token));
}

TEST_F(Accounts, VoskuNamesTheAccountAndAFailedLogoutCallsNobody) {
  test::useEdition(VOSKU);
  auto& phone = test::RecordingPhone::install(PLATFORM_ANDROID);
  int calls = 0;
  accounts().doSdkLogin({*this, [](const ChannelCredentials& who) { accounts().openIdLogin(who); }},
                        {*this, [&calls](const std::string&) { ++calls; }});
  // This channel's reply is JSON and names the player, and that name is what the account list
  // shows.
  phone.last_callback(
      fmt::format(R"({{"result": "1", "uid": "v-1", "userName": "Vera", "token": "{}"}})", server.channelToken("v-1")));
  settle();
  EXPECT_THAT(names(), ElementsAre("Vera"));

  accounts().sdkLogout({*this, [&calls] { ++calls; }});
  phone.last_callback(R"({"result": "0"})");
  // The counter is shared with the login's failure callback, so 0 says that neither that nor the
  // logout callback has run.
  EXPECT_EQ(calls, 0);
  // The same logout is answered again, this time with success, and its callback runs once.
  phone.last_callback(R"({"result": "1"})");
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tarvo
