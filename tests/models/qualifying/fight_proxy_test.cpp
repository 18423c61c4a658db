#include "models/qualifying/fight_proxy.h"
#include "config/client_localize.h"

#include "base/runtime.h"
#include "battle/deck/deck_data.h"
#include "battle/match/battle_engine.h"
#include "battle/match/state_hash.h"
#include "battle/record/record_text.h"
#include "battle/stage/battle_rect.h"
#include "battle/unit/unit_registry.h"
#include "config/card_lookups.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/head_info.h"
#include "config/tables/enemy_param_config.h"
#include "config/tables/pve_enemy_config.h"
#include "config/tables/rank_battle_config.h"
#include "config/tables/rank_robots_config.h"
#include "config/tables/unit_info_config.h"
#include "devserver/player.h"
#include "devserver/possessions.h"
#include "devserver/results.h"
#include "frame/request.h"
#include "frame/socket_mgr.h"
#include "models/bag/bag_item.h"
#include "models/card_drafting/cd_proxy.h"
#include "models/card_drafting/routes.h"
#include "models/chat/notifications.h"
#include "models/clock/msg_server_proxy.h"
#include "models/fight/battle_proxy.h"
#include "models/fight/fight.h"
#include "models/fight/solo_proxy.h"
#include "models/home/routes.h"
#include "models/loading/routes.h"
#include "models/loading/rts_loading_task.h"
#include "models/login/notifications.h"
#include "models/player/player_proxy.h"
#include "models/qualifying/events.h"
#include "models/qualifying/match_teams.h"
#include "models/qualifying/notifications.h"
#include "models/qualifying/routes.h"
#include "models/qualifying/stages.h"
#include "models/screens/ui_manager_proxy.h"
#include "models/vip/vip_system_proxy.h"
#include "proto/card_drafting.h"
#include "proto/qfight.h"
#include "proto/qfight.pb.h"
#include "proto/qualifying.h"
#include "tests/support/models/fake_scene.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using pb::qfight::NtfFrame;

class Ranked : public test::PlayerTest {
 protected:
  // At ten in the morning, outside the free windows, with a lord and a deck.
  Ranked() {
    control(fmt::format("clock {}", START_TIME - 2 * 3600));
    login();
    grant("level 10");
    grant("deck 514 1 4 10 14 19 20 1001 8");
    // The free windows are read on the server's clock, which the client learns as the game does.
    retrieveMsgServerProxy().reqServerTime();
    settle();
    onReply(*this, pb::CSQualifyingCmd_Match, [this](const pb::qualifying::MatchRsp& made) { made_ = made; });
  }

  FightProxy& fights() { return retrieveFightProxy(); }
  int heldTickets() {
    int held = 0;
    server.actAs(UID, [&](const devserver::Player& player) { held = devserver::held(player, ITEM_ID_RANK_TICKET); });
    return held;
  }

  // A fight of the made match, started as its scene would start it.
  static Fight& loadMatch(const MatchTeams& teams) {
    const FightPtr fight = retrieveBattleProxy().loadFight({.battle = matchBattle(teams)});
    fight->engine().start(REALTIME_FIGHT_COUNTDOWN);
    return *fight;
  }

  // The made match's teams come and its fight loads, as its loading scene loads it. A match of another kind is the
  // made one as the stand-in would make a duel or a drafting match of it.
  void loadMadeMatch(MatchType kind = MatchType::RANKED) {
    ASSERT_TRUE(static_cast<bool>(fights().match()));
    run(11);
    ASSERT_TRUE(fights().teams() && made_);
    if (kind == MatchType::CARD_DRAFTING) retrieveCDProxy();  // as the drafting hall made it
    if (kind != MatchType::RANKED) {
      made_->set_type(static_cast<int>(kind));
      fights().onMatch(*made_);
    }
    loadMatch(*fights().teams());
    retrieveSoloProxy().setCanSolo(false);  // as the loading of the match does
  }

  // A made match is loaded and its result comes: the win shows, and what opens after that is looked at afresh.
  void showResultOfLoadedMatch() {
    ASSERT_NO_FATAL_FAILURE(loadMadeMatch());
    fights().fightOver(UID, false);
    settle();
    ASSERT_EQ(openedWith(QUALIFYING_WIN_LAYER).size(), 1);
    opened.clear();
  }

  // A made match loads again, its loading on the screen and its fight link open, and the fight server refuses it.
  void refuseLoading(MatchType kind = MatchType::RANKED) {
    ASSERT_NO_FATAL_FAILURE(loadMadeMatch(kind));
    retrieveUIManagerProxy().onSceneChange(loading_);
    connect(PVP_NAME);
    control(fmt::format("fail CSQFightCmd_LoadingOver {}", devserver::RESULT_NOT_SIGNED_IN));
    fights().sendLoadOver();
    settle();
  }

  std::vector<std::string> openedPaths() const {
    std::vector<std::string> paths;
    for (const ViewRequest& view : opened) paths.push_back(view.new_view_path);
    return paths;
  }

  static constexpr int POWER = 10;

