/*
 * Loads small XML layouts and checks the node trees, boxes, log messages and animations that come
 * of them. Each test passes its XML to show, which makes the loaded root the scene's only child,
 * and then looks nodes up by name. Boxes are compared in world coordinates, with y pointing up.
 * Animation tests move the director's clock by hand and read the nodes or the recorded events
 * afterwards, so the timeline must be started before time is advanced.
 */
#include "engine/layout/layout.h"

#include "base/log.h"
#include "engine/particles.h"
#include "engine/widgets/button.h"
#include "tests/support/engine/stage.h"

namespace tarvo {
namespace {

using test::IsAt;
using testing::ElementsAre;
using testing::HasSubstr;

// The fixture is itself the Owner that the tests hand over with their timeline callbacks.
class LayoutTest : public test::StageTest, public Owner {
 protected:
  // Every call writes to the same path, so the cache is cleared to have the new text parsed. The
  // old children go first, so that front() is the new root and no name is found in an earlier
  // layout.
  Node& show(std::string_view xml, std::optional<Size> size = std::nullopt) {
    files_.write("UI_csd0/Test.xml", xml);
    layouts().clearCache();
    scene().removeAllChildren();
    scene().addChild(loadLayout("Test.csb", size));
    return *scene().children().front();
  }
  // The name must exist, as the result of find is dereferenced unchecked. Tests for absence call
  // find directly.
  Node& node(std::string_view name) { return *scene().find(name); }
  Rect box(std::string_view name) { return node(name).worldBox(); }
  static void frames(double count) { director().advance(count / Timeline::FRAME_RATE); }
};

TEST_F(LayoutTest, PlacesByEdgesAndPerCentsAndFollowsAResize) {
  struct Case {
    std::string attributes;
    Rect box;
    Rect when_wider;
  };
  // With no at, a panel is centred: (400 - 100) / 2 = 150. A plain number or a per cent places the
  // centre, so 60 gives a left edge of 10, whereas an edge word places that edge: 400 - 10 - 100 =
  // 290. The inset goes top, right, bottom, left, which gives a width of 400 - 40 - 20 = 340.
  const Case cases[] = {
      {R"(size="100,50")", {150, 75, 100, 50}, {250, 75, 100, 50}},
      {R"(size="100,50" at="60,25%")", {10, 25, 100, 50}, {10, 25, 100, 50}},
      {R"(size="100,50" at="right-10,top-20")", {290, 130, 100, 50}, {490, 130, 100, 50}},
      {R"(size="50%,40" at="bottom+5")", {100, 5, 200, 40}, {150, 5, 300, 40}},
      {R"(size="20" at="left")", {0, 90, 20, 20}, {0, 90, 20, 20}},
      {R"(inset="10,20,30,40")", {40, 30, 340, 160}, {40, 30, 540, 160}},
  };
  for (const Case& each : cases) {
    Node& root = show(fmt::format(R"(<Layer><Panel name="A" {}/></Layer>)", each.attributes), Size{400, 200});
    EXPECT_EQ(box("A"), each.box) << each.attributes;
    // Only the size changes and nothing is loaded again, so the placing rules must still be in
    // force after loading.
    root.setSize({600, 200});
    EXPECT_EQ(box("A"), each.when_wider) << each.attributes;
  }
}

TEST_F(LayoutTest, ARowWrapsItsChildrenAndClosesUp) {
  Node& row = show(R"(
    <Row gap="10" padding="5" align="top">
      <Panel name="A" size="30,20"/><Panel name="B" size="40,60" z="-1"/><Panel name="C" size="50,20"/>
      <Panel name="Badge" size="8" at="right,top"/>
    </Row>)");
  // The width is 30 + 40 + 50, two gaps of 10 and twice the padding of 5. The height is the
  // tallest child's 60 plus 10. B keeps its place in the row despite its z.
  EXPECT_EQ(row.size(), (Size{150, 70}));
  EXPECT_EQ(box("C"), (Rect{95, 45, 50, 20}));
  // A hidden child gives up its space and one gap, which leaves a row of 100 by 30. The badge has
  // an at, so it takes no part in the row and sticks to the new corner: 100 - 8 = 92 and 30 - 8 =
  // 22.
  node("B").setVisible(false);
  EXPECT_EQ(box("C"), (Rect{45, 5, 50, 20}));
  EXPECT_EQ(box("Badge"), (Rect{92, 22, 8, 8}));
}

TEST_F(LayoutTest, AGrowingColumnWrapsItsTextAndPushesWhatFollows) {
  show(R"(
    <Row size="300,400" padding="10" align="top">
      <Panel size="80"/>
      <Column grow="1"><Text name="T" width="100%">Short</Text><Panel name="Below" size="10"/></Column>
    </Row>)");
  // The column grows into what is left: 300 - 2 * 10 - 80 = 200.
  EXPECT_EQ(node("T").width(), 200);
  const double before = box("Below").y;
  scene().find<Text>("T")->setText("A text that needs several lines in a column as narrow as this");
  EXPECT_LT(box("Below").y, before - 30);
  // The top of the panel meets the bottom edge of the text, since the column has no gap.
  EXPECT_NEAR(box("Below").top(), box("T").y, 1e-6);
}

TEST_F(LayoutTest, AGridCentresItsLastRow) {
  show(R"(<Grid columns="3" gap="10" justify="center">
            <Repeat count="4"><Panel name="P{i}" size="20"/></Repeat></Grid>)");
  // Three cells of 20 and two gaps make the grid 80 wide. P4 is alone in its row, so it starts at
  // (80 - 20) / 2 = 30.
  EXPECT_EQ(box("P3"), (Rect{60, 30, 20, 20}));
  EXPECT_EQ(box("P4"), (Rect{30, 0, 20, 20}));
}

TEST_F(LayoutTest, ExpandsTemplatesAndMergesStyles) {
  // The theme has to be written before show, which reads the import while it loads.
  files_.write("UI_csd0/shared.xml", R"(<Theme><Style name="big" style="label" font-size="40" color="red"/></Theme>)");
  show(R"(
    <Node text-style="big">
      <Import file="shared.xml"/>
      <Template name="Card" id="" note="">
        <Panel name="Card_{id}"><Text name="Note_{id}" if="{note}">{note}: {text}</Text><Slot/></Panel>
      </Template>
      <Repeat each="a,b"><Card id="{item}" tag="{i}"><Node name="In_{item}"/></Card></Repeat>
      <Card id="c" note="Hint">one\ntwo</Card>
      <Text name="Own" style="big caption" color="#010203"/>
    </Node>)");
  // The children of a template's use go where its Slot stands. The tag is not a parameter of the
  // template, so it lands on the panel, and {i} counts from 1. An empty note makes the if drop the
  // text.
  EXPECT_EQ(node("In_b").parent()->name(), "Card_b");
  EXPECT_EQ(node("Card_b").tag(), 2);
  EXPECT_EQ(scene().find("Note_a"), nullptr);

  const Text& note = *scene().find<Text>("Note_c");
  EXPECT_EQ(note.text(), "Hint: one\ntwo");
  // The note names no style and takes the one set by text-style on the root. Its size comes from
  // big, its outline from the label style that big builds on.
  EXPECT_EQ(note.style().size, 40);
  EXPECT_EQ(note.style().outline, 2);
  const TextStyle& own = scene().find<Text>("Own")->style();
  // Of two styles the later one wins, so caption sets the size, and the element's own color beats
  // both.
  EXPECT_EQ(own.size, 18);
  EXPECT_EQ(own.color, (Color{1, 2, 3}));
}

TEST_F(LayoutTest, ReportsMistakesWithFileAndLineAndGoesOn) {
  const std::pair<std::string, std::string> cases[] = {
      {"<Panel></Pane>", "mismatch"},
      {"<Pannel/>", "neither an element nor a template"},
      {R"(<Panel colour="red"/>)", "no attribute \"colour\""},
      {R"(<Panel at="10,middle"/>)", "bad value in at"},
      {R"(<Text color="teal"/>)", "bad value in color"},
      {R"(<Text style="huge"/>)", "unknown style"},
      {R"(<Template name="A"><A/></Template><A/>)", "uses itself"},
      {R"(<Include layout="Test.csb"/>)", "includes itself"},
      {R"(<Animation><Track node="Gone" x="0:1"/></Animation>)", "missing node \"Gone\""},
      {R"(<Animation><Track x="5:1 2:0"/></Animation>)", "bad value in x"},
  };
  for (const auto& [xml, message] : cases) {
    const LogCapture log;
    show("<Node>\n" + xml + "</Node>");
    EXPECT_THAT(log.errors(), ElementsAre(testing::AllOf(HasSubstr("UI_csd0/Test.xml:2:"), HasSubstr(message))));
  }
  const LogCapture log;
  // Even an absent layout gives a node, so callers get something to add to the scene.
  EXPECT_NE(loadLayout("Absent.csb"), nullptr);
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("UI_csd0/Absent.xml")));
}

