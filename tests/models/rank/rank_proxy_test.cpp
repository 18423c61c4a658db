#include "models/rank/rank_proxy.h"

#include <fmt/format.h>

#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/master_arena_robots.h"
#include "config/tables/robot_data_config.h"
#include "devserver/accounts.h"
#include "devserver/forever_fight.h"
#include "devserver/possessions.h"
#include "models/player/player_proxy.h"
#include "models/player_info/routes.h"
#include "models/rank/notifications.h"
#include "models/rank/routes.h"
#include "proto/player_info.h"
#include "proto/rank.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

RankProxy& ranks() { return retrieveRankProxy(); }

using Rankings = test::PlayerTest;

TEST_F(Rankings, AListIsReusedForTenSecondsAndAnnouncedAgain) {
  const int& heard = hear(NOTI_SYS_RANK_INFO);
  EXPECT_TRUE(ranks().reqRankInfo(RANK_TYPE::ARENA));
  settle();
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(ranks().reqRankInfo(RANK_TYPE::ARENA));
  EXPECT_EQ(heard, 2);
  run(10);
  EXPECT_TRUE(ranks().reqRankInfo(RANK_TYPE::ARENA));
  settle();
  // A refused list is announced too, and keeps what was held.
  control("fail CSRandCmd_info 1000104");
  EXPECT_TRUE(ranks().reqRankInfo(RANK_TYPE::MASTER));
  settle();
  EXPECT_EQ(heard, 4);
  EXPECT_EQ(ranks().getDataByType(TABLE_PAGE::AREN)->rows.size(), 50u);
  EXPECT_TRUE(ranks().getDataByType(TABLE_PAGE::MASTER_CURRENT)->rows.empty());
  EXPECT_FALSE(ranks().getDataByType(TABLE_PAGE::CD_SINGLE));
}

TEST_F(Rankings, RobotsAreNamedFromTheTableOfTheirList) {
  ranks().reqRankInfo(RANK_TYPE::ARENA);
  ranks().reqRankInfo(RANK_TYPE::MASTER);
  settle();
  const RankEntry& arena_first = ranks().getDataByType(TABLE_PAGE::AREN)->rows.at(0);
  const RankEntry& master_first = ranks().getDataByType(TABLE_PAGE::MASTER)->rows.at(0);
  EXPECT_EQ(arena_first.name, configReader().read(ROBOTS_CONFIG, static_cast<int>(arena_first.uid))->robot_name);
  EXPECT_EQ(master_first.name, configReader().read(MA_ROBOTS_CONFIG, static_cast<int>(master_first.uid))->robot_name);
  EXPECT_EQ(arena_first.rank, 1);
  // Not in the first fifty: a row of its own, unranked.
  ASSERT_TRUE(ranks().getDataByType(TABLE_PAGE::AREN)->mine);
  EXPECT_FALSE(ranks().getDataByType(TABLE_PAGE::AREN)->mine->rank);
}

// A player's row names the server that they play on, as the login's list names it.
TEST_F(Rankings, APlayerIsListedOnTheServerOfTheirRole) {
  constexpr Uid OTHER = 100007;
  server.actAs(OTHER, [](const devserver::Player& other) {
    devserver::Accounts(other).add().roles[3] = other.uid();
    other.state<devserver::Role>().name = "Bram";
  });
  ranks().reqRankInfo(RANK_TYPE::CUP_ALL);
  settle();
  const RankList& page = *ranks().getDataByType(TABLE_PAGE::TROPHY_ALL);
  const auto row = std::ranges::find(page.rows, OTHER, &RankEntry::uid);
  ASSERT_NE(row, page.rows.end());
  EXPECT_EQ(row->server_id, 3);
}