  // The attacker's play of the first card of its hand on its own ground, with the power to pay for it.
  static std::string playOfFirstCard(BattleEngine& engine) {
    DeckData& deck = engine.getDeckData(CAMP_PLAYER);
    deck.addPower(POWER);
    const CardPtr& card = deck.getHandList().at(0);
    const BattleRect& ground = engine.getBattleRect(CAMP_PLAYER);
    return toText(RecordOpData{.camp = CAMP_PLAYER,
                               .unit_basic_data = UnitBasicData::initByUnitData(*card),
                               .pos = ground.nearestPosCanPlace(ground.calcBornPos(), 5, card->placeType()).position,
                               .by_hand = true});
  }

  static NtfFrame frame(int seq, std::string action = {}) {
    NtfFrame made;
    made.set_frameseq(seq);
    made.set_action(std::move(action));
    return made;
  }

  // Where each opening leads: a loading scene to the scene that follows it.
  std::vector<std::string> reachedPaths() const {
    std::vector<std::string> paths = openedPaths();
    for (const LoadingSceneArgs& loading : openedWith(LOADING_SCENE)) paths.push_back(loading.next_view.new_view_path);
    return paths;
  }

  test::FakeScene loading_{std::string(COM_LOADING_SCENE.path), {.is_loading_scene = true}};

  std::optional<pb::qualifying::MatchRsp> made_;
};

TEST_F(Ranked, ATicketIsNeededOutsideTheFreeWindowsWhoseEndsAreExcluded) {
  EXPECT_FALSE(fights().isFreeTime(43200));
  EXPECT_TRUE(fights().isFreeTime(43201));
  EXPECT_FALSE(fights().isFreeTime(50400));
  EXPECT_TRUE(fights().isFreeTime(73799));
  server.actAs(UID, [](const devserver::Player& player) {
    devserver::pay(player, ITEM_ID_RANK_TICKET, devserver::held(player, ITEM_ID_RANK_TICKET));
  });
  settle();
  EXPECT_TRUE(fights().match().is("RANK_TICKET_NOT_ENOUGH"));
  EXPECT_FALSE(fights().haveMatch());
}

TEST_F(Ranked, AlonePlayerIsSentARobotWhoseDeckThisClientBuilds) {
  const int tickets = heldTickets();
  const int& made = hear(NOTI_QUALIFYING_MATCH_OK);
  const int& duel_wait_closed = hear(NOTI_CHAT_MSG_SOLO_STOP_INVATE);
  retrieveSoloProxy();  // as a duel's invitation made it
  ASSERT_TRUE(static_cast<bool>(fights().match()));
  run(5);
  EXPECT_EQ(made, 0);
  run(6);
  ASSERT_EQ(made, 1);
  EXPECT_EQ(duel_wait_closed, 1) << "a duel's invitation waits no more once any match is made";
  const MatchTeams& teams = *fights().teams();
  EXPECT_TRUE(teams.is_robot);
  EXPECT_FALSE(teams.is_mirror);
  EXPECT_EQ(teams.attack_desc.uid, UID);
  EXPECT_LE(teams.defend_desc.uid, HIGHEST_ROBOT_UID);
  EXPECT_EQ(utils::getPlayerHeadID(teams.defend_desc.image), teams.defend_desc.RoleID)
      << "its head is the lord it fields";
  EXPECT_FALSE(teams.attack.deck.empty());
  EXPECT_TRUE(teams.attack.laird_unit.has_value());
  EXPECT_FALSE(teams.defend.deck.empty());
  EXPECT_TRUE(teams.defend.laird_unit.has_value());
  EXPECT_EQ(heldTickets(), tickets - 1);
}

// A ranked robot's heroes grow from their own rows at the stage's level: the stat set that their enemy rows name is not
// read.
TEST(RankedRobot, BuildsItsHeroesFromTheirOwnRows) {
  ConfigReader& config = service<ConfigReader>();
  const CampSetup before = makeRobotDeck(config, 1, 1);
  ASSERT_FALSE(before.deck.empty());
  const PveEnemyRow& enemy = *config.read(PVE_ENEMY_CONFIG, config.read(RANK_ROBOTS_CONFIG, 1)->monster_id[0]);
  EnemyParamRow stats = *config.read(ENEMY_PARAM_CONFIG, enemy.param_id);
  stats.base[PROP_HP] *= 2;
  config.put(ENEMY_PARAM_CONFIG, stats);
  const CampSetup after = makeRobotDeck(config, 1, 1);
  EXPECT_EQ(after.deck.front().level, config.read(RANK_BATTLE_CONFIG, 1)->hero_lv);
  EXPECT_EQ(after.deck.front().baseProperty().hp, before.deck.front().baseProperty().hp);
  EXPECT_NE(UnitData::initialize(config, enemy, 5)->baseProperty().hp, after.deck.front().baseProperty().hp);
}

// A match sets the level of a robot's cards and keeps the rest of their rows: every robot, met at the stage of its own
// score, fields cards whose stars, steps and runes are those of their level, never a level-60 card's at level 5.
TEST(RankedRobot, MetAtItsOwnStageFieldsCardsMadeForThatStage) {
  const ConfigReader& config = service<ConfigReader>();
  for (const RankRobotsRow& robot : config.rows(RANK_ROBOTS_CONFIG)) {
    const RankBattleRow& stage = *utils::getRankBattleConfigByScore(robot.initial_rank_score);
    const CampSetup setup = makeRobotDeck(config, robot.robot_id, stage.id);
    ASSERT_TRUE(setup.laird_unit) << robot.robot_id;
    for (const int enemy_id : robot.monster_id) {
      const PveEnemyRow* enemy = config.read(PVE_ENEMY_CONFIG, enemy_id);
      if (!enemy || config.read(UNIT_INFO_CONFIG, enemy->unit_id)->type == UNIT_TYPE_MAGIC) continue;
      EXPECT_EQ(enemy->level, stage.hero_lv) << "robot " << robot.robot_id << ", enemy " << enemy_id;
    }
    EXPECT_EQ(config.read(PVE_ENEMY_CONFIG, robot.laird_id)->level, stage.hero_lv) << robot.robot_id;
  }
}