// The enter animation has a set length of 20 frames, while idle ends with its last key, at 10. The
// stagger starts Star1's track at frame 4 and Star2's at 14.
constexpr std::string_view ANIMATED = R"(
  <Node>
    <Node name="A" at="100,0" scale="2"/>
    <Repeat count="2"><Node name="Star{i}"/></Repeat>
    <Animation name="enter" frames="20">
      <Track node="A" x="0:-40 10:0" scale="0:0 10:1" opacity="0:0 10:255"/>
      <Track node="Star*" visible="0:false 1:true" delay="4" stagger="10"/>
      <Event frame="0" name="start"/><Event frame="10" name="show"/>
    </Animation>
    <Animation name="idle"><Track node="A" rotation="0:0 10:90"/><Event frame="10" name="turned"/></Animation>
  </Node>)";

TEST_F(LayoutTest, TracksPlayRelativeToTheNodeAndAreUndoneByTheNextAnimation) {
  Timeline& timeline = timelineOf(show(ANIMATED));
  timeline.play("enter");
  frames(5);
  // Halfway to frame 10 the offset is -20, so x is 100 - 20 = 80, and the scale is half of the
  // node's own 2.
  EXPECT_THAT(node("A").position(), IsAt(80, 0));
  EXPECT_NEAR(node("A").scale(), 1, 1e-6);
  frames(1);
  EXPECT_TRUE(node("Star1").isVisible());
  EXPECT_FALSE(node("Star2").isVisible());

  // This happens in the middle of enter, so the next play must drop the unfinished offset yet keep
  // the new x.
  node("A").setPositionX(300);  // code has the last word on where it rests
  timeline.play("idle");
  EXPECT_THAT(node("A").position(), IsAt(300, 0));
  EXPECT_EQ(node("A").scale(), 2);
  EXPECT_EQ(node("A").opacity(), 255);
  EXPECT_TRUE(node("Star2").isVisible());
}