// A union is listed on the server of its oldest member: a scripted founder's on the server listed first, the third, and
// the player's own on the second.
TEST_F(Rankings, AUnionIsListedOnTheServerOfItsOldestMember) {
  server.actAs(retrievePlayerProxy().playerUID(),
               [](const devserver::Player& me) { devserver::Accounts(me).add().roles[2] = me.uid(); });
  control("scripted Brannoc");
  control("as Brannoc union found Ashguard");
  control("union found Emberhold");
  ranks().reqRankInfo(RANK_TYPE::UNION);
  settle();
  std::map<std::string, std::optional<int>> servers;
  for (const RankEntry& row : ranks().getDataByType(TABLE_PAGE::UNION)->rows) servers[row.name] = row.server_id;
  EXPECT_EQ(servers, (std::map<std::string, std::optional<int>>{{"Ashguard", 3}, {"Emberhold", 2}}));
}

// The endless waves rank those who have passed a wave; one who never fought them has no place at Wave 0.
TEST_F(Rankings, TheEndlessWavesListOnlyThoseWhoPassedAWave) {
  control("scripted Brannoc");
  ranks().reqRankInfo(RANK_TYPE::FOREVER_FIGHT);
  settle();
  EXPECT_TRUE(ranks().getDataByType(TABLE_PAGE::FOREVER_FIGHT)->rows.empty());
  server.actAs(retrievePlayerProxy().playerUID(),
               [](const devserver::Player& me) { me.state<devserver::ForeverFight>().best_wave = 7; });
  run(10);
  ranks().reqRankInfo(RANK_TYPE::FOREVER_FIGHT);
  settle();
  const RankList& page = *ranks().getDataByType(TABLE_PAGE::FOREVER_FIGHT);
  ASSERT_EQ(page.rows.size(), 1u);
  EXPECT_EQ(page.rows[0].uid, retrievePlayerProxy().playerUID());
  EXPECT_EQ(page.rows[0].rank_value, 7);
  EXPECT_EQ(page.rows[0].rank, 1);
}

// Ranked players are listed by the score that their matches keep, which another player's card tells with its stage;
// unions by their members' trophies.
TEST_F(Rankings, RankedPlayersGoByTheirMatchesScoreAndUnionsByTheirMembersTrophies) {
  const std::int64_t me = retrievePlayerProxy().playerUID();
  control("scripted Brannoc");
  control("as Brannoc grant ranked_score 460");
  control("grant ranked_score 60");
  control("scripted Orla");
  control("as Brannoc union found Ashguard");
  control("as Orla union found Emberwatch");
  control(fmt::format("as Orla grant exactly {} 40", ITEM_ID_CUP));
  ranks().reqRankInfo(RANK_TYPE::QUALIFYING);
  ranks().reqRankInfo(RANK_TYPE::UNION);
  settle();
  const RankList& ranked = *ranks().getDataByType(TABLE_PAGE::QUALIFYING);
  ASSERT_EQ(ranked.rows.size(), 3u);
  EXPECT_EQ(ranked.rows[0].name, "Brannoc");
  EXPECT_EQ(ranked.rows[0].rank_value, 460);
  EXPECT_EQ(ranked.rows[1].uid, me);
  EXPECT_EQ(ranked.rows[1].rank_value, 60);
  EXPECT_EQ(ranked.mine->rank, 2);
  const RankList& unions = *ranks().getDataByType(TABLE_PAGE::UNION);
  ASSERT_EQ(unions.rows.size(), 2u);
  EXPECT_EQ(unions.rows[0].name, "Emberwatch");
  EXPECT_EQ(unions.rows[0].cup_num, 40);

  ASSERT_TRUE(ranks().reqPlayerInfo(ranked.rows[0].uid));
  settle();
  EXPECT_EQ(ranks().personalInfo().score, 460);
  const int brannocs_stage = ranks().personalInfo().qualify_stage;
  ASSERT_TRUE(ranks().reqPlayerInfo(ranked.rows[2].uid));
  settle();
  EXPECT_EQ(ranks().personalInfo().score, 0);
  EXPECT_GT(brannocs_stage, ranks().personalInfo().qualify_stage);
}