TEST_F(Ranked, ACancelledSearchGivesTheTicketBackAndClosesTheMatchScreen) {
  const int tickets = heldTickets();
  const int& cancelled = hear(NOTI_QUALIFYING_MATCH_CANCEL);
  ASSERT_TRUE(static_cast<bool>(fights().match()));
  settle();
  fights().leaveMatch();
  settle();
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(fights().haveMatch());
  EXPECT_EQ(heldTickets(), tickets);
  run(15);
  EXPECT_FALSE(fights().teams().has_value());
}

// A client that loads late catches up from the relay's frames to where the live one stands, the play that came after
// the last empty frame included.
TEST_F(Ranked, ACatchUpReachesTheStateOfTheLiveFrames) {
  ASSERT_TRUE(static_cast<bool>(fights().match()));
  run(11);
  ASSERT_TRUE(fights().teams());
  const MatchTeams teams = *fights().teams();

  Fight& live = loadMatch(teams);
  for (int seq = 0; seq < 40; ++seq) fights().onFrame(frame(seq));
  const std::string play = playOfFirstCard(live.engine());
  fights().onFrame(frame(40, play));
  const std::uint64_t live_hash = stateHash(live.engine());
  const int live_units = live.engine().units().aliveCount(CAMP_PLAYER);

  Fight& late = loadMatch(teams);
  late.engine().getDeckData(CAMP_PLAYER).addPower(POWER);
  late.engine().recorder().batchPlayFrames({.frame_no = 39, .op_list = {{40, play}}});
  EXPECT_EQ(late.engine().ticks(), 40);
  EXPECT_EQ(late.engine().units().aliveCount(CAMP_PLAYER), live_units);
  EXPECT_EQ(stateHash(late.engine()), live_hash);
}

// A relay that skips a number and then repeats one: an empty frame steps the battle unless the battle is past it, and
// a play is applied at once however old its number, so the match goes on rather than waiting for a number, and both
// sides, fed the same frames, stand alike after them.
TEST_F(Ranked, AnEmptyFrameIsDroppedOnlyWhenTheBattleIsPastItAndAPlayNeverIs) {
  ASSERT_NO_FATAL_FAILURE(loadMadeMatch());
  BattleEngine& engine = retrieveBattleProxy().loadedFight()->engine();
  for (int seq = 0; seq < 10; ++seq) fights().onFrame(frame(seq));
  ASSERT_EQ(engine.ticks(), 10);
  fights().onFrame(frame(12));  // 10 and 11 skipped
  fights().onFrame(frame(12));  // repeated, and not yet past
  EXPECT_EQ(engine.ticks(), 12);
  fights().onFrame(frame(11));  // past
  EXPECT_EQ(engine.ticks(), 12);

  const int units = engine.units().aliveCount(CAMP_PLAYER);
  const std::string play = playOfFirstCard(engine);
  fights().onFrame(frame(3, play));
  EXPECT_EQ(engine.units().aliveCount(CAMP_PLAYER), units + 1);
  EXPECT_EQ(engine.ticks(), 12);
  for (int seq = 12; seq < 30; ++seq) fights().onFrame(frame(seq));
  EXPECT_EQ(engine.ticks(), 30) << "the live frames after the gap step it";

  // The other side's client, loaded from the same match and fed the same frames, one at a time as they come.
  const std::uint64_t here = stateHash(engine);
  Fight& other = loadMatch(*fights().teams());
  other.engine().getDeckData(CAMP_PLAYER).addPower(POWER);
  for (int seq = 0; seq < 10; ++seq) fights().onFrame(frame(seq));
  for (const int seq : {12, 12, 11}) fights().onFrame(frame(seq));
  fights().onFrame(frame(3, play));
  for (int seq = 12; seq < 30; ++seq) fights().onFrame(frame(seq));
  EXPECT_EQ(other.engine().ticks(), 30);
  EXPECT_EQ(stateHash(other.engine()), here);
}

// The fight link's handlers that no push reaches: a play applies at once to a running battle and waits for the
// catch-up before one; a sign-in elsewhere asks for a confirm; a text floats as it stands.
TEST_F(Ranked, APlayPushedAloneAppliesOrWaitsAndTheNoticesShow) {
  ASSERT_TRUE(static_cast<bool>(fights().match()));
  run(11);
  ASSERT_TRUE(fights().teams());
  fights().onOperate("early");
  ASSERT_EQ(fights().fixFrames().op_list.size(), 1);
  EXPECT_EQ(fights().fixFrames().op_list[0].text, "early");

  fights().resetFixFrames();
  ASSERT_NO_FATAL_FAILURE(loadMadeMatch());
  BattleEngine& engine = retrieveBattleProxy().loadedFight()->engine();
  for (int seq = 0; seq < 5; ++seq) fights().onFrame(frame(seq));
  const int units = engine.units().aliveCount(CAMP_PLAYER);
  fights().onOperate(playOfFirstCard(engine));
  EXPECT_EQ(engine.units().aliveCount(CAMP_PLAYER), units + 1);
  EXPECT_FALSE(fights().hasFixFrames());

  fights().onFloatMsg("The relay is busy");
  EXPECT_THAT(floated, testing::ElementsAre("The relay is busy"));
  fights().onRebind();
  ASSERT_EQ(confirms.size(), 1);
  EXPECT_EQ(confirms[0].error_str, tr("QUALIFYING_RELOGIN"));
}