TEST_F(LayoutTest, EventsAndEndsFireInOrderHoweverLongTheFrame) {
  Timeline& timeline = timelineOf(show(ANIMATED));
  std::vector<std::string> heard;
  timeline.onAnyEvent(*this, [&](const std::string& event) { heard.push_back(event); });
  timeline.onEnd("idle", *this, [&] { heard.push_back("end"); });
  // The end of enter starts idle as a loop from inside the callback. Idle begins at its frame 0:
  // what is left of the long step is not carried over.
  timeline.play("enter", *this, [&] { timeline.play("idle", true); });
  director().step(1);
  EXPECT_THAT(heard, ElementsAre("start", "show"));

  heard.clear();
  timeline.setTimeSpeed(0.5);
  // At half speed 50 frames count as 25: two loops of 10, each with its event before its end, and
  // 5 frames more, which is half of the 90 degrees.
  director().step(50 / Timeline::FRAME_RATE);
  EXPECT_THAT(heard, ElementsAre("turned", "end", "turned", "end"));
  EXPECT_NEAR(node("A").rotation(), 45, 1e-6);
}

TEST_F(LayoutTest, AnEventMayPauseTheTimelineOrRemoveItsNode) {
  Node& root = show(ANIMATED);
  Timeline& timeline = timelineOf(root);
  int shows = 0;
  int ends = 0;
  // The first show pauses and the second removes the root, both from within the step that fires
  // the event. Playback must stop at frame 10 each time, although the step reaches further.
  timeline.onEvent("show", *this, [&] { ++shows == 1 ? timeline.pause() : root.removeFromParent(); });
  timeline.play("enter", *this, [&] { ++ends; });
  director().step(1);
  EXPECT_EQ(timeline.currentFrame(), 10);
  timeline.resume();
  frames(60);
  EXPECT_EQ(std::pair(shows, ends), std::pair(1, 1));
  EXPECT_FALSE(timeline.isPlaying());

  timeline.play("enter");
  director().step(1);
  // The removal came before frame 20, so the end callback was not called again.
  EXPECT_EQ(std::pair(shows, ends), std::pair(2, 1));
}

