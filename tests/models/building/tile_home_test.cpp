/*
 * Drives the town's home scene without drawing it: the works and their weighted draw, a unit's
 * actions, the wood coach, and the heroes and monsters that walk and fight. The fixtures hand the
 * home a made-up map of points, enter it, and then step it by its tick until a state is reached.
 * Units and works refer to each other by plain pointers, through a work's worker list and target
 * and a unit's target, so several tests check both ends. Monster works must be in the config
 * before a home is built.
 */
#include "models/building/tile_home.h"

#include "base/random.h"
#include "base/runtime.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/home_work_config.h"
#include "models/building/notifications.h"
#include "models/deck/deck_proxy.h"
#include "tests/support/engine/stage.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

constexpr int SAWMILL = 1009;

// The shipped town has no monsters; these are five monster works, put in place before a town reads its works.
struct MonsterWorks {
  MonsterWorks();
};

// Rows get the ids 12 to 16, but the tests below look these works up by the monster's number, 1 to
// 5, which is the type_para. The entrance of monster 1 is therefore point 12, and the way point
// after it is 13.
MonsterWorks::MonsterWorks() {
  const int entrances[] = {12, 16, 19, 22, 28};
  for (int monster = 1; monster <= 5; ++monster) {
    const int id = 11 + monster;
    service<ConfigReader>().put(HOME_WORD_CONFIG, std::to_string(id),
                                {.id = id,
                                 .type = 2,
                                 .type_para = monster,
                                 .prop = 6,
                                 .max_num = 1,
                                 .time = 8,
                                 .enter_point = entrances[monster - 1],
                                 .is_open = 1,
                                 .need_words = 1,
                                 .action_name = "attack"});
  }
}

// Holds the work manager alone, with no home around it. The sawmill is granted before login so
// that it already stands when the works are asked about it.
class TileHomeTest : public test::PlayerTest {
 protected:
  TileHomeTest() {
    grant("building 1009 1");
    login();
    EXPECT_TRUE(works_.initialize());
  }

  // A draw that always gives the same number, and the bounds it was asked for.
  std::function<int(int, int)> always(int number) {
    // The lambda writes to the fixture, so it must not outlive the test. It keeps the bounds of
    // the latest draw only, while the count adds up until a test sets it back to zero.
    return [this, number](int low, int high) {
      bounds_ = {low, high};
      ++draws_;
      return number;
    };
  }

  HomeWorkMgr works_;
  std::pair<int, int> bounds_;
  int draws_ = 0;
};

TEST_F(TileHomeTest, AWorkIsDrawnUpToTheTotalWeightAndOnlyAtABuildingThatStands) {
  ASSERT_GT(works_.totalWeight(), 0);
  const HomeWorkData& sawmill = *works_.getHomeWorkInfoById(SAWMILL);
  // A work's range includes its low weight, so a draw of exactly that number picks the sawmill.
  EXPECT_EQ(works_.randomHomeWork(always(sawmill.weight_low)), SAWMILL);
  EXPECT_EQ(bounds_, std::pair(0, works_.totalWeight()));

  draws_ = 0;
  EXPECT_EQ(works_.randomHomeWork(always(works_.totalWeight())), 0) << "the total lies in no work's range";
  // A draw that yields no usable work is repeated, and after the fourth the answer is 0, which
  // stands for no work. The fixed number makes each try fail in the same way.
  EXPECT_EQ(draws_, 4);

  draws_ = 0;
  EXPECT_EQ(works_.randomHomeWork(always(works_.getHomeWorkInfoById(1010)->weight_low)), 0)
      << "the bakery is not built";
  EXPECT_EQ(draws_, 4);
}

TEST_F(TileHomeTest, AFullWorkTakesNoMoreWorkersAndIsNotDrawn) {
  const auto& changes = hear(NOTI_BUILDING_INFO_CHANGED);
  const CommonUnit first(DeckProxy::makeUnitDataByID(2), {.entity_id = 1});
  const CommonUnit second(DeckProxy::makeUnitDataByID(2), {.entity_id = 2});
  // The value returned is the time the work takes, and 0 is returned for a work that does not
  // exist, as the last line of this test shows.
  EXPECT_EQ(works_.addWorker(first, SAWMILL), 8);
  works_.addWorker(second, SAWMILL);
  const HomeWorkData& sawmill = *works_.getHomeWorkInfoById(SAWMILL);
  EXPECT_EQ(sawmill.worker_list.size(), 1U);
  // The draw lands squarely in the sawmill's range, so only the full worker list can turn it down.
  EXPECT_EQ(works_.randomHomeWork(always(sawmill.weight_low)), 0);
  works_.removeWorker(first, SAWMILL);
  EXPECT_TRUE(sawmill.worker_list.empty());
  // Three notices are heard over two adds and one removal, although the list itself changed only
  // twice, because the second worker was not taken.
  EXPECT_EQ(changes.size(), 3U);
  EXPECT_EQ(works_.addWorker(first, 0), 0) << "no work";
}

