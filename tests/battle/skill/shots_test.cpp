/*
 * Fires shots of several tracks in a small battle and checks whom they strike, in which tick and
 * when they end. Most tests go through shoot(), which learns and starts a skill; those that need a
 * set direction, target or landing point build the shot with makeShot and hand it to
 * addProjectile. Time passes only when the test runs the battle, through allEnd(), changeTicks()
 * or the battle itself, and the losses are read from the units' health afterwards. Foes have to
 * stand before the cast that aims at them, and show() has to come before a shot whose drawing or
 * release is checked.
 */
#include <optional>

#include "battle/projectile/anim_projectile.h"
#include "battle/projectile/laser.h"
#include "tests/battle/skill/skill_fixture.h"

namespace tarvo::test {
namespace {

using testing::ElementsAre;

class Shots : public SkillFixture {
 protected:
  // Takes the card row first and the data row second, the reverse of learn(). A refused cast fails
  // the test but still returns the skill. No time passes here, so a caller can still move, hide or
  // kill a target before the shot's first tick.
  Skill& shoot(const CardSkillRow& info, const SkillDataRow& data = {.damage_value = FULL_ATTACK}) {
    Skill& skill = learn(hero, data, info);
    EXPECT_TRUE(start(skill));
    return skill;
  }
  // Looks only at the list of flying shots and gives false when one is left after the given
  // seconds. It says nothing about a strike, which is why most callers check health as well.
  bool allEnd(double seconds = 8) {
    return battle.runUntil([&] { return engine().units().projectileList().empty(); }, seconds);
  }
  // Enemies along the x axis.
  UnitList row(std::initializer_list<double> places) {
    // The list keeps the order of the places, so an index names the same foe throughout a test.
    // Foes are also created in that order, which makes the last one the newest; the chain test
    // relies on this.
    UnitList enemies;
    for (const double x : places) enemies.push_back(&foe({x, 0}));
    return enemies;
  }
  // Counts from the health limit, so health that a test took away beforehand is part of the loss:
  // a foe set to 1 and then killed shows its whole 1000.
  static std::vector<double> damage(const UnitList& units) {
    std::vector<double> lost;
    for (const BattleUnit* unit : units) lost.push_back(unit->health.limit() - unit->health.hp());
    return lost;
  }

  // Shoots one fast shot at a foe, with a scene shown, and gives the shot's id once it flies.
  std::optional<int> shootOneShown() {
    // The scene has to be there before the shot is made, or it would never hear of it. The id is
    // returned instead of the shot because the callers ask about it after the shot has ended.
    show();
    foe();
    shoot({.track_type = "track_projectile", .tile_xy_speed = 2000});
    if (!battle.runUntil([&] { return !engine().units().projectileList().empty(); })) return std::nullopt;
    return engine().units().projectileList().front()->entity_id;
  }