TEST_F(LayoutTest, AnUnknownAnimationOrEventIsAnErrorThatNamesTheLayout) {
  Timeline& timeline = timelineOf(show(ANIMATED));
  const LogCapture log;
  timeline.play("leave");
  timeline.onEvent("hide", *this, [] {});
  EXPECT_THAT(log.errors(), ElementsAre("UI_csd0/Test.xml has no animation \"leave\"",
                                        "UI_csd0/Test.xml has no frame event \"hide\""));
}

TEST_F(LayoutTest, ATrackInsideANodeLoopsThereAndOnItsClones) {
  show(R"(<Node><Node name="Wheel"><Spin frames="60"/></Node></Node>)");
  const NodePtr twin = node("Wheel").clone();
  scene().addChild(twin);
  // 75 frames are a turn and a quarter, which reads as 90 degrees.
  frames(75);
  EXPECT_NEAR(twin->rotation(), 90, 1e-3);
  // The lookup starts at the layout's root so that it cannot meet the twin, which is a child of
  // the scene.
  EXPECT_NEAR(scene().children().front()->child("Wheel")->rotation(), 90, 1e-3);
}

TEST_F(LayoutTest, ASteppedTrackMovesItsNodeAStepAtATime) {
  show(R"(<Node><Node name="Wheel" rotation="5"><Spin frames="60" step="30"/></Node></Node>)");
  Node& wheel = node("Wheel");
  std::vector<double> seen;
  for (const int frame : {2, 2, 1, 15}) {
    frames(frame);
    seen.push_back(wheel.rotation());
  }
  // 12, 24, 30 and 120 degrees of the turn, on the node's own 5.
  EXPECT_THAT(seen, ElementsAre(testing::DoubleNear(5, 1e-9), testing::DoubleNear(35, 1e-9),
                                testing::DoubleNear(35, 1e-9), testing::DoubleNear(125, 1e-9)));
}

// Stepped tracks that started on different frames, and particles that move on the beat, change only on the beat:
// in the same frames, twenty times a second.
TEST_F(LayoutTest, SteppedTracksAndParticlesOnTheBeatMoveTogether) {
  show(R"(<Node><Node name="Wheel"><Spin frames="60" step="1"/></Node></Node>)");
  Node& wheel = node("Wheel");
  const NodePtr twin = wheel.clone();
  // A life of 10 seconds outlasts the test, so no spark dies and the count changes only through
  // new ones.
  auto& sparks = scene().add<ParticleEmitter>(ParticleConfig{.rate = 120, .life = {10}, .on_beat = true});
  frames(1);
  // The twin joins a frame later, so the two wheels run on clocks that are one frame apart.
  scene().addChild(twin);
  frames(1);
  int beats = 0;
  for (int frame = 0; frame < 12; ++frame) {
    const double turned = wheel.rotation(), twin_turned = twin->rotation();
    const size_t sparks_before = sparks.particleCount();
    frames(1);
    const bool beat = director().isOnBeat();
    beats += beat;
    EXPECT_EQ(wheel.rotation() != turned, beat) << frame;
    EXPECT_EQ(twin->rotation() != twin_turned, beat) << frame;
    EXPECT_EQ(sparks.particleCount() != sparks_before, beat) << frame;
  }
  // Without this count the loop would also pass if there were no beats and nothing moved.
  EXPECT_EQ(beats, 12 / (Timeline::FRAME_RATE / Director::BEATS_A_SECOND));
}

}  // namespace
}  // namespace tarvo