TEST_F(TileHomeTest, AUnitPlaysDirectedActionsTimedByItsClips) {
  CommonUnit unit(DeckProxy::makeUnitDataByID(2), {.entity_id = 1, .scale = 1.1, .direction = DOWN});
  EXPECT_EQ(unit.action_name, "wy_idle_down");
  EXPECT_TRUE(unit.action_loop);
  unit.setAction("attack", false, true);
  // The attack clip lasts one second, and the 0.4 played next leaves the 0.6 that the walk starts
  // from.
  EXPECT_DOUBLE_EQ(unit.action_duration, 1);
  unit.advanceAction(0.4);
  // With the last argument false the new action does not start from zero but takes over the time
  // left: 1 - 0.4 = 0.6.
  unit.setAction("walk", true, false);
  EXPECT_DOUBLE_EQ(unit.action_elapsed, 0.6) << "what the one-shot action had left";
  unit.action_elapsed = 0.2;
  unit.setAction("walk", true, true);
  EXPECT_DOUBLE_EQ(unit.action_elapsed, 0.2) << "the loop already playing is left alone";
  unit.setAction("dance", false, true);
  EXPECT_DOUBLE_EQ(unit.action_duration, 0) << "a clip the table lacks has no length";

  unit.setAction("attack", false, true);
  // Half a second past the end of a one-second clip, so the action is finished and the unit falls
  // back to its idle loop, still facing down.
  unit.advanceAction(1.5);
  EXPECT_EQ(unit.action_name, "wy_idle_down") << "the finished action gives way to idling";
}

