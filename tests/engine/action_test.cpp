/*
 * Runs actions on a node, lets chosen amounts of time pass through director(), and compares the
 * marks and node state left behind. Easing curves, emitters and particle settings are checked too.
 */
#include "engine/particles.h"
#include "tests/support/engine/stage.h"

namespace tarvo::test {
namespace {

using namespace action;

struct ActionTest : StageTest {
  // The mark is added when the action runs, not when it is built, so notes records the order of
  // execution.
  Action note(char mark) {
    return call(scene(), [this, mark] { notes += mark; });
  }

  Node& node = scene().add();
  std::string notes;
};

TEST_F(ActionTest, ASequenceDoesEveryStepOnceHoweverLongTheFrame) {
  // Of the 0.5 seconds, three moves use 0.3. The remaining 0.2 finishes the fade but only half the
  // scaling, from 1 to 2, so 'd' must wait.
  node.runAction(sequence({note('a'), repeat(sequence({moveBy(0.1, {10, 0}), note('b')}), 3),
                           parallel({note('c'), fadeOut(0.2), scaleTo(0.4, 3)}), note('d')}));
  director().step(0.5);
  EXPECT_EQ(notes, "abbbc");
  EXPECT_THAT(node.position(), IsAt(30, 0));
  EXPECT_EQ(node.opacity(), 0);
  EXPECT_NEAR(node.scale(), 2, 1e-6);
  director().step(10);
  EXPECT_EQ(notes, "abbbcd");
  EXPECT_EQ(node.actionCount(), 0);
}

TEST_F(ActionTest, RelativeMovesAddUpAndEndExactly) {
  node.runAction(moveBy(1, {100, 0}).eased(Ease::BACK_OUT));
  node.runAction(bezierBy(0.5, {{0, 300}, {50, 300}, {0, 40}}));
  node.setRotation(350);
  node.runAction(rotateTo(1, 10));
  director().advance(0.5);
  // The curve has ended with no sideways shift, so passing 100 halfway comes from BACK_OUT
  // overshooting.
  EXPECT_GT(node.position().x, 100);
  // From 350 to 10 the short way is 20 degrees, and half of that reaches 360, read as 0.
  EXPECT_NEAR(node.rotation(), 0, 1e-6);
  director().advance(0.5);
  EXPECT_THAT(node.position(), IsAt(100, 40));
  EXPECT_EQ(node.actionCount(), 0);
}

TEST_F(ActionTest, AnActionStoppedFromInsideGoesNoFurther) {
  node.runAction(sequence({call(node, [this] { node.stopActionsByTag(7); }), note('x')}), 7);
  node.runAction(sequence({note('a'), removeSelf(), note('y')}));
  director().step(1);
  EXPECT_EQ(notes, "a");
}

TEST_F(ActionTest, EndlessActionsNeitherEndNorHang) {
  node.runAction(sequence({delay(1), repeatForever(sequence({delay(0.5), note('a')}))}));
  director().advance(3);
  // Marks fall at 1.5, 2, 2.5 and 3 seconds.
  EXPECT_EQ(notes, "aaaa");
  node.stopAllActions();
  node.runAction(repeatForever(note('b')));
  // The repeated action takes no time, so it must run once a step or the loop would never return.
  director().step(5);
  EXPECT_EQ(notes, "aaaab");
}

TEST_F(ActionTest, ACallIsDroppedWithItsOwner) {
  {
    // Destroyed at the end of the block, before the step; its call is skipped but the sequence
    // goes on.
    const Owner gone;
    node.runAction(sequence({call(gone, [] { ADD_FAILURE(); }), note('a')}));
  }
  director().step(0.1);
  EXPECT_EQ(notes, "a");
}

TEST(Ease, EveryCurveRunsFromZeroToOneWithoutAJump) {
  for (int index = 0; index <= static_cast<int>(Ease::BOUNCE_OUT); ++index) {
    const auto ease = static_cast<Ease>(index);
    for (double t = 0; t < 1; t += 0.001) ASSERT_NEAR(applyEase(ease, t), applyEase(ease, t + 0.001), 0.02) << index;
  }
}

TEST_F(ActionTest, AnEmitterPlaysOutAndRemovesItself) {
  const auto config =
      parseParticleConfig(R"({"burst": 5, "rate": 100, "duration": 0.5, "life": 1, "max_particles": 30})");
  auto& emitter = node.add<ParticleEmitter>(*config);
  emitter.setRemoveWhenDone(true);
  director().step(0.1);
  // The burst of 5 plus 100 a second for 0.1 seconds.
  EXPECT_EQ(emitter.particleCount(), 15);
  director().advance(0.5);
  // Emission alone would exceed 30, so the cap holds.
  EXPECT_EQ(emitter.particleCount(), 30);
  director().advance(1);
  EXPECT_TRUE(node.children().empty());
}

TEST(ParticleConfig, ABadFileNamesWhatIsWrong) {
  for (const auto& [json, culprit] : {std::pair{R"({"sped": 1})", "sped"},
                                      {R"({"life": [1]})", "life"},
                                      {R"({"color": "pink"})", "color"},
                                      {"{\n,", "line 2"}}) {
    EXPECT_THAT(parseParticleConfig(json).error(), testing::HasSubstr(culprit));
  }
}

}  // namespace
}  // namespace tarvo::test
