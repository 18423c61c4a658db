/*
 * Runs control lines against a server with one scripted player and checks which are carried out
 * and what reason the others are refused with. The fixture creates the player, then searches the
 * roles for its uid and its displayed account number, which the tests build their lines from.
 * Afterwards it checks that refused uids were given no role.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "base/numbers.h"
#include "devserver/accounts.h"
#include "devserver/command_line.h"
#include "devserver/possessions.h"

namespace tarvo::devserver {
namespace {

struct ControlWords : testing::Test {
  ControlWords() {
    EXPECT_TRUE(run("scripted Brannoc"));
    // The visit as uid 0 serves to look through the other players' states. The uid is known only
    // once the loop has found the name, so the account lookup must follow it.
    server.actAs(0, [this](const Player& anyone) {
      for (const Uid uid : anyone.everyoneWith<Role>()) {
        if (anyone.other(uid).state<Role>().name == "Brannoc") brannoc = uid;
      }
      account_shown = utils::numberEncode(Accounts(anyone).holding(brannoc)->id);
    });
  }

  Result<> run(const std::string& line) {
    const auto words = controlWords(line);
    // A line that cannot be split returns the splitter's error in the same form as a refusal by
    // the server, so callers need to check one result.
    return words ? server.control(*words) : Result<>(Failure{words.error()});
  }
  bool hasRole(Uid uid) {
    bool found = false;
    // Asks for an existing role and compares it with null, so a uid without one is reported as
    // false.
    server.actAs(0, [&](const Player& anyone) { found = anyone.other(uid).existing<Role>() != nullptr; });
    return found;
  }

  DevServer server{DevServer::Options{.start_time = DevServer::VIRTUAL_START_TIME}};
  Uid brannoc = 0;
  std::uint64_t account_shown = 0;
};

TEST_F(ControlWords, ActOnlyForAPlayerThatThereIsAndSayWhyNot) {
  // Runs before the refusals: even after this success, lines without "as" must still be told that
  // nobody has logged in, so a scripted player does not count as one who has.
  const Result<> done = run(fmt::format("as {} grant level 9", brannoc));
  EXPECT_TRUE(done) << done.error();

  // Each line is paired with its exact answer. The stage 99999999999 does not fit in 32 bits and
  // is answered with the usage text.
  const std::pair<std::string, std::string> refused[] = {
      {"as 597470101 grant level 9", "no player has the uid 597470101"},
      {"as 7 grant level 9", "no player has the uid 7"},  // a robot's
      {fmt::format("as {} grant level 9", account_shown),
       fmt::format("{} is the ID that the title shows for an account, not a uid: its players are {}", account_shown,
                   brannoc)},
      {"grant level 9", "no player has logged in"},
      {"say hello", "no player has logged in"},
      {"season-end", "no player has logged in"},
      {"union quit", "no player has logged in"},
      {"cut game mine", "no player has logged in"},
      {"fight-cut", "no player has logged in"},
      {"as Brannoc apply 597470101", "refused with the result 1000104 (ERR_ILLEGAL_REQ)"},
      {"as Brannoc ranked-highlight 99999999999", "usage: ranked-highlight STAGE"},
  };
  for (const auto& [line, why] : refused) {
    const Result<> answer = run(line);
    // Must stop the test on success, because the next line reads an error that would not be there.
    ASSERT_FALSE(answer) << line;
    EXPECT_EQ(answer.error(), why) << line;
  }
  // Acting for them would have made players of them.
  for (const Uid uid : {Uid{597470101}, Uid{7}, static_cast<Uid>(account_shown)}) EXPECT_FALSE(hasRole(uid)) << uid;
}

}  // namespace
}  // namespace tarvo::devserver