TEST_F(TileHomeTest, SelectableStatesHaveTwinsTenAbove) {
  for (const auto& [normal, click] : {std::pair{ITEM_STATE::BUILDING, ITEM_STATE::BUILDING_CLICK},
                                      {ITEM_STATE::IDLE, ITEM_STATE::IDLE_CLICK},
                                      {ITEM_STATE::HOMEWORKING, ITEM_STATE::HOMEWORKING_CLICK}}) {
    EXPECT_EQ(ItemData::findClickState(normal), click);
    EXPECT_EQ(ItemData::findNormalState(click), normal);
    // Asking for the click state of a click state changes nothing, so callers need not check which
    // one they hold.
    EXPECT_EQ(ItemData::findClickState(click), click);
  }
  // A state without a twin comes back unchanged.
  EXPECT_EQ(ItemData::findClickState(ITEM_STATE::PRE_BUILD), ITEM_STATE::PRE_BUILD);
  const ItemData item{.tile_size = {4, 5}, .tile_pos = {10, 10}, .state = ITEM_STATE::HOMEWORKING_CLICK};
  // A four by five item at (10, 10) is entered at the same x and two tiles lower in y.
  EXPECT_EQ(item.tileEnterPos(), (TilePos{10, 8}));
  EXPECT_TRUE(item.homeWorkEnable());
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

class CoachTest : public test::PlayerTest {
 protected:
  CoachTest() {
    grant("building 1002 8");  // room for more wood than a new player holds
    login();
    // The coaches' road: the gate, two bends, and the three drop points.
    std::map<int, Vec2> road;
    double x = 0;
    // The step is added before the point is stored, so the first point gets 60 and not 0.
    for (const int point : {32, 33, 58, 36, 39, 42}) road[point] = {x += 60, 100};
    home_.setPointToPosMap(road);
    home_.onEnter();
  }

  // Hides the base fixture's run, which other tests use to let time pass; here the home is stepped
  // directly, tick by tick.
  void run(double seconds) {
    for (double t = 0; t < seconds; t += TileHome::TICK_INTERVAL) home_.update(TileHome::TICK_INTERVAL);
  }

  TileHome home_;
};

TEST_F(CoachTest, AWoodCoachComesToItsDropPointWaitsForATapAndGoesBack) {
  CoachUnit& coach = home_.addCoach(ITEM_ID_WOOD);
  EXPECT_THAT(coach.position, test::IsAt(60, 100));
  run(10);
  EXPECT_EQ(coach.coach_state, CoachUnit::STATE_WAIT);
  EXPECT_EQ(coach.curr_point, CoachUnit::END_POINT_2);
  EXPECT_TRUE(coach.getUIState().bubble);
  // As long again as the whole trip took, to show that waiting does not end by itself.
  run(10);
  EXPECT_EQ(coach.coach_state, CoachUnit::STATE_WAIT) << "it waits until it is tapped";

  coach.onTouch();
  run(10);
  EXPECT_EQ(coach.curr_point, CoachUnit::START_POINT);
  EXPECT_EQ(coach.coach_state, CoachUnit::STATE_END);
  EXPECT_FALSE(coach.getUIState().shown);
  // The reference taken at the start is still used afterwards: the ended coach itself is sent out
  // again.
  home_.addAllCoaches({{ITEM_ID_WOOD, true}});
  EXPECT_EQ(coach.coach_state, CoachUnit::STATE_START) << "an ended coach starts a new round";
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// A home with every map point on one horizontal line, 30 apart, so a unit's x tells which point it
// is near. Members are built in the order they are declared, so the monster works must stay above
// the home.
class HeroesTest : public test::PlayerTest {
 protected:
  HeroesTest() {
    grant("deck 1 2 3 4 5");
    grant("building 1009 1");
    login();
    std::map<int, Vec2> points;
    for (int point = 1; point <= TileHome::MAP_VERTEX; ++point) points[point] = {point * 30.0, 200};
    home_.setPointToPosMap(points);
    home_.onEnter();
    // Which work a hero picks is drawn at random, so the fixed seed makes a run repeatable. A
    // change in the number or order of draws can still lead the heroes elsewhere.
    seedRandom(7);
  }

  // Reaching the limit is not reported, so a caller has to check the condition again afterwards.
  // The limit is in seconds of home time, not real time.
  void runUntil(const std::function<bool()>& done, double limit = 120) {
    for (double t = 0; t < limit && !done(); t += TileHome::TICK_INTERVAL) home_.update(TileHome::TICK_INTERVAL);
  }

  MonsterWorks monster_works_;
  TileHome home_;
};

TEST_F(HeroesTest, TheDecksFirstHeroesWalkToAWorkDoItInsideAndComeOut) {
  const auto& played = hear(NOTI_HOME_PLAY_ANIM);
  const auto& stopped = hear(NOTI_HOME_STOP_ANIM);
  home_.resetAllUnits();
  // Five cards are in the deck but only the first three walk about.
  ASSERT_EQ(home_.units().size(), 3U);
  auto& hero = dynamic_cast<HomeUnit&>(*home_.units().front());
  runUntil([&] { return hero.getState() == STATE_WORK; });
  ASSERT_EQ(hero.getState(), STATE_WORK);
  // Copied now, because the checks after the hero has left must still name the work it was at.
  const int work = hero.home_work_id;
  const HomeWorkData& data = *home_.works().getHomeWorkInfoById(work);
  EXPECT_TRUE(data.isMonsterWork() || !HomeWorkMgr::isNotBuilt(work));
  EXPECT_EQ(hero.getUIState().shown, data.isOpen()) << "inside works hide the figure";
  EXPECT_EQ(hero.curr_point, home_.works().getHomeWorkInfoById(work)->enterPoint());
  EXPECT_EQ(home_.works().getHomeWorkInfoById(work)->worker_list.front(), &hero);

  runUntil([&] { return hero.getState() != STATE_WORK; }, 20);
  EXPECT_TRUE(hero.getUIState().shown);
  EXPECT_EQ(std::ranges::count(data.worker_list, &hero), 0);
  const HomeWorkAnim anim{.building_id = work, .gender = hero.info->mate};
  // Exactly one start and one stop for this building and gender; a second start would mean that
  // the work was announced again while it was going on.
  EXPECT_EQ(std::ranges::count(played, anim), 1) << "the building plays its work while the hero is at it";
  EXPECT_EQ(std::ranges::count(stopped, anim), 1);
}

TEST_F(HeroesTest, MonstersWaitAtTheirWorksAndFightTheHeroWhoComesOutside) {
  // Monsters go in before the heroes, so the list holds nothing else when it is cast and counted
  // below.
  home_.addAllMonsters();
  std::vector<MonsterUnit*> monsters;
  for (const auto& unit : home_.units()) monsters.push_back(dynamic_cast<MonsterUnit*>(unit.get()));
  ASSERT_EQ(monsters.size(), 5U);
  for (const MonsterUnit* monster : monsters) {
    ASSERT_NE(monster, nullptr);
    EXPECT_NE(monster->info, nullptr) << "each monster has a look";
  }
  home_.resetAllUnits();
  const auto atMonsterWork = [&]() -> const HomeUnit* {
    for (const auto& unit : home_.units()) {
      const auto* hero = dynamic_cast<const HomeUnit*>(unit.get());
      // The cast gives null for a monster, and the work is null for a hero without one, so both
      // are checked before use.
      const HomeWorkData* work = hero ? home_.works().getHomeWorkInfoById(hero->home_work_id) : nullptr;
      if (hero && hero->getState() == STATE_WORK && work && work->isMonsterWork()) return hero;
    }
    return nullptr;
  };
  // Any hero may be the one to draw a monster work, so the wait is long and looks at all of them.
  runUntil([&] { return atMonsterWork() != nullptr; }, 600);
  const HomeUnit* hero = atMonsterWork();
  ASSERT_NE(hero, nullptr) << "heroes go to the monster works too";
  EXPECT_TRUE(hero->getUIState().shown) << "a fight is outside";
  // First wait for an attack to begin and then for it to end; testing only the second would pass
  // before the fight had started.
  runUntil([&] { return hero->action_name.find("attack") != std::string::npos; }, 3);
  runUntil([&] { return hero->action_name.find("attack") == std::string::npos; }, 3);
  EXPECT_EQ(hero->getState(), STATE_WORK) << "it idles between its attacks, still at work";
}

TEST_F(HeroesTest, AMonsterFightsTheHeroWhoPassesTheWayPointBeforeItsWork) {
  MonsterUnit& monster = home_.addMonster(1);
  HomeWorkData& work = *home_.works().getHomeWorkInfoById(1);
  home_.update(TileHome::TICK_INTERVAL);
  EXPECT_FALSE(monster.isWorkState());
  const CommonUnit hero(DeckProxy::makeUnitDataByID(2), {.entity_id = 99});
  // Tells the work directly that a hero has passed point 13, one after the entrance at 12. This
  // hero is not one of the home's units, so nothing else can have called the monster.
  work.checkNeedPrepare(work.enterPoint() + 1, hero);
  runUntil([&] { return monster.isWorkState(); }, 30);
  EXPECT_TRUE(monster.isWorkState());
  EXPECT_EQ(work.target, &hero);
}

TEST_F(HeroesTest, AHeroWhoseWayMissesThePointAfterTheEntranceStillFightsTheMonster) {
  MonsterUnit& monster = home_.addMonster(1);
  HomeWorkData& work = *home_.works().getHomeWorkInfoById(1);
  HomeUnit& hero = home_.addUnit(DeckProxy::makeUnitDataByID(2), *home_.pointToPos(1), 1);
  hero.home_work_id = 1;
  hero.path = home_.graph().dijkstra(1, work.enterPoint());
  // The premise of this test: without point 13 on the path the early call never happens, and the
  // monster can only be called by the hero's arrival.
  ASSERT_FALSE(hero.path.contains(work.enterPoint() + 1)) << "the way from the town's heart comes from below";
  runUntil([&] { return hero.getState() == STATE_WORK; }, 60);
  ASSERT_EQ(hero.getState(), STATE_WORK);
  runUntil([&] { return monster.isWorkState(); }, 5);
  EXPECT_TRUE(monster.isWorkState()) << "the monster comes to the fight";
  EXPECT_EQ(work.target, &hero);
  EXPECT_TRUE(monster.getUIState().shown);
  EXPECT_EQ(monster.target, &hero) << "it fights the hero who came";

  runUntil([&] { return hero.getState() != STATE_WORK; }, 20);
  home_.update(TileHome::TICK_INTERVAL);
  EXPECT_FALSE(monster.getUIState().shown) << "it falls when the hero leaves";
  HomeUnit& next =
      home_.addUnit(DeckProxy::makeUnitDataByID(3), *home_.pointToPos(work.enterPoint()), work.enterPoint());
  next.home_work_id = 1;
  // Starts the work at the entrance without any walk, so the fallen monster must come back within
  // the next second.
  next.doWorkOutDoor();
  runUntil([&] { return monster.isWorkState(); }, 1);
  EXPECT_TRUE(monster.getUIState().shown) << "a hero who comes calls a fallen monster back";
}

TEST_F(HeroesTest, AUnitFacesItsWalkOrElseTheUnitItFights) {
  CommonUnit monster(DeckProxy::makeUnitDataByID(2), {.entity_id = 98, .direction = UP_LEFT});
  CommonUnit hero(DeckProxy::makeUnitDataByID(3), {.entity_id = 99});
  monster.target = &hero;
  for (const auto& [side, facing] : {std::pair{-100.0, LEFT}, std::pair{100.0, RIGHT}}) {
    hero.position = monster.position + Vec2{side, 0};
    monster.checkDirection();
    EXPECT_EQ(monster.direction, facing) << side;
  }
  monster.walk_v = {-30, 30};
  monster.checkDirection();
  // The foe still stands 100 to the right from the last round, so facing right would mean that the
  // walk to the left was ignored.
  EXPECT_NE(monster.direction, RIGHT) << "a walk goes before the foe";
}

TEST_F(HeroesTest, AFreedHeroLeavesNoMentionInItsWork) {
  HomeUnit& hero = home_.addUnit(DeckProxy::makeUnitDataByID(2), *home_.pointToPos(12), 12);
  hero.home_work_id = 1;
  hero.doWorkOutDoor();
  const HomeWorkData& work = *home_.works().getHomeWorkInfoById(1);
  ASSERT_EQ(work.target, &hero);
  ASSERT_EQ(work.worker_list.size(), 1U);
  // Destroys the hero while its work still lists it as worker and target. Both must be cleared, or
  // the work would keep pointers to a unit that is gone.
  home_.clearHomeUnits();
  EXPECT_TRUE(work.worker_list.empty());
  EXPECT_EQ(work.target, nullptr);
  EXPECT_FALSE(work.need_prepare);
}

TEST_F(HeroesTest, TheCastleCallsItsWorkerAwayAndAnotherCardTakesItsPlace) {
  HomeUnit& hero = home_.addUnit(DeckProxy::makeUnitDataByID(2), *home_.pointToPos(5), 5);
  hero.home_work_id = 1005;
  hero.doWorkInDoor();
  ASSERT_EQ(hero.getState(), STATE_WORK);
  // Compares addresses only, as the hero may already have been destroyed when the condition is
  // asked.
  runUntil([&] { return home_.units().front().get() != &hero; }, 20);
  ASSERT_EQ(home_.units().size(), 1U);
  const auto& stand_in = dynamic_cast<const HomeUnit&>(*home_.units().front());
  EXPECT_NE(stand_in.data->id, 2);
  EXPECT_EQ(stand_in.curr_point, 5);
  // The mask lists the cards in town, so the card called away must have left it too.
  EXPECT_EQ(home_.getUnitMask(), std::vector{stand_in.data->id});
}

TEST_F(HeroesTest, TheCrystalDensWorkersStandOutsideAtTheirOwnPlaces) {
  // The first hero is at work when the second one starts, so the second has to get the other
  // place.
  for (const auto& [entity, place] : {std::pair{0, 48}, {1, 49}}) {
    HomeUnit& hero = home_.addUnit(DeckProxy::makeUnitDataByID(2 + entity), *home_.pointToPos(11), 11);
    hero.home_work_id = 1011;
    hero.doWorkOutDoor();
    EXPECT_NE(hero.getState(), STATE_WORK) << "it walks to its place first";
    runUntil([&] { return hero.getState() == STATE_WORK; }, 60);
    ASSERT_EQ(hero.getState(), STATE_WORK);
    // Points 48 and 49 lie at x = 1440 and 1470. A tolerance of 20 allows for a small offset, but
    // not for standing on the neighbour's point.
    EXPECT_LT(std::abs(hero.position.x - home_.pointToPos(place)->x), 20) << place;
    EXPECT_TRUE(hero.getUIState().shown);
  }
}

TEST_F(HeroesTest, ACoachHasItsLook) { EXPECT_NE(home_.addCoach(ITEM_ID_GOLD).info, nullptr); }

}  // namespace
}  // namespace tarvo