TEST_F(Rankings, TheOwnRowComesFromTheListOrIsBuiltByTheKindsRule) {
  const std::int64_t me = retrievePlayerProxy().playerUID();
  server.on(pb::CSRandCmd_info, [me](auto&, const pb::rank::InfoReq& request, pb::rank::InfoRsp& reply) {
    reply.set_type(request.type());
    auto& other = *reply.add_rankinfos();
    other.set_uid(me + 1);
    other.set_name("Wren");
    auto& own = *reply.add_rankinfos();
    own.set_uid(me);
    own.set_name("listed");
    own.set_rankvalue(77);
    reply.set_selfrank(0);
    reply.set_param1(12);
  });
  for (const int type : {RANK_TYPE::CUP, RANK_TYPE::CUP_ALL, RANK_TYPE::MASTER_ALL, RANK_TYPE::UNION}) {
    ranks().reqRankInfo(type);
  }
  settle();
  // The trophies' own row is always built, unranked for a place of 0, with the distance above.
  const RankEntry& cups = *ranks().getDataByType(TABLE_PAGE::TROPHY)->mine;
  EXPECT_NE(cups.name, "listed");
  EXPECT_FALSE(cups.rank);
  EXPECT_EQ(cups.offset, 12);
  // Elsewhere the list's own entry is the row, at its place in the list.
  const RankEntry& master = *ranks().getDataByType(TABLE_PAGE::MASTER_ALL)->mine;
  EXPECT_EQ(master.rank_value, 77);
  EXPECT_EQ(master.rank, 2);
  // Without a union there is no row on the union pages.
  EXPECT_FALSE(ranks().getDataByType(TABLE_PAGE::UNION_CURRENT)->mine);
}

TEST_F(Rankings, TheCardOfARobotIsNeverAskedAndAPlayersOpensOrIsAnnounced) {
  EXPECT_FALSE(ranks().reqPlayerInfo(99999));
  constexpr std::int64_t OTHER = 200001;
  server.on(pb::CSPlayerInfoCmd_info, [](auto&, const auto&, pb::player_info::InfoRsp& reply) {
    reply.mutable_infolist()->set_name("Wren");
    reply.mutable_infolist()->add_pkattacklist()->set_id(7);
  });
  ASSERT_TRUE(ranks().reqPlayerInfo(OTHER));
  settle();
  EXPECT_EQ(openedWith(PLAYER_INFO_CARD).size(), 1u);
  EXPECT_EQ(ranks().personalInfo().uid, OTHER);
  EXPECT_EQ(ranks().personalInfo().player_name, "Wren");
  EXPECT_EQ(ranks().personalInfo().pk_attack_data.at(0).id, 7);
  const int& announced = hear(NOTI_OTHER_PLAYER_INFO);
  ranks().reqPlayerInfo(OTHER, true);
  settle();
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(openedWith(PLAYER_INFO_CARD).size(), 1u);
}

TEST(PlayerCard, DefenceCardsComeInLinesOfFourAndAShortLastLineIsDropped) {
  pb::player_info::InfoList info;
  for (int id = 1; id <= 10; ++id) info.mutable_cardpositions()->add_defence()->set_id(id);
  const PlayerInfoVO card = playerInfoFrom(200001, info);
  ASSERT_EQ(card.defence_deck.size(), 2u);
  EXPECT_EQ(card.defence_deck[1][3].id, 8);
}

// The card hides its VIP badge for a player whose level the reply leaves out, and shows level 0's.
TEST(PlayerCard, AVipLevelLeftOutIsNoneAndZeroIsALevel) {
  pb::player_info::InfoList info;
  EXPECT_EQ(playerInfoFrom(200001, info).vip_lv, std::nullopt);
  info.set_viplv(0);
  EXPECT_EQ(playerInfoFrom(200001, info).vip_lv, 0);
}

}  // namespace
}  // namespace tarvo