// The relay's list of plays loads the made match again, caught up to the frame it gives, through the ordinary loading.
TEST_F(Ranked, ARestartTakesTheRelaysPlaysAndLoadsTheMatch) {
  ASSERT_TRUE(static_cast<bool>(fights().match()));
  run(11);
  ASSERT_TRUE(fights().teams());
  pb::qfight::GetActionListRsp rsp;
  rsp.mutable_fightinfo()->set_curframeseq(30);
  auto* entry = rsp.mutable_fightinfo()->add_actionlist();
  entry->set_seq(12);
  entry->set_action("play");
  fights().restartFight(rsp);
  EXPECT_EQ(fights().fixFrames().frame_no, 30);
  ASSERT_EQ(fights().fixFrames().op_list.size(), 1);
  EXPECT_EQ(fights().fixFrames().op_list[0].frame, 12);
  EXPECT_EQ(fights().fixFrames().op_list[0].text, "play");
  EXPECT_FALSE(fights().haveMatch());
  run(5);
  EXPECT_TRUE(retrieveBattleProxy().loadedFight());
}

// The loading reply says where the relay stands: a client that loads before the match has begun waits for its begin
// push with nothing to catch up; one that loads late is given every play so far and enters the battle at once.
TEST_F(Ranked, TheLoadingReplyGivesTheCatchUpAndABegunMatchEntersAtOnce) {
  int entered = 0;
  eventpool().registerEvent(EVENT_RTS_ALL_LOAD, *this, [&] { ++entered; });

  pb::qfight::FightInfo fresh;
  fights().onLoadingDone(&fresh, fresh.isbegin() != 0);
  EXPECT_FALSE(fights().hasFixFrames());
  EXPECT_EQ(fights().fixFrames().frame_no, -1);
  EXPECT_EQ(entered, 0);

  pb::qfight::FightInfo late;
  late.set_curframeseq(120);
  late.set_isbegin(1);
  for (const auto& [seq, action] : {std::pair(35, "{camp=1}"), std::pair(90, "{camp=2}")}) {
    pb::qfight::FightInfo::Entry& entry = *late.add_actionlist();
    entry.set_seq(seq);
    entry.set_action(action);
  }
  fights().onLoadingDone(&late, late.isbegin() != 0);
  ASSERT_TRUE(fights().hasFixFrames());
  EXPECT_EQ(fights().fixFrames().frame_no, 119) << "the last frame the battle must have run";
  ASSERT_EQ(fights().fixFrames().op_list.size(), 2u);
  EXPECT_EQ(fights().fixFrames().op_list[0].frame, 35);
  EXPECT_EQ(fights().fixFrames().op_list[1].frame, 90);
  EXPECT_EQ(entered, 1);

  fights().onLoadingDone(nullptr, false);
  EXPECT_FALSE(fights().hasFixFrames()) << "a reply without the relay's state leaves nothing of the last one";
}

// A ticket is drawn at random, and a link that offers wrong ones is closed before it can guess one.
TEST_F(Ranked, AFightLinkThatOffersWrongTicketsIsClosed) {
  ASSERT_TRUE(static_cast<bool>(fights().match()));
  run(11);
  ASSERT_TRUE(made_);
  EXPECT_EQ(made_->ticket().size(), 48);
  connect(PVP_NAME);
  int refused = 0;
  const auto offer = [&](const std::string& ticket) {
    auto loaded = request(*this, pb::CSQFightCmd_LoadingOver);
    loaded->set_ticket(ticket);
    loaded.quietly().onFailure([&](int) { ++refused; }).send([](const auto&) {});
    settle();
  };
  offer("guessed 1");
  offer("guessed 2");
  EXPECT_EQ(refused, 2);
  EXPECT_TRUE(socketMgr().isConnectSocket(PVP_NAME));
  offer("guessed 3");
  EXPECT_FALSE(socketMgr().isConnectSocket(PVP_NAME));
}

// A loading given up and the ask for the plays so far reach the fight server; the answer to the ask is read by nothing,
// and leaves the catch-up as it was.
TEST_F(Ranked, AGivenUpLoadingAndTheAskForThePlaysReachTheFightServer) {
  ASSERT_TRUE(static_cast<bool>(fights().match()));
  run(11);
  connect(PVP_NAME);
  std::vector<std::string> heard;
  server.on(
      pb::CSQFightCmd_LoadingCancel,
      [&](devserver::Call& call, const auto&, auto&) {
        heard.emplace_back("cancel");
        call.leaveUnanswered();
      },
      devserver::Access::ANYONE);
  server.on(
      pb::CSQFightCmd_GetActionList,
      [&](devserver::Call&, const auto&, pb::qfight::GetActionListRsp& reply) {
        heard.emplace_back("plays");
        reply.mutable_fightinfo()->set_curframeseq(99);
      },
      devserver::Access::ANYONE);
  fights().sendLoadCancel();
  fights().getActionList();
  settle();
  EXPECT_EQ(heard, (std::vector<std::string>{"cancel", "plays"}));
  EXPECT_FALSE(fights().hasFixFrames());
  EXPECT_TRUE(socketMgr().isConnectSocket(PVP_NAME));
}

