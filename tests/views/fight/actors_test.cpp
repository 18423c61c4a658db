// The figures, shots and beams of a battle on screen, made by skills of the tests' own.
#include "base/resources.h"
#include "base/runtime.h"
#include "base/tile_map_data.h"
#include "battle/match/battle_engine.h"
#include "battle/projectile/skill_shot.h"
#include "battle/skill/skill.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_registry.h"
#include "config/config_reader.h"
#include "config/tables/card_skill_config.h"
#include "config/tables/skill_data_config.h"
#include "models/fight/battle_proxy.h"
#include "tests/support/engine/stage.h"
#include "ui/puppets/puppet.h"
#include "views/fight/actors/actor.h"
#include "views/fight/actors/popups.h"
#include "views/fight/battlefield.h"
#include "views/fight/normal_fight_scene.h"
#include "views/fight/sample_fights.h"

namespace tarvo::fight {
namespace {

// Runs made-up skills, deployed heroes and popups through a real PVE battle scene, then reads the
// node tree to see what is drawn, where and for how long. Each scene test opens its own battle;
// addHero puts units into it, cast writes a skill's rows into the shared config and triggers it,
// and advanceUntil and lifeOf step the director frame by frame while shotShown looks for the
// actor. The id of the last cast ties them together, since shotShown accepts only that skill's
// shots. The tests at the end need no scene and check the wording and the stacking of popups
// alone.
constexpr int FIRST_SKILL_ID = 9'100'000;
constexpr int HERO_CARD = 1;
// Also the resolution of every time that lifeOf measures, which is why the tolerances below are
// given in frames.
constexpr double FRAME = 1.0 / 30;
constexpr double STURDY = 1e6;

class ActorsTest : public test::StageTest {
 protected:
  ActorsTest() {
    resources().setWritablePath(files_.path());
    FightParams params = sampleFightParams(MODE_PVE);
    params.battle.robot_pk_type = {};
    view_->startView({retrieveBattleProxy().loadFight(std::move(params))});
    director().advance(4);  // the count-down
  }

  BattleEngine& engine() const { return view_->fight().engine(); }
  Node& baseMap() const { return view_->field().baseMap(); }

  // Places the hero at an offset from the middle of the map. Two seconds of battle pass in each
  // call, so a hero added first has already been in play for two seconds when the second one is
  // ready.
  BattleUnit& addHero(Camp camp, Vec2 offset) {
    const CardPtr card = UnitData::initializeByLevel(configReader(), HERO_CARD, {.level = 10});
    const Vec2 middle = engine().tileMap().contentSize().center();
    BattleUnit* unit = engine().units().addUnit({.card = card, .camp = camp, .position = middle + offset});
    unit->health.set(STURDY);  // it outlives the fights around it
    director().advance(2);     // deployed, and with its figure
    return *unit;
  }

  // Casts a skill of these rows at once, as by hand, at the nearest foe.
  void cast(BattleUnit& caster, CardSkillRow info) {
    // Raised before use, so the first cast gets 9'100'001. A new id for each cast leaves the rows
    // of earlier casts alone and lets shotShown tell the new shot from an older one in the same
    // battle.
    const int id = ++last_skill_id_;
    // The fields set from here on overwrite whatever the caller's row holds; the caller decides
    // only the rest, such as the track, its look and its timing.
    info.id = id;
    info.skill_type = SKL_TYPE_CARD_SKILL;
    info.no_highlight = 1;
    info.actions = {"skill"};
    info.target_max_range = 5000;
    info.tile_duration = 5000;
    // Both rows must be in the config before addSkill, which is given nothing but the id.
    service<ConfigReader>().put(SKILL_INFO_CONFIG, info);
    service<ConfigReader>().put(SKILL_DATA_CONFIG, SkillDataRow{.id = id,
                                                                .info_id = id,
                                                                .skill_chance = 10000,
                                                                .trigger_type = SKL_TRIGGER_CD_QTE,
                                                                .target_strategy = NEAREST_SEL,
                                                                .target_camp = -1,
                                                                .target_type = SKL_TARGET_TYPE_HERO,
                                                                .damage_type = DAMAGE_TYPE_AD,
                                                                .damage_value = {1, 1}});
    Skill* skill = skillOf(caster.addSkill(id, 1, true));
    // A fatal assertion leaves only this function, not the test that called it, so the test runs
    // on after a failed cast.
    ASSERT_TRUE(skill);
    const CastCheck check = skill->canCastWithTarget({.by_hand = true});
    ASSERT_TRUE(check) << check.message;
    caster.interruptCurrentSkill(true);
    ASSERT_TRUE(skill->triggerSkill());
  }

