/*
 * Drives the drop, player-info and config-table lookups against the dev server and checks who gets
 * an answer and what is left out. Answers come in when settle() runs, so a test asks, settles and
 * then looks at what its callbacks gathered. An answer that is there without a settle() comes from
 * a cache.
 */
#include "models/player/player_about_proxy.h"

#include "devserver/possessions.h"
#include "frame/message_codec.h"
#include "models/bag/drop_proxy.h"
#include "models/player/net_config_proxy.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using testing::ElementsAre;

class PlayerAbout : public test::PlayerTest {
 protected:
  // Notes the first item of each drop as it is handed out, and 0 for an empty one.
  void lookUp(const std::vector<int>& drop_ids) {
    // The batch is moved into fetch, so each call builds its own. Every id gets a receiver, and
    // the batch one more for when it is through.
    DropBatch batch;
    for (const int id : drop_ids) {
      batch.add(id,
                {*this, [this](const ItemList& items) { received.push_back(items.empty() ? 0 : items[0].item_id); }});
    }
    retrieveDropProxy().fetch(std::move(batch), {*this, [this] { ++completed; }});
  }

  std::vector<int> received;
  int completed = 0;
};

TEST_F(PlayerAbout, OverlappingDropLookupsEachGetTheirOwn) {
  lookUp({1, 0, -5});
  lookUp({4, 987654321});
  settle();
  // Five ids leave three entries: 1 gives gold, 4 gives wood, 987654321 gives an empty list noted
  // as 0, while 0 and -5 call no receiver.
  EXPECT_THAT(received, ElementsAre(ITEM_ID_GOLD, ITEM_ID_WOOD, 0));
  lookUp({4, 1});
  EXPECT_EQ(completed, 3) << "cached drops are answered at once";
}

TEST_F(PlayerAbout, AnErrorReleasesTheQueue) {
  control("fail CSPlayerInfoCmd_GetDrop 1000114");
  lookUp({1});
  lookUp({4});
  settle();
  EXPECT_EQ(floated.size(), 1u);
  // The failed batch calls neither its receiver nor its completion; the count of 1 belongs to the
  // second batch.
  EXPECT_THAT(received, ElementsAre(ITEM_ID_WOOD));
  EXPECT_EQ(completed, 1);
}

// Another player's open id would sign anyone in as them: only the player's own is told.
TEST_F(PlayerAbout, CachesOtherPlayersAndTellsOnlyTheirOwnOpenId) {
  server.actAs(100007, [](const devserver::Player& other) {
    other.state<devserver::Role>().name = "Mira";
    other.state<devserver::Role>().open_id = "social-7";
  });
  server.actAs(UID, [](const devserver::Player& self) { self.state<devserver::Role>().open_id = "social-me"; });
  std::vector<std::size_t> answers;
  const Callback<const PlayerBaseInfos&> note{*this, [&](const auto& players) { answers.push_back(players.size()); }};
  retrievePlayerBaseInfoCacheProxy().fetch({100007, 100008}, note);
  std::vector<std::string> open_ids;
  ui_eventpool().registerEvent(EVENT_OPENID_READY, *this,
                               [&](const OpenIdOfPlayer& of) { open_ids.push_back(of.open_id); });
  retrievePlayerAboutProxy().reqOpenIdList({UID, 100007});
  settle();
  // No settle() follows, so this answer has to come from the cache. The first one also counts 1,
  // since 100008 is left out.
  retrievePlayerBaseInfoCacheProxy().fetch({100007}, note);

  EXPECT_THAT(answers, ElementsAre(1, 1));
  EXPECT_EQ(retrievePlayerBaseInfoCacheProxy().getPlayerBaseInfoByUID(100007)->name, "Mira");
  EXPECT_THAT(open_ids, ElementsAre("social-me"));
}

TEST_F(PlayerAbout, DeliveredTablesThatDoNotDecodeAreLeftOut) {
  const Json gifts = Json::parse(R"({"records": [{"id": 1, "need_time": 60}]})");
  server.deliverTable("OnlineReward", *messageCodec().encode("TarvoConfig.OnlineReward_Server_Array", gifts));
  server.deliverTable("ActivityPacketBox", "\xff\xff\xff");
  NetConfigs tables;
  retrieveNetConfigProxy().reqCheckAndFetchConfig({"OnlineReward", "ActivityPacketBox", "Unknown"},
                                                  {*this, [&](const NetConfigs& got) { tables = got; }});
  settle();
  // Of the three names asked for only the one that decodes is kept, as the bare records array
  // without its wrapper.
  EXPECT_EQ(tables, (NetConfigs{{"OnlineReward", gifts["records"]}}));
}

}  // namespace
}  // namespace tarvo