// Each player keeps the last twenty matches, and only the videos that some list still holds are kept.
TEST_F(Ranked, TheRecordsKeepEachPlayersLastTwentyMatchesAndTheirVideosOnly) {
  grant("item 169 30");
  for (int match = 0; match < 21; ++match) {
    ASSERT_NO_FATAL_FAILURE(loadMadeMatch());
    fights().fightOver(UID, false);
    settle();
  }
  std::vector<std::int64_t> seqs;
  std::vector<QualifyingReport> listed;
  request(*this, pb::CSQualifyingCmd_GetSelfReport).send([&](const pb::qualifying::GetSelfReportRsp& reply) {
    for (const auto& report : reply.reportlist().reports()) seqs.push_back(report.seq());
    listed = unpackReportList(reply.reportlist());
  });
  settle();
  ASSERT_EQ(seqs.size(), 20);
  EXPECT_EQ(seqs.front(), 2);
  // A report's time is the seconds since its match, so the newest comes first.
  ASSERT_EQ(listed.size(), 20);
  EXPECT_EQ(listed.front().seq, 21);
  EXPECT_GE(listed.front().time, 0);
  EXPECT_LT(listed.front().time, 60);
  EXPECT_GT(listed.back().time, listed.front().time);
  // Whether the match's video comes, as a record that plays.
  const auto video = [this](std::int64_t seq) {
    bool played = false;
    auto asked = request(*this, pb::CSQualifyingCmd_GetReportVideo);
    asked->set_uiseq(seq);
    asked.quietly().onFailure([](int) {}).send([&](const pb::qualifying::GetReportVideoRsp& reply) {
      played = unpackRecord(reply.video()).has_value();
    });
    settle();
    return played;
  };
  EXPECT_FALSE(video(1));
  EXPECT_TRUE(video(seqs.back()));

  // A record far larger than any match's is not taken.
  ASSERT_NO_FATAL_FAILURE(loadMadeMatch());
  std::optional<int> refused;
  auto over = request(*this, pb::CSQualifyingCmd_Over);
  over->set_winuid(UID);
  over->set_report(std::string(1 << 20, 'x'));
  over.withMsgCmd(4).onFailure([&](int result) { refused = result; }).send();
  settle();
  EXPECT_EQ(refused, devserver::ERR_ILLEGAL_REQ);
}

// The stand-in settles a match on one report when the other side's is late (a side that rejoined and caught up). The
// late side has heard the result by then, and the refusal of its own report leaves it on the result.
TEST_F(Ranked, AReportRefusedAfterTheResultCameLeavesTheResultOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(showResultOfLoadedMatch());
  fights().fightOver(UID, false);
  settle();
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(floated.empty());
  EXPECT_TRUE(confirms.empty());
}

// A win pays its honour into the player's purse, for the honour shop, while the day's rewarded wins last; a win past
// them earns none.
TEST_F(Ranked, AWinPaysItsHonourWhileTheDaysRewardedWinsLast) {
  ASSERT_NO_FATAL_FAILURE(showResultOfLoadedMatch());
  EXPECT_EQ(retrievePlayerProxy().playerHonor(), 10);
  grant(fmt::format("ranked_wins {}", retrieveVIPSystemProxy().timesQualifyingHonor()));
  ASSERT_TRUE(static_cast<bool>(fights().match()));
  ASSERT_NO_FATAL_FAILURE(loadMadeMatch());
  fights().fightOver(UID, false);
  settle();
  ASSERT_EQ(openedWith(QUALIFYING_WIN_LAYER).size(), 1);
  EXPECT_EQ(openedWith(QUALIFYING_WIN_LAYER)[0].honor, 0);
  EXPECT_EQ(retrievePlayerProxy().playerHonor(), 10);
}

// A side whose fight link fell silent rejoins, and the stand-in settles the match on the other side's report while it
// loads again: the result that came stays on the screen, and the refused loading leads nowhere else.
TEST_F(Ranked, ALoadingRefusedAfterTheResultCameLeavesTheResultOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(showResultOfLoadedMatch());
  fights().sendLoadOver();
  settle();
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(floated.empty());
  EXPECT_TRUE(confirms.empty());
  EXPECT_TRUE(retrieveSoloProxy().canSolo());
}

// The refusal of a side's loading may reach it before the match's result, which the game server pushes: the loading
// waits for it, and the result then takes the place of the loading, over the lobby.
TEST_F(Ranked, ARefusedLoadingWaitsForTheResultThatComesAfterTheRefusal) {
  ASSERT_NO_FATAL_FAILURE(refuseLoading());
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(retrieveSoloProxy().canSolo());
  fights().fightOver(UID, false);
  settle();
  EXPECT_THAT(openedPaths(), testing::ElementsAre(QUALIFYING_LAYER.path, QUALIFYING_WIN_LAYER.path));
  EXPECT_TRUE(floated.empty());
  EXPECT_TRUE(confirms.empty());
  EXPECT_TRUE(retrieveSoloProxy().canSolo());
  opened.clear();
  run(FightProxy::REFUSED_LOADING_WAIT + 1);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(floated.empty());
}