  // Tests the condition before each step, so no time passes if it already holds. On success the
  // battle stands at the first frame where it was seen to hold, and callers rely on that to look
  // the same thing up again.
  bool advanceUntil(const std::function<bool()>& done, double most = 5) {
    for (double seconds = 0; seconds < most; seconds += FRAME) {
      if (done()) return true;
      director().advance(FRAME);
    }
    // The loop ends on a step, and what that last step brought about is seen only here.
    return done();
  }
  // The shot of the last skill cast that an actor of that name draws, if there is one.
  const SkillShot* shotShown(std::string_view name) const {
    for (const NodePtr& node : baseMap().children()) {
      const auto* actor = dynamic_cast<const Actor*>(node.get());
      // Nodes that are no actors, and actors whose entity is no shot, both end as nullptr here and
      // are passed over.
      const auto* shot = actor ? dynamic_cast<const SkillShot*>(&actor->entity()) : nullptr;
      if (shot && node->name() == name && shot->skill().id() == last_skill_id_) return shot;
    }
    return nullptr;
  }
  bool shows(std::string_view name) const { return shotShown(name) != nullptr; }
  // Seconds for which it is shown from now on, or nullopt if it still is after `most`.
  std::optional<double> lifeOf(std::string_view name, double most) {
    // Callers wait until the actor is shown first, as one not yet there would give 0. The result
    // counts whole frames: an actor that goes during the third step gives 0.1.
    for (double seconds = 0; seconds < most; seconds += FRAME) {
      if (!shows(name)) return seconds;
      director().advance(FRAME);
    }
    return std::nullopt;
  }

