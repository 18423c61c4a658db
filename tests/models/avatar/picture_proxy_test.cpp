#include "models/avatar/picture_proxy.h"

#include <gmock/gmock.h>

#include "base/resources.h"
#include "devserver/possessions.h"
#include "models/avatar/events.h"
#include "models/player/notifications.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

// The server tells only the player's own open id, which signs its owner in to the channel.
constexpr Uid OWN = 1001;  // the test player
constexpr Uid OTHER = 2002;

PictureProxy& pictures() { return retrievePictureProxy(); }

class Pictures : public test::PlayerTest {
 protected:
  Pictures() {
    ui_eventpool().registerEvent(EVENT_PICTURE_READY, *this,
                                 [this](std::int64_t uid, const Path& file) { ready.emplace_back(uid, file); });
    withOpenId(OWN, "10203040");
  }

  void withOpenId(Uid uid, std::string open_id) {
    server.actAs(uid,
                 [&open_id](const devserver::Player& player) { player.state<devserver::Role>().open_id = open_id; });
  }

  std::vector<std::pair<std::int64_t, Path>> ready;
};

TEST_F(Pictures, APictureIsFetchedOnceAndKeptInTheIndex) {
  const Path index = resources().writablePath() / PictureProxy::DATA_FILE_NAME;
  pictures();
  EXPECT_EQ(readFile(index), "\r\n");
  EXPECT_TRUE(std::filesystem::is_directory(resources().writablePath() / "fb"));

  pictures().setPictureByUid(OWN);
  settle();
  ASSERT_EQ(ready.size(), 1U);
  EXPECT_EQ(ready[0].second, resources().writablePath() / "fb" / "fb10203040.jpg");
  // The name ends in .jpg whatever the bytes are; the picture served here is a PNG.
  EXPECT_TRUE(readFile(ready[0].second)->starts_with("\x89PNG"));
  ASSERT_NE(pictures().entry(OWN), nullptr);
  EXPECT_TRUE(pictures().entry(OWN)->complete);

  // Fresh: shown at once, and not fetched again.
  const TimeStamp fetched = pictures().entry(OWN)->complete_time;
  // Reading the index back from disk makes the next showing rest on what was saved, not on what
  // was still in memory.
  pictures().unserialize();
  pictures().setPictureByUid(OWN);
  // The second event comes inside the call, before settle(); the same count afterwards shows that
  // no download followed.
  EXPECT_EQ(ready.size(), 2U);
  settle();
  EXPECT_EQ(ready.size(), 2U);
  EXPECT_EQ(pictures().entry(OWN)->complete_time, fetched);
}

TEST_F(Pictures, AStalePictureShowsWhileItIsFetchedAgain) {
  const Path index = resources().writablePath() / PictureProxy::DATA_FILE_NAME;
  pictures();
  ASSERT_TRUE(writeFileAtomic(*pictures().picturePath("10203040"), "old"));
  // The row and the picture file have to agree on the open id, and a complete_time of 1 is old
  // enough to count as stale.
  ASSERT_TRUE(writeFileAtomic(
      index, R"({"1001": {"uid": 1001, "complete": true, "complete_time": 1, "open_id": "10203040"}})"));
  pictures().unserialize();
  pictures().setPictureByUid(OWN);
  EXPECT_EQ(ready.size(), 1U);
  settle();
  EXPECT_EQ(ready.size(), 2U);
  EXPECT_GT(pictures().entry(OWN)->complete_time, 1);
}

// A second open id for the player, while the first one's picture comes, writes nowhere: the file is named by the open
// id that was asked for, and a picture of an account that is no longer the player's is dropped.
TEST_F(Pictures, AnOpenIdNamedDuringADownloadWritesNowhere) {
  // Two folders more keep a stray path inside the test's own directory:
  // fb/fb/../../../escaped/planted climbs from the writable path to data, which is where the check
  // below looks.
  resources().setWritablePath(resources().writablePath() / "data" / "folder");
  ASSERT_TRUE(
      writeFileAtomic(resources().writablePath() / PictureProxy::DATA_FILE_NAME,
                      R"({"1001": {"uid": 1001, "complete": false, "complete_time": 0, "open_id": "10203040"}})"));
  pictures().setPictureByUid(OWN);
  pictures().onOpenIdReady(OpenIdOfPlayer{.uid = OWN, .open_id = "/../../../escaped/planted"});
  settle();
  EXPECT_TRUE(ready.empty());
  EXPECT_FALSE(std::filesystem::exists(resources().writablePath() / ".." / "escaped" / "planted.jpg"));
  EXPECT_FALSE(std::filesystem::exists(*pictures().picturePath("10203040")));
  EXPECT_EQ(pictures().picturePath("/../../../escaped/planted"), std::nullopt);

  pictures().onOpenIdReady(OpenIdOfPlayer{.uid = OWN, .open_id = "10203040"});
  settle();
  ASSERT_EQ(ready.size(), 1U);
  EXPECT_EQ(ready[0].second, resources().writablePath() / "fb" / "fb10203040.jpg");
}

// A short id is kept in the entry but fetches nothing, and an id with path parts leaves no file.
// Uid 4242 does not even get an entry.
TEST_F(Pictures, OddOpenIdsFetchNothing) {
  withOpenId(OWN, "ab");
  pictures().setPictureByUid(OWN);
  pictures().setPictureByUid(OTHER);
  pictures().onOpenIdReady(OpenIdOfPlayer{.uid = OTHER, .open_id = "../../x"});
  pictures().onOpenIdReady(OpenIdOfPlayer{.uid = 4242, .open_id = "12345"});
  settle();
  EXPECT_TRUE(ready.empty());
  EXPECT_EQ(pictures().entry(OWN)->open_id, "ab");
  EXPECT_EQ(pictures().entry(4242), nullptr);
  EXPECT_FALSE(std::filesystem::exists(resources().writablePath() / "x.jpg"));
}

}  // namespace
}  // namespace tarvo