// Without a result the refused loading gives way to the lobby after a while, or to the town when the lobby's data do
// not come, and never to both.
class RefusedLoading : public Ranked, public testing::WithParamInterface<bool> {};

TEST_P(RefusedLoading, ThatNoResultFollowsLeadsToTheLobbyOrElseTheTown) {
  const bool lobby_refused = GetParam();
  ASSERT_NO_FATAL_FAILURE(refuseLoading());
  if (lobby_refused) control(fmt::format("fail CSQualifyingCmd_Fetch {}", devserver::RESULT_NOT_SIGNED_IN));
  run(FightProxy::REFUSED_LOADING_WAIT - 1);
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(retrieveSoloProxy().canSolo());
  run(10);
  const std::string_view way = lobby_refused ? HOME_SCENE.path : QUALIFYING_LAYER.path;
  const std::string_view not_that = lobby_refused ? QUALIFYING_LAYER.path : HOME_SCENE.path;
  EXPECT_THAT(openedPaths(), testing::Contains(way));
  EXPECT_THAT(openedPaths(), testing::Not(testing::Contains(not_that)));
  EXPECT_FALSE(floated.empty() && confirms.empty());
  EXPECT_TRUE(retrieveSoloProxy().canSolo());
}

INSTANTIATE_TEST_SUITE_P(Ranked, RefusedLoading, testing::Bool(),
                         [](const auto& info) { return info.param ? "LobbyRefused" : "LobbyAnswers"; });

// The game link is lost with the result that the stand-in pushed still unread, on the match's loading or on its
// fight: once the session is back on a new link, the side finds the result among its own records.
class ResultLostWithTheGameLink : public Ranked, public testing::WithParamInterface<bool> {};

TEST_P(ResultLostWithTheGameLink, IsFoundAmongTheRecordsOnceTheSessionIsBack) {
  const bool on_loading = GetParam();
  if (on_loading) {
    ASSERT_NO_FATAL_FAILURE(refuseLoading());
  } else {
    ASSERT_NO_FATAL_FAILURE(loadMadeMatch());
  }
  fights().fightOver(UID, false);
  server.poll(0);  // settled, and the result is on its way
  socketMgr().closeSocket(GAME_NAME);
  run(3);
  EXPECT_TRUE(opened.empty());
  connect(GAME_NAME);
  sendNotification(NOTI_LOGIN_RESUMED);
  settle();
  const std::vector<std::string_view> after_loading{QUALIFYING_LAYER.path, QUALIFYING_WIN_LAYER.path};
  const std::vector<std::string_view> after_fight{QUALIFYING_WIN_LAYER.path};
  EXPECT_THAT(openedPaths(), testing::ElementsAreArray(on_loading ? after_loading : after_fight));
  const auto wins = openedWith(QUALIFYING_WIN_LAYER);
  ASSERT_EQ(wins.size(), 1);
  EXPECT_EQ(wins[0].is_win, 1);
  EXPECT_GT(wins[0].total_score_after_fight, wins[0].total_score);
  EXPECT_EQ(retrieveSoloProxy().canSolo(), on_loading);
  opened.clear();
  run(FightProxy::REFUSED_LOADING_WAIT + 1);
  EXPECT_THAT(openedPaths(), testing::IsEmpty());
  EXPECT_THAT(floated, testing::IsEmpty());
  EXPECT_TRUE(confirms.empty());
}

INSTANTIATE_TEST_SUITE_P(Ranked, ResultLostWithTheGameLink, testing::Bool(),
                         [](const auto& info) { return info.param ? "OnItsLoading" : "OnItsFight"; });

// The game link is lost before the side's report could go: once the session is back on a new link the report goes
// again, and the match is settled on it, where the side waited for a result that only the other side's report could
// bring, long after the wait.
TEST_F(Ranked, AReportLostWithTheGameLinkGoesAgainOnceTheSessionIsBack) {
  ASSERT_NO_FATAL_FAILURE(loadMadeMatch());
  socketMgr().closeSocket(GAME_NAME);
  fights().fightOver(UID, false);
  run(3);
  EXPECT_TRUE(opened.empty());
  connect(GAME_NAME);
  sendNotification(NOTI_LOGIN_RESUMED);
  settle();
  const auto wins = openedWith(QUALIFYING_WIN_LAYER);
  ASSERT_EQ(wins.size(), 1);
  EXPECT_GT(wins[0].total_score_after_fight, wins[0].total_score);
  opened.clear();
  sendNotification(NOTI_LOGIN_RESUMED);
  run(FightProxy::REFUSED_LOADING_WAIT + 1);
  EXPECT_THAT(openedPaths(), testing::IsEmpty());
  EXPECT_THAT(floated, testing::IsEmpty());
  EXPECT_TRUE(confirms.empty());
}

// A duel leads back to the town and a drafting match to its hall, each under its own result when that lands on the
// refused loading (a drafting rival's surrender comes unasked), and without one after the wait.
struct WayBack {
  MatchType kind;
  std::string_view name;
  std::function<void(const devserver::Player&)> result;
  std::vector<std::string_view> under_result;
  std::string_view without_result;
  friend void PrintTo(const WayBack& way, std::ostream* out) { *out << way.name; }
};

class RefusedLoadingOfAKind : public Ranked, public testing::WithParamInterface<WayBack> {};