  // Made as a member initializer, so it exists before the constructor's body starts the battle in
  // it.
  std::shared_ptr<NormalFightScene> view_ = makeNode<NormalFightScene>();
  int last_skill_id_ = FIRST_SKILL_ID;
};

TEST_F(ActorsTest, AForthAndBackBeamEndsWithItsLaserAlsoWithDelayedDisappearance) {
  // Both passes run in the same battle, so the second adds two more heroes on the spots of the
  // first two.
  for (const int delay : {0, 500}) {
    SCOPED_TRACE(delay);
    BattleUnit& caster = addHero(CAMP_PLAYER, {-150, 0});
    addHero(CAMP_ENEMY, {150, 0});
    cast(caster, {.aoe_arg1 = 40,
                  .aoe_arg2 = 300,
                  .track_type = "forth_back_laser_projectile",
                  .tile_delay_disappear = delay,
                  .chain_livetime = 1000,
                  .chain_build = 500,
                  .chain_effect = "dragon_breath"});
    ASSERT_TRUE(advanceUntil([&] { return shows("beam"); }));
    const std::optional<double> life = lifeOf("beam", 5);
    ASSERT_TRUE(life) << "the beam never ended";
    // Out for half a second, held for one, back for half a second: no longer than its laser.
    EXPECT_GT(*life, 1.5);
    // The bounds lie half a second either side of 0.5 + 1 + 0.5 = 2 seconds and are the same for
    // both delays.
    EXPECT_LT(*life, 2.5);
  }
}

TEST_F(ActorsTest, AShotWithDelayedDisappearanceOutlastsItsEndByAFifthOfASecond) {
  std::vector<double> lingering;
  for (const int delay : {0, 500}) {
    SCOPED_TRACE(delay);
    BattleUnit& caster = addHero(CAMP_PLAYER, {-150, 0});
    addHero(CAMP_ENEMY, {150, 0});
    cast(caster, {.track_type = "projectile",
                  .tile_resource = "shot_fire",
                  .tile_xy_speed = 300,
                  .tile_radius = 20,
                  .tile_delay_disappear = delay});
    ASSERT_TRUE(advanceUntil([&] { return shows("projectile"); }));
    // Nothing advances between the successful wait and this lookup, so the pointer is not null.
    const SkillShot& shot = *shotShown("projectile");
    // The measuring starts when the shot ends in the battle, which may be earlier than when its
    // actor leaves the screen.
    ASSERT_TRUE(advanceUntil([&] { return shot.terminated; })) << "the shot never ended";
    // A shot still shown after a whole second counts as 1, which fails either expectation below.
    lingering.push_back(lifeOf("projectile", 1).value_or(1));
  }
  // The shortest time above zero that lifeOf can return is one frame, so this asks for an actor
  // already gone when the shot is seen to have ended.
  EXPECT_LT(lingering[0], FRAME);
  // Two frames either way allow 0.133 to 0.267 seconds.
  EXPECT_NEAR(lingering[1], 0.2, 2 * FRAME);
}

TEST_F(ActorsTest, ASpellShowsItsStrikeWhereItWasCastThoughItHasNoFigure) {
  constexpr int METEOR = 1007;
  const CardPtr card = UnitData::initializeByLevel(configReader(), METEOR, {.level = 10});
  const Vec2 point = engine().tileMap().contentSize().center();
  // Added directly, as addHero would let two seconds pass before the first look, and the strike
  // could be missed.
  engine().units().addUnit({.card = card, .camp = CAMP_PLAYER, .position = point});
  const auto meteor = [&]() -> const Puppet* {
    for (const NodePtr& node : baseMap().children()) {
      const auto* puppet = dynamic_cast<const Puppet*>(node.get());
      if (puppet && puppet->resPath() == "Effect/spell_meteor.csb") return puppet;
    }
    return nullptr;
  };
  ASSERT_TRUE(advanceUntil([&] { return meteor() != nullptr; }, 2));
  EXPECT_THAT(meteor()->position(), test::IsAt(point.x, point.y));
}

// Buffs that land together or in quick succession, between the numbers of a fight, never print over one another.
// Its death's effect plays over it, and the figure is gone at once; the actor goes after its count-down.
TEST_F(ActorsTest, AFallenUnitsFigureIsGoneAtOnce) {
  BattleUnit& hero = addHero(CAMP_ENEMY, {120, 0});
  Node* actor = baseMap().child(hero.res_name);
  ASSERT_NE(actor, nullptr);
  // Counts only visible puppets at the figure's own depth among the actor's direct children, so an
  // effect drawn at another depth is not taken for the figure.
  const auto figures = [actor] {
    return std::ranges::count_if(actor->children(), [](const NodePtr& node) {
      return dynamic_cast<const Puppet*>(node.get()) && node->isVisible() && node->zOrder() == ZORDER_ACTION;
    });
  };
  ASSERT_EQ(figures(), 1);
  hero.die();
  director().advance(FRAME);
  EXPECT_EQ(figures(), 0);
  // Looks the actor up by name each time, because the pointer taken above must not be used once
  // the actor has been removed.
  EXPECT_TRUE(advanceUntil([&] { return !baseMap().child(hero.res_name); }, 3));
}

TEST_F(ActorsTest, StatusWordsOnAUnitNeverOverprint) {
  BattleUnit& hero = addHero(CAMP_PLAYER, {-300, 0});
  BattleObserver& observer = engine().observer();
  // Gathers the screen boxes of all status words in sight and compares each pair once. Words faded
  // to nothing are left out, since they may share a place with others unseen.
  const auto overlaps = [this] {
    std::vector<Rect> words;
    view_->forEachNode([&](Node& node) {
      if (node.name() == "name" && node.isShown() && node.opacity() > 0) words.push_back(node.worldBox());
    });
    for (std::size_t one = 0; one < words.size(); ++one) {
      for (std::size_t other = one + 1; other < words.size(); ++other) {
        if (words[one].intersects(words[other])) return true;
      }
    }
    return false;
  };
  for (int round = 0; round < 12; ++round) {
    // Rounds 0, 3, 6 and 9 send three buffs in the same instant and the others one, which covers
    // both landing together and following closely.
    const int together = round % 3 == 0 ? 3 : 1;
    for (int each = 0; each < together; ++each) {
      observer.popupCreate(hero, {.style = Popup::BUFF, .text = "attack_speed_up"});
    }
    observer.popupCreate(hero, {.style = Popup::DIGIT, .kind = Popup::DAMAGE, .value = 40});
    // A round lasts 0.3 seconds, so words of earlier rounds can still be up when the next arrive.
    // The check runs after every frame, as an overlap might last no longer than that.
    for (double seconds = 0; seconds < 0.3; seconds += FRAME) {
      director().advance(FRAME);
      ASSERT_FALSE(overlaps()) << "round " << round;
    }
  }
}

TEST_F(ActorsTest, AHighlightedCasterGrowsAndShrinksBackEachInAHundredthOfASecond) {
  BattleUnit& hero = addHero(CAMP_PLAYER, {-300, 0});
  director().advance(FRAME);
  Node* actor = baseMap().child(hero.res_name);
  ASSERT_NE(actor, nullptr);
  // Read before the highlight, so that the expectations hold whatever scale the actor has at rest.
  const double rest = actor->scale();
  engine().observer().highlightUnit(hero, 0.3);
  director().advance(0.01);
  EXPECT_DOUBLE_EQ(actor->scale(), rest * HIGHLIGHT_SCALE);
  // Brings the time since the highlight to 0.305 seconds, halfway through the shrinking that runs
  // from 0.3 to 0.31. The last step reaches 0.315, when it is over.
  director().advance(0.295);
  EXPECT_GT(actor->scale(), rest);
  EXPECT_LT(actor->scale(), rest * HIGHLIGHT_SCALE);
  director().advance(0.01);
  EXPECT_DOUBLE_EQ(actor->scale(), rest);
}

// A skill's title waits behind the popups queued before it; a highlighted skill's title shows at once.
TEST_F(ActorsTest, OnlyAHighlightedSkillTitleSkipsTheQueue) {
  BattleUnit& hero = addHero(CAMP_PLAYER, {-300, 0});
  BattleObserver& observer = engine().observer();
  // Counts the name plates in sight; each matching node adds 1.
  const auto plates = [this] {
    int shown = 0;
    view_->forEachNode([&](Node& node) { shown += node.name() == "name_label" && node.isShown(); });
    return shown;
  };
  director().advance(FRAME);
  observer.popupCreate(hero, {.style = Popup::DIGIT, .kind = Popup::DAMAGE, .value = 40});
  observer.popupCreate(hero, {.style = Popup::SKILL_TITLE, .text = "Stone Skin"});
  director().advance(FRAME);
  EXPECT_EQ(plates(), 0);
  for (int frame = 0; frame < 3; ++frame) director().advance(FRAME);
  EXPECT_EQ(plates(), 1);

  observer.popupCreate(hero, {.style = Popup::DIGIT, .kind = Popup::DAMAGE, .value = 40});
  observer.popupCreate(hero, {.style = Popup::SKILL_TITLE, .text = "War Cry", .at_once = true});
  director().advance(FRAME);
  // The first plate is still up, hence 2. Queued behind the damage number like the first title,
  // the second would not show after a single frame.
  EXPECT_EQ(plates(), 2);
}

// A bubble that shows its words at once is sized to them; one that types them keeps the size of its layout.
TEST_F(ActorsTest, ASpeechBubbleFitsWordsShownAtOnce) {
  BattleUnit& hero = addHero(CAMP_PLAYER, {-300, 0});
  BattleObserver& observer = engine().observer();
  // Finds the visible text node of that name and returns its parent, the bubble whose size is
  // checked, or null if no such text is shown.
  const auto bubble = [this](std::string_view words) -> const Node* {
    const Node* found = nullptr;
    view_->forEachNode([&](Node& node) {
      if (node.name() == words && node.isShown()) found = node.parent();
    });
    return found;
  };
  observer.showWords(hero, "Stand and fight!", false);
  director().advance(FRAME);
  const Node* shown = bubble("Text_Words");
  ASSERT_TRUE(shown);
  const Size words = shown->find<Text>("Text_Words")->textSize();
  // The bubble adds a fixed margin to the measured text: words 120 wide and 20 high would give 145
  // by 35.
  EXPECT_EQ(shown->size(), (Size{words.width + 25, words.height + 15}));

  ASSERT_TRUE(observer.typeWriteWords(hero, "A much longer line than the other, typed out", {}));
  director().advance(FRAME);
  EXPECT_EQ(bubble("Text_Words_0")->size(), (Size{265, 79}));
}

// Numbers are rounded up, not to the nearest: 12.4 becomes 13, and -3.7 becomes -3. Damage carries
// one minus whether its value is positive or negative. A status adds its value as a percentage
// when it has one, and a status without text gives an empty string.
TEST(PopupWords, DigitsAreWholeAndSignedAndStatusesCarryTheirValue) {
  const struct {
    Popup popup;
    std::string_view words;
  } cases[] = {
      {{.kind = Popup::HEAL, .value = 12.4}, "+13"},
      {{.kind = Popup::DAMAGE, .value = 12.4}, "-13"},
      {{.kind = Popup::DAMAGE, .value = -3.7}, "-3"},
      {{.kind = Popup::ENERGY, .value = 5}, "+5"},
      {{.style = Popup::BUFF, .text = "attack_speed_up"}, "Attack Speed Up"},
      {{.style = Popup::DEBUFF, .text = "attack_speed_up", .value = 12.5}, "Attack Speed Up 12.5%"},
      {{.style = Popup::BUFF}, ""},
  };
  for (const auto& [popup, words] : cases) EXPECT_EQ(popupWords(popup), words) << popup.text << " " << popup.value;
}

// A popup starts at the foot, or else a step over one that still rises there, as far as that one has risen.
TEST(PopupColumn, APopupStartsAStepClearOfEveryOneStillRising) {
  PopupColumn column;
  constexpr double STEP = PopupColumn::STEP;
  constexpr double RISE = PopupColumn::RISE;
  EXPECT_EQ(column.take(), 0);
  column.advance(0.1);
  // The first popup has risen for 0.1 seconds, and the second starts one step above where it now
  // is.
  EXPECT_DOUBLE_EQ(column.take(), RISE * 0.1 + STEP);
  // In this time everything rises by exactly one step, so even the lower popup is at least a step
  // above the foot.
  column.advance(STEP / RISE);
  EXPECT_EQ(column.take(), 0) << "both have risen clear of the foot";
  column.advance(PopupColumn::LIFE);
  EXPECT_EQ(column.take(), 0);
}

// A skill's name plate stands at the foot while it shows: what comes meanwhile starts above it, never rising through
// it.
TEST(PopupColumn, PopupsThatComeWhileANamePlateShowsStartAboveIt) {
  PopupColumn column;
  constexpr double STEP = PopupColumn::STEP;
  constexpr double PLATE_TOP = 70;
  column.takePlate(PLATE_TOP);
  EXPECT_EQ(column.take(), PLATE_TOP);
  // No time has passed, so the popup before it still stands at the plate's top and this one goes a
  // step higher.
  EXPECT_EQ(column.take(), PLATE_TOP + STEP);
  column.advance(PopupColumn::PLATE_TIME - 0.05);
  EXPECT_EQ(column.take(), PLATE_TOP) << "the plate still fades";
  // Ends 0.01 seconds past the plate's time. The popup just taken above the plate is still rising,
  // but high enough to leave the foot free.
  column.advance(0.06);
  EXPECT_EQ(column.take(), 0) << "the plate is gone";
}

}  // namespace
}  // namespace tarvo::fight