  BattleUnit& hero = ally();
};

TEST_F(Shots, EveryTrackReachesItsTargetAndEndsAtAnySpeedAndDistance) {
  const struct {
    const char* track;
    double damage;
  } cases[] = {{"track_projectile", 100},         {"curve_projectile", 100},   {"track_curve_projectile", 100},
               {"reverse_track_projectile", 100}, {"reverse_track_effect", 0}, {"chain_bullet", 100}};
  BattleUnit& enemy = foe();
  for (const auto& [track, dealt] : cases) {
    for (const int speed : {200, 600, 900, 2000}) {
      for (const double x : {70, 113, 262, 400}) {
        SCOPED_TRACE(fmt::format("{} at {} over {}", track, speed, x));
        teleport(enemy, battle.at({x, 0}));
        // One foe serves all 96 flights, so its health is refilled to make the loss that of a
        // single shot. The ASSERT below stops the test at a shot that does not end, which could
        // otherwise strike in the next case.
        enemy.health.set(1000);
        shoot({.track_type = track, .tile_xy_speed = speed});
        ASSERT_TRUE(allEnd());
        EXPECT_EQ(1000 - enemy.health.hp(), dealt);
      }
    }
  }
}

TEST_F(Shots, AnEndedShotIsLetGoThreeSecondsLaterAndTheSceneLetsGoFirst) {
  const std::optional<int> shot = shootOneShown();
  ASSERT_TRUE(shot);
  const int id = *shot;
  ASSERT_TRUE(allEnd());
  // Ending and release are two steps: the shot can no longer be found by its id at once, while the
  // scene is told to release it between 2.5 and 3 seconds later.
  EXPECT_EQ(engine().units().findProjectile(id), nullptr);
  battle.run(2.5);
  EXPECT_THAT(scene.released_shots, testing::IsEmpty());
  battle.run(0.5);
  EXPECT_THAT(scene.released_shots, ElementsAre(id));
}

// A scene hidden while the shot ends (a catch-up) may still draw it once shown again: it keeps its three seconds.
TEST_F(Shots, AShotThatTheSceneHeardOfOutlastsItsEndWhileTheSceneIsHidden) {
  const std::optional<int> shot = shootOneShown();
  ASSERT_TRUE(shot);
  const int id = *shot;
  engine().hideFromObserver();
  ASSERT_TRUE(allEnd());
  engine().showToObserver();
  EXPECT_THAT(scene.released_shots, testing::IsEmpty());
  battle.run(3);
  EXPECT_THAT(scene.released_shots, ElementsAre(id));
}

TEST_F(Shots, AMissileSitsOutItsFirstTickAndStopsAtTheFirstUnitThatItCanHit) {
  const UnitList enemies = row({100, 200, 300});
  shoot({.track_type = "projectile", .tile_xy_speed = 400, .tile_radius = 20});
  // Stealth comes after the cast, so the shot is already under way towards the first foe and has
  // to pass through it. The strike at 200 falls in tick 5: with ticks of 125 ms a speed of 400
  // makes 50 a tick, four ticks of flight after the one it sits out.
  enemies[0]->createBuff(BUFF_STEALTH, 5);
  EXPECT_THAT(changeTicks(enemies[1]->health, 10), ElementsAre(5));
  EXPECT_THAT(damage(enemies), ElementsAre(0, 100, 0));
}

TEST_F(Shots, AFastMissileSweepsItsLastStep) {
  BattleUnit& enemy = foe({150, 0});
  // At 800 a second a tick covers 100, so the steps end at 100 and 200 and the foe at 150 lies
  // between them. Looking only at the end points could miss it.
  shoot({.target_max_range = 200, .track_type = "projectile", .tile_xy_speed = 800, .tile_distance = 1});
  EXPECT_TRUE(allEnd(1));
  EXPECT_EQ(enemy.health.hp(), 900);
}

TEST_F(Shots, AMissEndsEvenWithoutARange) {
  BattleUnit& enemy = foe({300, 0});
  shoot({.track_type = "projectile", .tile_xy_speed = 600});
  // The foe is needed for the cast to start and dies at once, so the shot has nothing left to
  // strike and no range to stop it.
  enemy.die();
  EXPECT_TRUE(allEnd(20));
}

TEST_F(Shots, AKillDoesNotMakeAPiercingShotOrALaserSkipTheNextUnit) {
  // The foe at 320 lies beyond the range of 300 and is reached through the shot's radius of 100.
  // At this speed one tick covers 250, so several foes can fall into the same step.
  const CardSkillRow piercing{.target_max_range = 300,
                              .track_type = "projectile",
                              .tile_xy_speed = 2000,
                              .tile_radius = 100,
                              .tile_distance = 1,
                              .tile_piercing = 1};
  const CardSkillRow laser{
      .aoe_arg1 = 40, .aoe_arg2 = 400, .track_type = "laser_projectile", .tile_duration = 500, .tile_points = {0}};
  for (const CardSkillRow& info : {piercing, laser}) {
    const UnitList enemies = row({180, 250, 320});
    // The first foe dies from the strike while the others are still to be dealt with. If its death
    // upset the walk over the units, the foe at 250 would lose nothing.
    enemies[0]->health.set(1);
    shoot(info);
    ASSERT_TRUE(allEnd());
    EXPECT_THAT(damage(enemies), ElementsAre(1000, 100, 100)) << info.track_type;
    // Clears the row, so that the laser meets only its own three foes.
    for (BattleUnit* unit : enemies) unit->die();
  }
}

// A shot that no scene heard of keeps no view track, so these need a scene.
TEST_F(Shots, AShotAlongADirectionKeepsItsDrawingOverItsPlanePoint) {
  show();
  BattleUnit& enemy = foe({200, 100});
  Skill& skill = learn(hero, {.damage_value = FULL_ATTACK}, {.tile_xy_speed = 300, .tile_radius = 40});
  // The reference is read after the shot has ended. That works because a shown shot is kept for
  // three seconds beyond its end.
  const SkillShot& shot = engine().units().addProjectile(
      engine().units().makeShot<Projectile>(skill, Aim{.direction = laneDiagonal(false)}));
  ASSERT_TRUE(allEnd());
  EXPECT_EQ(enemy.health.hp(), 900);
  EXPECT_LT(distance(shot.view_position, enemy.getCenterPosition()), 50);
}

TEST_F(Shots, AHomingShotIsDrawnAllTheWayToItsTarget) {
  show();
  BattleUnit& enemy = foe({300, 100});
  Skill& skill = learn(hero, {.damage_value = FULL_ATTACK}, {.track_type = "track_projectile", .tile_xy_speed = 300});
  const SkillShot& shot =
      engine().units().addProjectile(engine().units().makeShot<TrackProjectile>(skill, Aim{.target = &enemy}));
  const Vec2 drawn_from = shot.view_position;
  Vec2 drawn_last = drawn_from;
  // The condition also records the drawn point on every call, before it looks at the end, so the
  // last point is the one at which the shot ended.
  ASSERT_TRUE(battle.runUntil([&] {
    drawn_last = shot.view_position;
    return shot.terminated;
  }));
  EXPECT_EQ(enemy.health.hp(), 900);
  EXPECT_LT(distance(drawn_last, enemy.getMirrorCenterPosition()), distance(drawn_from, drawn_last));
}

// A shown shot outlasts its end, so that what it struck can still be read.
TEST_F(Shots, AHomingShotReachesAUnitCastingItsDeathSkillButEndsWithoutAStrikeAtADeadOne) {
  show();
  for (const bool casts_at_death : {true, false}) {
    BattleUnit& enemy = foe({200, 0});
    if (casts_at_death) learn(enemy, {.trigger_type = SKL_TRIGGER_SELF_DIE}, {.actions = {"skill"}});
    Skill& skill = learn(hero, {.damage_value = FULL_ATTACK}, {.track_type = "track_projectile", .tile_xy_speed = 300});
    const SkillShot& shot =
        engine().units().addProjectile(engine().units().makeShot<TrackProjectile>(skill, Aim{.target = &enemy}));
    // One tick puts the shot in the air before its target dies. With a skill triggered by its own
    // death the foe goes into STATE_DEAD_ATTACK and can still be struck; without one the shot ends
    // with first_unit not set to it.
    battle.tick();
    enemy.die();
    EXPECT_EQ(enemy.state == STATE_DEAD_ATTACK, casts_at_death);
    ASSERT_TRUE(battle.runUntil([&] { return shot.terminated; }));
    EXPECT_EQ(shot.first_unit == &enemy, casts_at_death);
  }
}

TEST_F(Shots, ABoomerangStrikesOnceEachWayAndIsCaught) {
  const UnitList enemies = row({150, 250});
  // With ticks of 125 ms these speeds give steps of 41.25, 62.5 and 118.75. None of them divides
  // the range of 200, so the turn falls inside a step, where a foe could easily be struck twice or
  // not at all.
  for (const int speed : {330, 500, 950}) {
    for (BattleUnit* unit : enemies) unit->health.set(1000);
    shoot({.target_max_range = 200,
           .track_type = "boomerang_projectile",
           .tile_xy_speed = speed,
           .tile_radius = 40,
           .tile_distance = 1});
    EXPECT_TRUE(allEnd(4)) << speed;
    EXPECT_THAT(damage(enemies), ElementsAre(200, 200)) << speed;
  }
}

TEST_F(Shots, TimetablesStrikeAfterEachGapButNotInTheLastTick) {
  // Six tracks with three strikes of 100 each take 1800, more than the usual 1000 health.
  BattleUnit& enemy = foe({100, 0}, {.hp = 10'000});
  // Each gap is rounded up to whole ticks of 125 ms on its own: 460 takes 4, 560 takes 5 and 300
  // takes 3, which gives ticks 4, 9 and 12. The last gap of 500 would strike in tick 16, the final
  // one of the 2000 ms, and is left out. The last two tracks keep the same gaps but start three
  // ticks later.
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"anim_projectile", {4, 9, 12}},  {"stable_projectile", {4, 9, 12}},    {"anim_chain", {4, 9, 12}},
      {"laser_projectile", {4, 9, 12}}, {"rotating_projectile", {7, 12, 15}}, {"track_projectile", {7, 12, 15}}};
  for (const auto& [track, ticks] : cases) {
    shoot({.aoe_arg1 = 30,
           .track_type = track,
           .tile_xy_speed = 400,
           .tile_radius = 20,
           .tile_duration = 2000,
           .tile_points = {460, 560, 300, 500}});
    EXPECT_EQ(changeTicks(enemy.health, 24), ticks) << track;
    EXPECT_TRUE(allEnd(0)) << track;
  }
}

TEST_F(Shots, OnlyHomingShotsFollowAUnitThatMoves) {
  BattleUnit& enemy = foe();
  for (const auto& [track, dealt] :
       {std::pair{"curve_projectile", 0}, {"track_curve_projectile", 100}, {"track_projectile", 100}}) {
    teleport(enemy, battle.at({300, 0}));
    enemy.health.set(1000);
    shoot({.track_type = track, .tile_xy_speed = 300});
    teleport(enemy, battle.at({300, 100}));
    ASSERT_TRUE(allEnd());
    EXPECT_EQ(1000 - enemy.health.hp(), dealt) << track;
  }
}

// A following lob is carried by its target's move only after its own step, in which it looks for the target where it
// is now: when the target leaps away just before the lob would come down, it comes down a tick later.
TEST_F(Shots, AFollowingLobComesDownWhereItsTargetIsNow) {
  BattleUnit& enemy = foe({300, 0});
  const CardSkillRow lob{.track_type = "track_curve_projectile", .tile_xy_speed = 100};
  shoot(lob);
  // The first lob measures the tick in which it lands. The second is run to one tick before that,
  // and as changeTicks() counts from 1 again, landing on time would be 1 and a tick late is 2.
  const std::vector<int> unmoved = changeTicks(enemy.health, 40);
  ASSERT_EQ(unmoved.size(), 1u);
  enemy.health.set(1000);
  shoot(lob);
  battle.tick(unmoved[0] - 1);
  teleport(enemy, battle.at({300, 200}));
  EXPECT_THAT(changeTicks(enemy.health, 3), ElementsAre(2));
}

TEST_F(Shots, ABombGoesOffWhereItWasSetDown) {
  const UnitList enemies = row({100, 400});
  Skill& skill = learn(
      hero, {.damage_value = FULL_ATTACK},
      {.aoe_origin = "targetAOE", .aoe_shape = "circle", .aoe_arg1 = 80, .tile_duration = 900, .tile_points = {500}});
  // The bomb is given the first foe as its target but lies at 380. Its circle of 80 holds the foe
  // at 400, 20 away, and not the target, 280 away.
  engine().units().addProjectile(
      engine().units().makeShot<TimingBoomProjectile>(skill, *enemies[0], battle.at({380, 0})));
  ASSERT_TRUE(allEnd());
  EXPECT_THAT(damage(enemies), ElementsAre(0, 100));
}

TEST_F(Shots, ALaserCoversOnlyItsRectangleAndAForthBackOneStrikesTwice) {
  // The first two foes are inside the rectangle. The others are past its length of 300, behind the
  // caster and 60 to the side. The laser is gone within two seconds, so the tile_duration of 5000
  // does not set its life.
  UnitList enemies = row({100, 200, 420, -120});
  enemies.push_back(&foe({200, 60}));
  shoot({.aoe_arg1 = 40,
         .aoe_arg2 = 300,
         .track_type = "forth_back_laser_projectile",
         .tile_duration = 5000,
         .chain_livetime = 1000,
         .chain_build = 500});
  ASSERT_TRUE(allEnd(2));
  EXPECT_THAT(damage(enemies), ElementsAre(200, 200, 0, 0, 0));
}

TEST_F(Shots, AChainGoesToTheNewestUnitInRangeAndNeverBack) {
  show();
  // From the foe at 100 both 170 and 260 are within 200, and the chain takes 260, the newer. It
  // then returns to 170, the one in range not yet struck, and stops with jumps left, since 700 is
  // 440 away from 260.
  const UnitList enemies = row({100, 170, 260, 700});
  shoot({.track_type = "chain",
         .chain_jumps = 5,
         .chain_gap = 250,
         .chain_range = 200,
         .chain_effect = "chain_lightning"});
  EXPECT_THAT(changeTicks(enemies[2]->health, 8), ElementsAre(4));
  EXPECT_THAT(damage(enemies), ElementsAre(100, 100, 100, 0));
  ASSERT_EQ(scene.beams.size(), 3u);
  EXPECT_EQ(scene.beams[0].from, nullptr);
  EXPECT_EQ(scene.beams[2].from, enemies[2]);
}

TEST_F(Shots, AChainBulletAnswersOnlyItsOwnMissileAndEndsWhenThatIsLost) {
  const UnitList enemies = row({100, 200, 300, -400});
  const CardSkillRow hopping{.track_type = "chain_bullet", .tile_xy_speed = 400, .chain_jumps = 2, .chain_range = 150};
  shoot(hopping, {.target_strategy = FARTHEST, .damage_value = FULL_ATTACK});
  // The first chain's missile flies at the foe at -400 and loses it, so that chain has to end
  // without a strike; the loss of 1000 comes from die(). The second chain's hits must not drive
  // the first one on, or more than two foes would lose 100.
  enemies[3]->die();
  shoot(hopping);
  EXPECT_TRUE(allEnd(3));
  EXPECT_THAT(damage(enemies), ElementsAre(100, 100, 0, 1000));
}

}  // namespace
}  // namespace tarvo::test