TEST_P(RefusedLoadingOfAKind, LeadsBackUnderItsResult) {
  ASSERT_NO_FATAL_FAILURE(refuseLoading(GetParam().kind));
  server.actAs(UID, GetParam().result);
  settle();
  EXPECT_THAT(openedPaths(), testing::ElementsAreArray(GetParam().under_result));
  EXPECT_TRUE(retrieveSoloProxy().canSolo());
  opened.clear();
  run(FightProxy::REFUSED_LOADING_WAIT + 1);
  EXPECT_THAT(openedPaths(), testing::IsEmpty());
  EXPECT_THAT(floated, testing::IsEmpty());
  EXPECT_TRUE(confirms.empty());
}

TEST_P(RefusedLoadingOfAKind, LeadsBackWithoutAResultAfterTheWait) {
  grant("level 20");  // the drafting hall's
  ASSERT_NO_FATAL_FAILURE(refuseLoading(GetParam().kind));
  run(FightProxy::REFUSED_LOADING_WAIT + 1);
  EXPECT_THAT(reachedPaths(), testing::Contains(GetParam().without_result));
  EXPECT_THAT(reachedPaths(), testing::Not(testing::Contains(QUALIFYING_LAYER.path)));
  EXPECT_TRUE(retrieveSoloProxy().canSolo());
}

INSTANTIATE_TEST_SUITE_P(Ranked, RefusedLoadingOfAKind,
                         testing::Values(WayBack{.kind = MatchType::DUEL,
                                                 .name = "Duel",
                                                 .result =
                                                     [](const devserver::Player& player) {
                                                       pb::qualifying::OverRsp won;
                                                       won.mutable_overinfo()->set_iswin(1);
                                                       player.tell(pb::CSQualifyingCmd_Over, won);
                                                     },
                                                 .under_result = {HOME_SCENE.path, SOLO_WIN_LAYER.path},
                                                 .without_result = HOME_SCENE.path},
                                         WayBack{.kind = MatchType::CARD_DRAFTING,
                                                 .name = "Drafting",
                                                 .result =
                                                     [](const devserver::Player& player) {
                                                       pb::card_drafting::FightOverRsp gave_up;
                                                       gave_up.set_issurrender(1);
                                                       gave_up.set_stat(CD_STATE::FIGHT);
                                                       player.tell(pb::CSChooseCardCmd_FightOver, gave_up);
                                                     },
                                                 .under_result = {CARD_DRAFTING_SCENE.path, QUALIFYING_GG_LAYER.path},
                                                 .without_result = CARD_DRAFTING_SCENE.path}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PingEcho, JoinedLinesAreSplitSplitOnesWaitAndWhatIsNoNumberIsDropped) {
  std::string unread;
  EXPECT_THAT(readPingEchoes(unread, "12.5\n13.25\n14"), testing::ElementsAre(12.5, 13.25));
  EXPECT_THAT(readPingEchoes(unread, ".75\nnot a time\n1e999\n"), testing::ElementsAre(14.75));
  EXPECT_TRUE(readPingEchoes(unread, std::string(100, '7')).empty());
  EXPECT_TRUE(unread.empty());
}

// The stand-in keeps the reports honest: a surrender names the opponent, and only a match's own sides report it.
TEST_F(Ranked, AnEndReportThatIsNotTheSendersToMakeIsRefused) {
  ASSERT_TRUE(static_cast<bool>(fights().match()));
  run(11);
  ASSERT_TRUE(fights().teams());
  std::vector<int> results;
  const auto report = [&](std::int64_t winner, int surrender, int type) {
    auto over = request(*this, pb::CSQualifyingCmd_Over);
    over->set_winuid(winner);
    over->set_issurrender(surrender);
    over->set_type(type);
    over.onFailure([&](int result) { results.push_back(result); }).send();
    settle();
  };
  report(UID, 1, 0);                                // a surrender that names oneself
  report(UID + 77, 0, 0);                           // a stranger as winner
  report(fights().teams()->defend_desc.uid, 0, 1);  // not a duel
  EXPECT_THAT(results, testing::Each(devserver::ERR_ILLEGAL_REQ));
  EXPECT_EQ(results.size(), 3);
}

TEST_F(Ranked, StarsLightTheMiddleThreeOrAllFiveAndTenStarsLightFiveTwice) {
  using enum StarFrame;
  const std::vector<std::tuple<int, int, std::array<StarFrame, STAR_SPRITES>>> cases{
      {2, 0, {HIDDEN, EMPTY, EMPTY, EMPTY, HIDDEN}},  {2, 299, {HIDDEN, LIT, LIT, EMPTY, HIDDEN}},
      {5, 300, {LIT, LIT, LIT, EMPTY, EMPTY}},        {8, 600, {TWICE, LIT, LIT, LIT, LIT}},
      {8, 1000, {TWICE, TWICE, TWICE, TWICE, TWICE}}, {8, 2100, {TWICE, TWICE, TWICE, TWICE, TWICE}},
  };
  for (const auto& [stage, points, frames] : cases) EXPECT_EQ(starRow(stage, points), frames) << stage << " " << points;
}

// A count crossing a hundred lights the star of the points it reaches, or puts out the one it left; the top star of a
// stage is the last of its sprites, and past the sprites the stars are lit a second time from the first.
TEST_F(Ranked, TheStarACountCrossesIsTheOneItReachesOrLeaves) {
  struct Case {
    int sprites, points;
    bool rising;
    std::optional<StarMark> mark;
  };
  const std::vector<Case> cases{
      {3, 100, true, StarMark{1, false}},  {3, 299, true, StarMark{2, false}},
      {3, 0, true, StarMark{3, false}},  // a new stage: the old top
      {3, 299, false, StarMark{3, false}}, {3, 0, false, StarMark{1, false}},
      {5, 600, true, StarMark{1, true}},  // ten stars on five
      {5, 1000, true, StarMark{5, true}},  {5, 599, false, StarMark{1, true}},
      {5, 499, false, StarMark{5, false}}, {5, 1100, true, std::nullopt},
      {5, 1000, false, std::nullopt},      {5, 999, false, StarMark{5, true}},  // the stars stop at ten
  };
  for (const Case& test : cases) {
    const std::optional<StarMark> mark = crossedStar(test.sprites, test.points, test.rising);
    ASSERT_EQ(mark.has_value(), test.mark.has_value()) << test.sprites << " " << test.points << " " << test.rising;
    if (!mark) continue;
    EXPECT_EQ(mark->place, test.mark->place) << test.sprites << " " << test.points << " " << test.rising;
    EXPECT_EQ(mark->twice, test.mark->twice) << test.sprites << " " << test.points << " " << test.rising;
  }
  EXPECT_EQ(starSpritesUsed(1), 3);
  EXPECT_EQ(starSpritesUsed(8), 5);
  EXPECT_EQ(starSprite(2, 1), 2);
  EXPECT_EQ(starSprite(5, 1), 1);
}

// The ring keeps its slivers: empty, half and full.
TEST_F(Ranked, ThePointsRingStartsPastTheTopAndKeepsItsSlivers) {
  const std::vector<std::tuple<double, double, double>> cases{{0, 4.03, 29}, {50, 50, 194.5}, {100, 95.97, 360}};
  for (const auto& [points, percent, rotation] : cases) {
    EXPECT_NEAR(pointsRing(points).percent, percent, 0.01) << points;
    EXPECT_NEAR(pointsRing(points).rotation, rotation, 1e-9) << points;
  }
}

// Each lobby fetch keeps the score of the one before, for the lobby's count, also when it opens the lobby.
TEST_F(Ranked, TheLobbyCountsFromTheScoreOfTheFetchBefore) {
  fights().tryFetchPvpInfo();
  settle();
  grant("ranked_score 60");
  fights().tryFetchPvpInfo();
  settle();
  grant("ranked_score 310");
  fights().getPvpInfo();
  settle();
  EXPECT_EQ(openedWith(QUALIFYING_LAYER).size(), 1);
  EXPECT_TRUE(fights().hasOldScore());
  EXPECT_EQ(fights().oldAllScore(), 60);
  EXPECT_EQ(fights().allScore(), 310);
}

// The season's end gives its reward once, for its highest stage, and shows it at once; the summary waits for the town.
TEST_F(Ranked, ASeasonsEndGivesItsRewardOnceAndTheSummaryWaitsForTheTown) {
  const RankBattleRow& first = *configReader().read(RANK_BATTLE_CONFIG, 1);
  const ItemList due = utils::getItemListByDropID(first.reward_drop_id);
  ASSERT_FALSE(due.empty());
  const auto held = [&] {
    int count = 0;
    server.actAs(UID, [&](const devserver::Player& player) { count = devserver::held(player, due[0].item_id); });
    return count;
  };
  const int before = held();
  fights();  // made after the login, as the game makes it
  control("season-end");
  settle();
  const auto awards = openedWith(QUALIFYING_AWARD_LAYER);
  ASSERT_EQ(awards.size(), 1);
  EXPECT_EQ(awards[0].stage, 1);
  EXPECT_EQ(awards[0].score, 4);
  ASSERT_EQ(awards[0].item_list.size(), due.size());
  EXPECT_EQ(awards[0].item_list[0].item_id, due[0].item_id);
  EXPECT_EQ(held(), before + due[0].count);
  EXPECT_TRUE(openedWith(QUALIFYING_SEASON_LAYER).empty());

  std::vector<int> refused;
  request(*this, pb::CSQualifyingCmd_FetchSeasonReward)
      .onFailure([&](int result) { refused.push_back(result); })
      .send();
  settle();
  EXPECT_EQ(refused, std::vector<int>{devserver::ERR_ILLEGAL_REQ});
  EXPECT_EQ(held(), before + due[0].count);
}

// The clock closes a season: a player in the game hears of it at once, and only once.
TEST_F(Ranked, TheClockEndsTheSeasonOfThoseInTheGame) {
  constexpr std::int64_t SEASON = 28 * 24 * 3600;
  constexpr std::int64_t ZONE = 8 * 3600;
  fights().getPvpInfo();
  settle();
  EXPECT_TRUE(openedWith(QUALIFYING_AWARD_LAYER).empty());
  const std::int64_t next = ((START_TIME + ZONE) / SEASON + 1) * SEASON - ZONE;
  control(fmt::format("clock {}", next + 5));
  run(2);
  ASSERT_EQ(openedWith(QUALIFYING_AWARD_LAYER).size(), 1);
  fights().getPvpInfo();
  run(2);
  EXPECT_EQ(openedWith(QUALIFYING_AWARD_LAYER).size(), 1);
  EXPECT_EQ(fights().lobby().start_time, next);
}

}  // namespace
}  // namespace tarvo
