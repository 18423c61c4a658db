#include <SDL.h>

#include "base/log.h"
#include "engine/clipping_node.h"
#include "engine/label.h"
#include "engine/main_loop.h"
#include "engine/page_turn.h"
#include "engine/particles.h"
#include "engine/shapes.h"
#include "engine/sprite.h"
#include "engine/tile_map.h"
#include "platform/draw_list.h"
#include "platform/window.h"
#include "tests/support/engine/stage.h"

namespace tarvo::test {
namespace {

using namespace colors;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int SIDE = 100;

struct DrawingTest : StageTest {
  DrawingTest() {
    director().setDesignResolution({SIDE, SIDE}, {});
    director().setFrameSize({SIDE, SIDE});
    // 20 by 20: red and green on top, blue and white below.
    Bitmap quarters(20, 20);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) quarters.at(x, y) = y < 10 ? (x < 10 ? RED : GREEN) : (x < 10 ? BLUE : WHITE);
    }
    writePicture("quarters.png", quarters);
  }

  // A letter for the colour seen at each world point: '.' for black and '?' for one without a letter.
  static std::string seenAt(std::initializer_list<Vec2> points) {
    static constexpr std::pair<Color, char> LETTERS[] = {{BLACK, '.'}, {RED, 'R'},   {GREEN, 'G'},
                                                         {BLUE, 'B'},  {WHITE, 'W'}, {YELLOW, 'Y'}};
    const Result<Bitmap> frame = captureFrame();
    std::string letters;
    for (const Vec2 point : points) {
      const auto known = std::ranges::find(LETTERS, pixelOf(*frame, point), &std::pair<Color, char>::first);
      letters += known == std::end(LETTERS) ? '?' : known->second;
    }
    return letters;
  }
  static Color pixelOf(const Bitmap& frame, Vec2 point) { return frame.at(int(point.x), SIDE - 1 - int(point.y)); }

  template <class T>
  T& addQuarters(Size size) {
    T& sprite = scene().add<T>("quarters.png");
    sprite.setAnchor({});
    sprite.setSize(size);
    return sprite;
  }
  static NodePtr square(const Rect& box, Color color = WHITE) {
    const NodePtr layer = makeNode<ColorLayer>(color, box.size());
    layer->setPosition(box.origin());
    return layer;
  }

  // What a window that showed the last frame shows once this one is presented to it, checked to be what a window
  // drawing the whole frame afresh shows. The windows are 400 square.
  static Result<Bitmap> presentedAsAWholeFrame(Window& window) {
    EXPECT_TRUE(window.present(director().draw()));
    Result<Bitmap> drawn = window.capture(director().draw());
    const auto whole = Window::open({.size = {400, 400}, .offscreen = true});
    if (!whole) return drawn;
    const Result<Bitmap> expected = (*whole)->capture(director().draw());
    EXPECT_TRUE(drawn && expected);
    if (drawn && expected) {
      EXPECT_EQ(drawn->pixels, expected->pixels);
    }
    return drawn;
  }
  // The window shows the frame that it showed before, at the size that it had.
  static void expectStillShows(Window& window, const Result<Bitmap>& last) {
    const Result<Bitmap> kept = window.shownFrame();
    ASSERT_TRUE(last && kept);
    EXPECT_EQ(kept->width, last->width);
    EXPECT_TRUE(kept->pixels == last->pixels);
  }
  // What the window shows is what a window opened at this size shows of the same frame.
  static void expectShownAsWhenOpenedAt(Window& window, Size size) {
    const Result<Bitmap> shown = window.shownFrame();
    const auto fresh = Window::open({.size = size, .offscreen = true});
    ASSERT_TRUE(shown && fresh);
    const Result<Bitmap> whole = (*fresh)->capture(director().draw());
    ASSERT_TRUE(whole);
    EXPECT_EQ(shown->width, whole->width);
    EXPECT_TRUE(shown->pixels == whole->pixels) << "unlike a whole frame at " << size.width << "x" << size.height;
  }
  // A blue field with a yellow square to move over it, drawn once in the window.
  NodePtr drawMovingSquare(Window& window) {
    scene().addChild(square({0, 0, SIDE, SIDE}, BLUE));
    const NodePtr moving = square({10, 10, 20, 20}, YELLOW);
    scene().addChild(moving);
    EXPECT_TRUE(window.present(director().draw()));
    return moving;
  }
  // Once the window's size events are polled, the next frame fills it as a window opened at that size draws it.
  static void expectNextFrameWholeAt(Window& window, Size size) {
    for (const InputEvent& event : window.pollEvents()) director().handle(event);
    director().step(0);
    ASSERT_TRUE(window.present(director().draw()));
    ASSERT_NO_FATAL_FAILURE(expectShownAsWhenOpenedAt(window, size));
  }
};

TEST_F(DrawingTest, SpritesStretchFlipCropAndRepeat) {
  auto& sprite = addQuarters<Sprite>({100, 100});
  EXPECT_EQ(seenAt({{25, 75}, {75, 75}, {25, 25}}), "RGB");
  sprite.setFlippedX(true);
  EXPECT_EQ(seenAt({{25, 75}, {75, 75}, {25, 25}}), "GRW");
  sprite.setFlippedX(false);
  sprite.setTextureRect({10, 0, 30, 10});
  EXPECT_EQ(seenAt({{5, 5}, {15, 5}, {25, 5}, {35, 5}, {5, 15}}), "GRG..");
}

// The window keeps its frame and draws again only round what changed: a moved square leaves nothing where it was, and a
// still frame changes nothing at all.
TEST_F(DrawingTest, AFrameIsDrawnAgainOnlyWhereItChanged) {
  scene().addChild(square({70, 70, 20, 20}, BLUE));
  const NodePtr moving = square({10, 10, 20, 20}, YELLOW);
  scene().addChild(moving);
  EXPECT_EQ(seenAt({{20, 20}, {50, 50}, {80, 80}}), "Y.B");
  moving->setPosition(40, 40);
  director().step(0);
  EXPECT_EQ(seenAt({{20, 20}, {50, 50}, {80, 80}}), ".YB");

  ShownFrame shown;
  shown.remember(director().draw());
  EXPECT_THAT(shown.changedAreas(director().draw()), testing::IsEmpty());
  moving->setPosition(10, 10);
  director().step(0);
  const std::vector<Rect> areas = shown.changedAreas(director().draw());
  ASSERT_THAT(areas, testing::Not(testing::IsEmpty()));
  for (const Rect& area : areas) EXPECT_FALSE(area.intersects({70, 70, 20, 20})) << area.x << "," << area.y;
}

// A second frame in a row that changes all over goes straight into the window; the window's kept frame then catches up
// whole.
TEST_F(DrawingTest, AWindowThatDrewAWholeFrameStraightInStillCapturesItWhole) {
  const NodePtr backdrop = square({0, 0, 100, 100}, WHITE);
  scene().addChild(backdrop);
  const NodePtr moving = square({10, 10, 20, 20}, YELLOW);
  scene().addChild(moving);
  const auto window = Window::open({.size = {SIDE, SIDE}, .offscreen = true});
  ASSERT_TRUE(window);
  const auto frameAfter = [&](const std::function<void()>& change) {
    change();
    director().step(0);
    return (*window)->present(director().draw());
  };
  EXPECT_TRUE(frameAfter([] {}));
  EXPECT_FALSE(frameAfter([] {}));
  EXPECT_TRUE(frameAfter([&] { moving->setPosition(40, 40); }));
  EXPECT_TRUE(frameAfter([&] { backdrop->setColor(BLUE); }));
  EXPECT_TRUE(frameAfter([&] { backdrop->setColor(RED); }));

  moving->setPosition(10, 10);
  director().step(0);
  const Result<Bitmap> frame = (*window)->capture(director().draw());
  ASSERT_TRUE(frame);
  EXPECT_EQ(pixelOf(*frame, {20, 20}), YELLOW);
  EXPECT_EQ(pixelOf(*frame, {50, 50}), RED);
  EXPECT_EQ(pixelOf(*frame, {90, 90}), RED);
}

// A window whose back buffer keeps its frames is drawn into only where they change, and shows each frame as the kept
// frame of another window does: through moves, a clip, a frame that changes all over and one that changes nothing.
TEST_F(DrawingTest, AWindowDrawnInPlaceShowsWhatAKeptFrameShows) {
  const auto window = Window::open({.size = {SIDE, SIDE}, .offscreen = true});
  ASSERT_TRUE(window);
  if (!(*window)->keepsFrames()) GTEST_SKIP() << "a back buffer that keeps nothing";
  auto& sprite = addQuarters<Sprite>({40, 40});
  Node& clip = addBox(scene(), {50, 50, 30, 30});
  clip.setClipsChildren(true);
  const NodePtr moving = square({0, 0, 20, 20}, YELLOW);
  clip.addChild(moving);
  const std::function<void()> changes[] = {
      [] {},
      [&] { moving->setPosition(20, 20); },
      [&] { sprite.setPosition(30, 10); },
      [&] {
        scene().setColor(Color{200, 120, 60});
      },
      [] {},
      [&] { sprite.setFlippedY(true); },
      [&] { moving->setPosition(-10, 5); },
  };
  for (size_t step = 0; step < std::size(changes); ++step) {
    changes[step]();
    director().step(0);
    (*window)->present(director().draw());
    const Result<Bitmap> shown = (*window)->capture(director().draw());
    const Result<Bitmap> kept = captureFrame();
    ASSERT_TRUE(shown && kept);
    EXPECT_EQ(shown->pixels, kept->pixels) << "after change " << step;
  }
}

// The window resized as the desktop resizes it, wider, taller and narrower: its size event reaches the game, and the
// first frame after fills the window as a window opened at that size draws it, with no strip of the old size bare.
TEST_F(DrawingTest, AResizedWindowsFirstFrameFillsItAtItsNewSize) {
  const auto window = Window::open({.size = {SIDE, SIDE}, .offscreen = true});
  ASSERT_TRUE(window);
  scene().addChild(square({0, 0, SIDE, SIDE}, BLUE));
  scene().addChild(square({60, 60, 30, 30}, YELLOW));
  EXPECT_TRUE((*window)->present(director().draw()));
  for (const Size frame : {Size{160, 100}, Size{120, 180}, Size{70, 100}}) {
    (*window)->resize(frame);
    const std::vector<InputEvent> events = (*window)->pollEvents();
    const auto resized = std::ranges::find_if(events, [](const auto& e) { return holds_alternative<ResizeEvent>(e); });
    ASSERT_NE(resized, events.end()) << frame.width << "x" << frame.height;
    director().handle(*resized);
    EXPECT_EQ(director().frameSize(), frame);
    director().step(0);
    ASSERT_TRUE((*window)->present(director().draw()));
    ASSERT_NO_FATAL_FAILURE(expectShownAsWhenOpenedAt(**window, frame));
  }
}

// A frame laid out before the window was resized, while its size event is still to come, is not presented: the
// driver would make the window's buffer at the new size and show the frame in it beside a black margin, or cut. The
// window keeps its last frame until the frame of its new size, which fills it as a window opened at that size draws it.
TEST_F(DrawingTest, AFrameLaidOutBeforeAResizeIsNotPresented) {
  const auto window = Window::open({.size = {SIDE, SIDE}, .offscreen = true});
  ASSERT_TRUE(window);
  const NodePtr moving = drawMovingSquare(**window);
  for (const Size frame : {Size{160, 100}, Size{120, 180}, Size{70, 100}}) {
    const std::string size = fmt::format("{}x{}", frame.width, frame.height);
    SCOPED_TRACE(size);
    const Result<Bitmap> last = (*window)->shownFrame();
    (*window)->resize(frame);
    moving->setPosition(moving->position() + Vec2{5, 5});
    director().step(0);
    EXPECT_FALSE((*window)->present(director().draw()));
    ASSERT_NO_FATAL_FAILURE(expectStillShows(**window, last));

    ASSERT_NO_FATAL_FAILURE(expectNextFrameWholeAt(**window, frame));
  }
}

// The desktop resizes the window again after the size event that the frame was laid out for, as all through a drag of
// its corner, and that size's event is still on its way when the frame is to be drawn: the driver would make the
// window's buffer at the newer size and draw the frame into it cut, or beside a band of the gained height along the
// top, which shows black. The frame is not drawn, and the window keeps its last frame until the frame of the size
// that the event then tells, which fills it as a window opened at that size draws it.
TEST_F(DrawingTest, AFrameIsNotDrawnWhileTheWindowHasASizeThatNoEventToldYet) {
  const auto window = Window::open({.size = {SIDE, SIDE}, .offscreen = true});
  ASSERT_TRUE(window);
  const NodePtr moving = drawMovingSquare(**window);
  const std::pair<Size, Size> RESIZED_TWICE[] = {{{160, 100}, {180, 110}}, {{120, 180}, {110, 200}}};
  for (const auto& [told, taken] : RESIZED_TWICE) {
    const std::string size = fmt::format("{}x{}", taken.width, taken.height);
    SCOPED_TRACE(size);
    (*window)->resize(told);
    for (const InputEvent& event : (*window)->pollEvents()) director().handle(event);
    ASSERT_EQ(director().frameSize(), told);
    const Result<Bitmap> last = (*window)->shownFrame();
    (*window)->resize(taken);
    SDL_Event coming[8];
    const int held = SDL_PeepEvents(coming, int(std::size(coming)), SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    ASSERT_GT(held, 0);
    moving->setPosition(moving->position() + Vec2{5, 5});
    director().step(0);
    EXPECT_FALSE((*window)->present(director().draw()));
    ASSERT_NO_FATAL_FAILURE(expectStillShows(**window, last));

    for (int index = 0; index < held; ++index) SDL_PushEvent(&coming[index]);
    ASSERT_NO_FATAL_FAILURE(expectNextFrameWholeAt(**window, taken));
  }
}

// A window that grows shows its last frame over all of itself as soon as its size event is polled, before the game
// has laid out and drawn a frame of the new size, which waits for the event: scaled alike both ways about its middle
// until it covers the window, so that no part of the window is left bare in the meantime.
TEST_F(DrawingTest, AGrowingWindowShowsItsLastFrameOverAllOfItAtItsSizeEvent) {
  const auto window = Window::open({.size = {SIDE, SIDE}, .offscreen = true});
  ASSERT_TRUE(window);
  scene().addChild(square({0, 0, SIDE, SIDE}, BLUE));
  scene().addChild(square({60, 60, 30, 30}, YELLOW));
  // Each new size, with where the yellow square's middle lies in the frame shown at once, from the bottom left.
  const std::pair<Size, Vec2> GROWN[] = {{{160, 100}, {120, 90}}, {{120, 180}, {105, 135}}, {{200, 200}, {150, 150}}};
  for (const auto& [frame, yellow] : GROWN) {
    director().setFrameSize({SIDE, SIDE});
    director().step(0);
    ASSERT_TRUE((*window)->present(director().draw()));
    (*window)->resize(frame);
    EXPECT_TRUE((*window)->resizeWaits());
    ASSERT_FALSE((*window)->pollEvents().empty());
    EXPECT_FALSE((*window)->resizeWaits());
    const Result<Bitmap> shown = (*window)->shownFrame();
    ASSERT_TRUE(shown);
    const std::string size = fmt::format("{}x{}", frame.width, frame.height);
    ASSERT_EQ(fmt::format("{}x{}", shown->width, shown->height), size);
    EXPECT_TRUE(std::ranges::all_of(shown->pixels, [](Color c) { return c == BLUE || c == YELLOW; })) << size;
    EXPECT_EQ(shown->at(int(yellow.x), shown->height - 1 - int(yellow.y)), YELLOW) << size;
    (*window)->resize({SIDE, SIDE});
    (*window)->pollEvents();
  }
}

// Where the display fills the area that a window gains the moment it grows, it fills it with the colour of the last
// frame's right and bottom edges, beside which the area lies, so that it never shows the window manager's colour
// while the frame of the new size is drawn. The colour follows the edges as they change.
TEST_F(DrawingTest, AGrowingWindowGainsItsAreaInTheColourOfItsLastFramesEdges) {
  const auto window = Window::open({.size = {SIDE, SIDE}, .offscreen = true});
  ASSERT_TRUE(window);
  scene().addChild(square({0, 0, SIDE, SIDE}, BLUE));
  scene().addChild(square({40, 40, 20, 20}, YELLOW));
  const auto presented = [&] {
    director().step(0);
    (*window)->present(director().draw());
    return (*window)->gainedAreaColor();
  };
  EXPECT_EQ(presented(), BLUE);
  // Along all the bottom edge, and so at the right edge's lowest pixel: 101 of its 200 pixels.
  scene().addChild(square({0, 0, SIDE, 1}, RED));
  EXPECT_EQ(presented(), (Color{129, 0, 126}));
  scene().addChild(square({0, 0, SIDE, SIDE}, WHITE));
  EXPECT_EQ(presented(), WHITE);
}

// A picture that goes takes its batch with it, and a square that moves in a clip shows only inside it: neither is
// drawn again beyond itself, and what the window keeps is still right.
TEST_F(DrawingTest, ALostBatchOrAMoveInAClipIsDrawnAgainOnlyRoundItself) {
  Node& clip = addBox(scene(), {0, 0, 30, 30});
  clip.setClipsChildren(true);
  const NodePtr moving = square({0, 0, 20, 20}, YELLOW);
  clip.addChild(moving);
  auto& sprite = addQuarters<Sprite>({20, 20});
  sprite.setPosition(40, 40);
  Node& other_clip = addBox(scene(), {70, 70, 20, 20});
  other_clip.setClipsChildren(true);
  other_clip.addChild(square({0, 0, 20, 20}, BLUE));
  EXPECT_EQ(seenAt({{10, 10}, {45, 45}, {80, 80}}), "YBB");

  ShownFrame shown;
  shown.remember(director().draw());
  sprite.setVisible(false);
  director().step(0);
  EXPECT_THAT(shown.changedAreas(director().draw()), ElementsAre(Rect{38, 38, 24, 24}));
  EXPECT_EQ(seenAt({{10, 10}, {45, 45}, {80, 80}}), "Y.B");

  shown.remember(director().draw());
  moving->setPosition(20, 0);
  director().step(0);
  EXPECT_THAT(shown.changedAreas(director().draw()), ElementsAre(Rect{0, 0, 30, 22}));
  EXPECT_EQ(seenAt({{10, 10}, {25, 10}, {35, 10}}), ".Y.");
}

TEST_F(DrawingTest, ANineSliceKeepsItsBordersAndARadialShowsItsSector) {
  auto& panel = addQuarters<NineSlice>({100, 100});
  panel.setInsets({12, 12, 2, 2});
  EXPECT_EQ(seenAt({{5, 95}, {20, 95}, {5, 80}, {20, 80}}), "RGBW");
  panel.removeFromParent();

  addQuarters<RadialProgress>({100, 100}).setPercent(37.5);
  EXPECT_EQ(seenAt({{75, 75}, {90, 35}, {60, 10}, {25, 75}}), "GW..");
}

TEST_F(DrawingTest, LooksPassDownUnlessSwitchedOff) {
  scene().addChild(square({0, 0, 100, 100}, RED));
  Node& group = scene().add();
  group.addChild(square({0, 0, 100, 100}));
  group.setColor(GREEN);
  EXPECT_EQ(seenAt({{50, 50}}), "G");
  group.setBlend(Blend::ADDITIVE);
  EXPECT_EQ(seenAt({{50, 50}}), "Y");
  group.setBlend(Blend::NORMAL);
  group.setShader("ShaderGray");
  EXPECT_EQ(pixelOf(*captureFrame(), {50, 50}), (Color{150, 150, 150}));
  group.setOpacity(0);
  EXPECT_EQ(seenAt({{50, 50}}), "R");
  group.setCascadeOpacity(false);
  group.setCascadeColor(false);
  group.setCascadeShader(false);
  EXPECT_EQ(seenAt({{50, 50}}), "W");
}

TEST_F(DrawingTest, ClipsNestInvertAndRotateAndLeaveNothingBehind) {
  auto& outer = scene().add<ClippingNode>(square({0, 0, 50, 50}));
  auto& hole = outer.add<ClippingNode>(square({20, 20, 60, 10}));
  hole.setInverted(true);
  hole.addChild(square({0, 0, 100, 100}, RED));
  outer.addChild(square({40, 0, 60, 100}, GREEN));

  Node& diamond = addBox(scene(), {75, 75, 30, 30});
  diamond.setAnchor({0.5, 0.5});
  diamond.setRotation(45);
  diamond.setClipsChildren(true);
  diamond.addChild(square({-100, -100, 200, 200}, BLUE));
  EXPECT_EQ(seenAt({{10, 10}, {30, 25}, {45, 25}, {60, 10}, {10, 60}, {75, 92}, {90, 90}}), "R.G..B.");
}

TEST_F(DrawingTest, AStencilCutsByAlpha) {
  Bitmap half(2, 1);
  half.at(0, 0) = WHITE;
  writePicture("half.png", half);
  const auto stencil = makeNode<Sprite>("half.png");
  stencil->setSize({100, 100});
  stencil->setPosition(50, 50);
  auto& clip = scene().add<ClippingNode>(stencil);
  clip.setAlphaThreshold(0.5);
  clip.addChild(square({0, 0, 100, 100}, RED));
  EXPECT_EQ(seenAt({{45, 50}, {55, 50}}), "R.");
}

TEST_F(DrawingTest, ConcavePolygonsAndTiledNodesCoverJustTheirArea) {
  scene().add<DrawNode>().fillPolygon(std::vector<Vec2>{{0, 50}, {0, 100}, {50, 60}, {100, 100}, {100, 50}}, RED);
  auto& tiled = scene().add<TiledNode>(Rect{0, 0, 20, 20});
  tiled.addChild(square({0, 0, 10, 20}, GREEN));
  tiled.setSize({45, 20});
  EXPECT_EQ(seenAt({{5, 90}, {50, 80}, {95, 90}, {25, 5}, {35, 5}, {42, 5}, {47, 5}}), "R.RG.G.");
}

TEST_F(DrawingTest, WorldSpaceParticlesAndStreaksStayBehind) {
  auto& emitter = scene().add<ParticleEmitter>(ParticleConfig{.burst = 1, .color = RED, .end_color = RED});
  auto& streak = scene().add<MotionStreak>(StreakStyle{});
  emitter.setPosition(20, 20);
  streak.setPosition(20, 80);
  director().step(0);
  emitter.setPosition(80, 20);
  streak.setPosition(80, 80);
  EXPECT_EQ(seenAt({{20, 20}, {80, 20}, {50, 80}}), ".RW");
  emitter.setWorldSpace(true);
  director().advance(0.6);
  EXPECT_EQ(seenAt({{20, 20}, {80, 20}, {50, 80}}), "R..");
}

TEST_F(DrawingTest, ATileMapPutsTileZeroAtTheTop) {
  scene().add<TileMap>(
      TileMapData{.map_size = {2, 2},
                  .tile_size = {40, 20},
                  .tilesets = {{.image = "quarters.png", .tile_count = 4, .columns = 2, .tile_size = {10, 10}}},
                  .layers = {{.size = {2, 2}, .gids = {1, 2, 3, 0}}}});
  EXPECT_EQ(seenAt({{25, 25}, {45, 15}, {5, 15}, {25, 5}}), "RGB.");
}

TEST_F(DrawingTest, ATurnedPageShowsItsBackOnTheLeftUnmirrored) {
  const NodePtr back = square({0, 0, 50, 100}, GREEN);
  back->addChild(square({0, 0, 10, 100}, BLUE));
  auto& leaf = scene().add<PageTurn>(Size{50, 100}, square({0, 0, 50, 100}, RED), back);
  leaf.setPosition(50, 0);
  EXPECT_EQ(seenAt({{5, 50}, {45, 50}, {95, 50}}), "..R");
  leaf.setProgress(1);
  EXPECT_EQ(seenAt({{5, 50}, {45, 50}, {95, 50}}), "BG.");
}

TEST_F(DrawingTest, UnitsOfSpritesBarsTextAndEffectsShareOneCall) {
  director().setDesignResolution({1200, 720}, {});
  director().setFrameSize({1200, 720});
  for (int unit = 0; unit < 40; ++unit) {
    auto& body = addQuarters<Sprite>({60, 80});
    body.setPosition(unit * 25, 300);
    body.setShader(unit % 2 ? Shader::RED : Shader::PLAIN);
    body.add<NineSlice>("art_res/ui/white.png", Size{50, 6}).setBlend(Blend::ADDITIVE);
    body.add<Label>(std::to_string(unit), TextStyle{.outline = 2});
  }
  EXPECT_EQ(director().draw().calls.size(), 1);
}

// Large enough that a software rasteriser draws them as runs of one texture each.
TEST_F(DrawingTest, LargeQuadsOfTwoPicturesInOneCallEachShowTheirOwn) {
  director().setDesignResolution({400, 400}, {});
  director().setFrameSize({400, 400});
  Bitmap yellow(4, 4);
  std::ranges::fill(yellow.pixels, YELLOW);
  writePicture("yellow.png", yellow);
  for (const auto& [file, x] : {std::pair{"quarters.png", 0}, {"yellow.png", 150}, {"quarters.png", 300}}) {
    auto& sprite = scene().add<Sprite>(file);
    sprite.setAnchor({});
    sprite.setSize({100, 100});
    sprite.setPosition(x, 0);
  }
  ASSERT_EQ(director().draw().calls.size(), 1);
  const Result<Bitmap> frame = captureFrame();
  ASSERT_TRUE(frame);
  const auto at = [&](int x, int y) { return frame->at(x, 399 - y); };
  EXPECT_THAT((std::vector{at(25, 75), at(75, 25), at(200, 50), at(325, 75), at(375, 25)}),
              ElementsAre(RED, WHITE, YELLOW, RED, WHITE));
}

// In a call of two pictures, a picture that moves is drawn again only round where it was and where it is, past one of
// the other picture that lies elsewhere between them in the call, and the window shows what a whole frame shows.
TEST_F(DrawingTest, AMoveAmongPicturesOfTwoTexturesIsDrawnAgainOnlyRoundItAsAWholeFrameShowsIt) {
  director().setDesignResolution({400, 400}, {});
  director().setFrameSize({400, 400});
  Bitmap yellow(4, 4);
  std::ranges::fill(yellow.pixels, YELLOW);
  writePicture("yellow.png", yellow);
  std::vector<Sprite*> sprites;
  for (const auto& [file, place] :
       {std::pair{"quarters.png", Vec2{0, 0}}, {"yellow.png", {300, 300}}, {"quarters.png", {40, 40}}}) {
    Sprite& sprite = scene().add<Sprite>(file);
    sprite.setAnchor({});
    sprite.setSize({80, 80});
    sprite.setPosition(place);
    sprites.push_back(&sprite);
  }
  ASSERT_EQ(director().draw().calls.size(), 1);
  const auto window = Window::open({.size = {400, 400}, .offscreen = true});
  ASSERT_TRUE(window);
  ASSERT_TRUE((*window)->present(director().draw()));

  ShownFrame shown;
  shown.remember(director().draw());
  sprites[0]->setPosition(0, 90);
  director().step(0);
  const std::vector<Rect> areas = shown.changedAreas(director().draw());
  EXPECT_THAT(areas, ElementsAre(Rect{0, 0, 82, 172}));
  const Result<Bitmap> drawn = presentedAsAWholeFrame(**window);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->at(20, 399 - 150), RED);
  EXPECT_EQ(drawn->at(340, 399 - 340), YELLOW);
}

// Two translucent bars that cross change together: they are drawn again as two areas, which share the crossing, and
// the window shows what a whole frame shows there, the crossing blended once.
TEST_F(DrawingTest, CrossingChangesAreDrawnAgainApartAsAWholeFrameShowsThem) {
  director().setDesignResolution({400, 400}, {});
  director().setFrameSize({400, 400});
  addQuarters<Sprite>({400, 400});
  const NodePtr across = square({0, 180, 400, 40}, YELLOW.withAlpha(128));
  const NodePtr down = square({180, 0, 40, 400}, WHITE.withAlpha(128));
  scene().addChild(across);
  scene().addChild(down);
  const auto window = Window::open({.size = {400, 400}, .offscreen = true});
  ASSERT_TRUE(window);
  ASSERT_TRUE((*window)->present(director().draw()));

  ShownFrame shown;
  shown.remember(director().draw());
  across->setColor(RED);
  down->setColor(GREEN);
  director().step(0);
  EXPECT_THAT(shown.changedAreas(director().draw()),
              testing::UnorderedElementsAre(Rect{0, 178, 400, 44}, Rect{178, 0, 44, 400}));
  const Result<Bitmap> drawn = presentedAsAWholeFrame(**window);
  ASSERT_TRUE(drawn);
}

// In a call that loses a quad near its end while one near its start moves, the quads that stayed between them are not
// drawn again; nor those after a quad that comes in the middle while the last one moves.
TEST_F(DrawingTest, AQuadGoneOrNewInACallLeavesTheQuadsThatStayedAsTheyAre) {
  std::vector<NodePtr> squares;
  for (int index = 0; index < 8; ++index) {
    squares.push_back(square({12.0 * index, 0, 10, 10}, index % 2 ? BLUE : WHITE));
    scene().addChild(squares.back(), 2 * index);
  }
  ASSERT_EQ(director().draw().calls.size(), 1);
  EXPECT_EQ(seenAt({{5, 5}, {41, 5}, {89, 5}, {5, 25}}), "WBB.");
  const auto drawnAgain = [](const ShownFrame& shown, const Rect& stayed) {
    std::vector<Rect> touching;
    for (const Rect& area : shown.changedAreas(director().draw())) {
      if (area.intersects(stayed)) touching.push_back(area);
    }
    return touching;
  };

  ShownFrame shown;
  shown.remember(director().draw());
  squares.front()->setPosition(0, 20);
  squares.back()->setVisible(false);
  director().step(0);
  EXPECT_THAT(drawnAgain(shown, {14, 2, 66, 6}), testing::IsEmpty());
  EXPECT_EQ(seenAt({{5, 5}, {41, 5}, {89, 5}, {5, 25}}), ".B.W");

  shown.remember(director().draw());
  scene().addChild(square({20, 60, 10, 10}, YELLOW), 7);
  squares[6]->setPosition(72, 20);
  director().step(0);
  EXPECT_THAT(drawnAgain(shown, {2, 2, 66, 6}), testing::IsEmpty());
  EXPECT_EQ(seenAt({{25, 65}, {41, 5}, {53, 5}, {77, 5}, {77, 25}}), "YBW.W");
}

// A picture that is clear but for a small part of it is drawn again, as it moves, only round that part, where it was
// and where it is, once a window has read what it holds; drawn smaller, round as much more as its mipmaps blur.
TEST_F(DrawingTest, AMovingPictureIsDrawnAgainOnlyRoundWhatItShows) {
  director().setDesignResolution({400, 400}, {});
  director().setFrameSize({400, 400});
  Bitmap dot(64, 64);
  for (int y = 24; y < 32; ++y) {
    for (int x = 16; x < 24; ++x) dot.at(x, y) = RED;
  }
  writePicture("dot.png", dot);
  Sprite& sprite = scene().add<Sprite>("dot.png");
  sprite.setAnchor({});
  sprite.setPosition(100, 100);
  const auto window = Window::open({.size = {400, 400}, .offscreen = true});
  ASSERT_TRUE(window);
  ASSERT_TRUE((*window)->present(director().draw()));

  ShownFrame shown;
  shown.remember(director().draw());
  sprite.setPosition(140, 100);
  director().step(0);
  // Texels 16 to 24 across and 32 to 40 up from the foot, with the two that filtering reaches and the blur margin, at
  // both places, which are near enough to be drawn as one.
  EXPECT_THAT(shown.changedAreas(director().draw()), ElementsAre(Rect{112, 128, 56, 16}));
  const Result<Bitmap> drawn = presentedAsAWholeFrame(**window);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->at(160, 399 - 136), RED);

  shown.remember(director().draw());
  sprite.setScale(0.25);  // 4 texels a pixel: mipmaps that blur 4 texels into one, read 2 away
  director().step(0);
  const std::vector<Rect> areas = shown.changedAreas(director().draw());
  ASSERT_EQ(areas.size(), 1);
  EXPECT_LT(areas[0].width * areas[0].height, 64 * 64 / 2) << "the old place, and the new one inside it";
  EXPECT_TRUE(presentedAsAWholeFrame(**window));
}

// What moves wholly under an opaque picture drawn after it changes nothing that shows, and is not drawn again: under a
// square of colour or under a picture opaque all over. Under a translucent one it is, and where it comes out from under
// an opaque one, only there.
TEST_F(DrawingTest, WhatMovesUnderAnOpaquePictureIsDrawnAgainOnlyWhereItShows) {
  director().setDesignResolution({400, 400}, {});
  director().setFrameSize({400, 400});
  writePicture("opaque.png", Bitmap(64, 64, BLUE));
  const NodePtr moving = square({120, 120, 20, 20}, YELLOW);
  scene().addChild(moving);
  const NodePtr over = square({100, 100, 100, 100}, GREEN);
  scene().addChild(over);
  Sprite& picture = scene().add<Sprite>("opaque.png");
  picture.setAnchor({});
  picture.setScale(2);
  picture.setPosition(250, 250);
  const NodePtr under_picture = square({280, 280, 20, 20}, RED);
  scene().addChild(under_picture, -1);
  const auto window = Window::open({.size = {400, 400}, .offscreen = true});
  ASSERT_TRUE(window);
  ASSERT_TRUE((*window)->present(director().draw()));

  moving->setPosition(150, 150);
  under_picture->setPosition(300, 300);
  director().step(0);
  EXPECT_FALSE((*window)->present(director().draw())) << "nothing that shows has changed";

  ShownFrame shown;
  shown.remember(director().draw());
  moving->setPosition(190, 150);  // out by ten on the right
  director().step(0);
  EXPECT_THAT(shown.changedAreas(director().draw()), ElementsAre(Rect{200, 148, 12, 24}));
  const Result<Bitmap> drawn = presentedAsAWholeFrame(**window);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->at(205, 399 - 160), YELLOW);
  EXPECT_EQ(drawn->at(195, 399 - 160), GREEN);

  shown.remember(director().draw());
  over->setOpacity(200);
  director().step(0);
  shown.remember(director().draw());
  moving->setPosition(150, 150);
  director().step(0);
  EXPECT_THAT(shown.changedAreas(director().draw()), ElementsAre(Rect{148, 148, 64, 24}));
  EXPECT_TRUE(presentedAsAWholeFrame(**window));
}

TEST_F(DrawingTest, SheetFramesAreFoundByPathOrNameAndALoosePictureReplacesOne) {
  files_.write("sheets/index.json", R"({"sheets": [{"file": "quarters.png", "frames": {
    "ui/green.png": {"rect": [10, 0, 10, 10], "scale": 2},
    "ui/painted.png": {"rect": [0, 0, 10, 10], "scale": 1, "insets": [1, 2, 3, 4]}}}]})");
  writePicture("ui/painted.png", Bitmap(64, 64, YELLOW));
  auto& green = scene().add<Sprite>("#green.png");
  auto& painted = scene().add<NineSlice>("ui/painted.png");
  green.setPosition(20, 20);
  painted.setPosition(60, 60);
  EXPECT_EQ(green.size(), (Size{5, 5}));
  EXPECT_EQ(painted.size(), (Size{10, 10}));
  EXPECT_EQ(painted.insets().bottom, 4);
  EXPECT_EQ(seenAt({{20, 20}, {60, 60}}), "GY");

  const std::weak_ptr<Texture> sheet = green.picture().texture;
  green.removeFromParent();
  director().step(0);
  director().draw();
  pictures().purgeUnused();
  EXPECT_TRUE(sheet.expired());
  EXPECT_EQ(pictures().get("ui/painted.png").texture, painted.picture().texture);
}

TEST_F(DrawingTest, ATextureThatNothingHasHeldForAWhileIsGivenBackButOneReadAheadStays) {
  files_.write("sheets/index.json", R"({"sheets": [{"file": "quarters.png", "frames": {
    "ui/green.png": {"rect": [10, 0, 10, 10], "scale": 1}}}]})");
  writePicture("ahead.png", Bitmap(4, 4, YELLOW));
  writePicture("kept.png", Bitmap(4, 4, BLUE));
  ASSERT_TRUE(pictures().preload("ahead.png"));
  auto& kept = scene().add<Sprite>("kept.png");
  auto& green = scene().add<Sprite>("#green.png");
  green.setPosition(20, 20);
  EXPECT_EQ(seenAt({{20, 20}}), "G");
  const std::weak_ptr<Texture> sheet = green.picture().texture;
  green.removeFromParent();
  director().step(0);
  director().draw();

  director().advance(PictureCache::IDLE_SECONDS / 2);
  auto& again = scene().add<Sprite>("#green.png");  // back before it went: the same texture
  EXPECT_EQ(again.picture().texture, sheet.lock());
  again.removeFromParent();
  director().advance(PictureCache::IDLE_SECONDS * 1.5);
  EXPECT_TRUE(sheet.expired());
  EXPECT_EQ(pictures().get("kept.png").texture, kept.picture().texture);

  // What was read ahead is still the picture as it was then.
  writePicture("ahead.png", Bitmap(8, 8, YELLOW));
  EXPECT_EQ(pictures().get("ahead.png").size, (Size{4, 4}));
}

TEST_F(DrawingTest, APictureIsSharpAtItsSizeAndAveragedWhenDrawnFarSmaller) {
  Bitmap stripes(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) stripes.at(x, y) = x % 2 ? WHITE : BLACK;
  }
  writePicture("stripes.png", stripes);
  auto& sprite = scene().add<Sprite>("stripes.png");
  sprite.setAnchor({});
  const auto redsAlongARow = [] {
    const Result<Bitmap> frame = captureFrame();
    std::vector<int> reds;
    for (int x = 0; x < 16; ++x) reds.push_back(pixelOf(*frame, {x + 0.5, 10}).r);
    return reds;
  };

  std::vector<int> sharp = redsAlongARow();
  EXPECT_LE(std::ranges::min(sharp), 10);
  EXPECT_GE(std::ranges::max(sharp), 245);
  sprite.setSize({20, 20});  // 3.2 texels a pixel, where every pixel would pick some stripes over others
  for (const int red : redsAlongARow()) EXPECT_NEAR(red, 128, 20);

  // And so is one that is drawn small the first time it is seen.
  writePicture("stripes_too.png", stripes);
  sprite.removeFromParent();
  auto& small = scene().add<Sprite>("stripes_too.png");
  small.setAnchor({});
  small.setSize({20, 20});
  for (const int red : redsAlongARow()) EXPECT_NEAR(red, 128, 20);
}

// On a software rasteriser the textures are the process's own memory: one drawn smaller than painted is kept at four
// bits a channel, whether it was drawn at its size first or not, and its shades still come out within a step.
TEST_F(DrawingTest, APictureDrawnSmallerTakesHalfItsMemoryOnASoftwareRasteriserAndKeepsItsShades) {
  constexpr int WIDE = 64;
  Bitmap shade(WIDE, WIDE);  // black to white across; opaque in the top half, half see-through below
  for (int y = 0; y < WIDE; ++y) {
    for (int x = 0; x < WIDE; ++x) {
      const auto grey = static_cast<std::uint8_t>(x * 4);
      shade.at(x, y) = Color{grey, grey, grey, static_cast<std::uint8_t>(y < WIDE / 2 ? 255 : 128)};
    }
  }
  writePicture("grey_ramp.png", shade);
  const auto window = Window::open({.size = {SIDE, SIDE}, .offscreen = true});
  ASSERT_TRUE(window);
  auto& sprite = scene().add<Sprite>("grey_ramp.png");
  sprite.setAnchor({});
  sprite.setSize({WIDE, WIDE});
  director().step(0);
  ASSERT_TRUE((*window)->capture(director().draw()));
  constexpr size_t FULL = WIDE * WIDE * 4;
  EXPECT_EQ((*window)->textureBytes(), FULL);

  sprite.setSize({WIDE / 4, WIDE / 4});
  director().step(0);
  const Result<Bitmap> frame = (*window)->capture(director().draw());
  ASSERT_TRUE(frame);
  // Half as much, with a third more for the smaller copies that a picture drawn smaller reads.
  if ((*window)->textureBytes() == FULL * 4 / 3) GTEST_SKIP() << "a rasteriser with memory of its own";
  EXPECT_EQ((*window)->textureBytes(), FULL / 2 * 4 / 3);
  for (int x = 0; x < WIDE / 4; ++x) {
    const int grey = 16 * x + 6;  // the mean of the four columns that the pixel covers
    EXPECT_NEAR(pixelOf(*frame, {x + 0.5, 12}).r, grey, 12) << x;
    EXPECT_NEAR(pixelOf(*frame, {x + 0.5, 4}).r, grey * 128 / 255, 12) << x;
  }
}

// A picture drawn both at its size and, somewhere else, so small that its mipmaps are read keeps its shades where it is
// at its size, on a software rasteriser too, which keeps a picture drawn only small at four bits a channel; from the
// frame that draws it so, every quad of it reads the same copy, and a window that draws only what changed draws it
// again wherever it stood, as a whole frame draws it, where it kept the colours of the old copy until something moved
// over it. Drawn first small, then at its size too; and first at its size, then small too.
TEST_F(DrawingTest, APictureDrawnAtItsSizeAndSmallerKeepsItsShadesAndLooksAsInAWholeFrame) {
  director().setDesignResolution({400, 400}, {});
  director().setFrameSize({400, 400});
  constexpr int WIDE = 64;
  Bitmap shade(WIDE, WIDE);
  for (int y = 0; y < WIDE; ++y) {
    for (int x = 0; x < WIDE; ++x) shade.at(x, y) = Color{std::uint8_t(x * 4), std::uint8_t(y * 4), 90, 255};
  }
  const auto window = Window::open({.size = {400, 400}, .offscreen = true});
  ASSERT_TRUE(window);
  for (const bool small_first : {true, false}) {
    SCOPED_TRACE(small_first ? "small first" : "at its size first");
    scene().removeAllChildren();
    const std::string file = small_first ? "shade_small_first.png" : "shade_large_first.png";
    writePicture(file, shade);
    auto& large = scene().add<Sprite>(file);
    auto& small = scene().add<Sprite>(file);
    for (Sprite* sprite : {&large, &small}) sprite->setAnchor({});
    small.setPosition(200, 200);
    small.setScale(0.25);
    (small_first ? large : small).setVisible(false);
    director().step(0);
    ASSERT_TRUE(presentedAsAWholeFrame(**window));
    large.setVisible(true);
    small.setVisible(true);
    director().step(0);
    const Result<Bitmap> frame = presentedAsAWholeFrame(**window);
    ASSERT_TRUE(frame);
    for (const int x : {9, 10, 33, 34}) EXPECT_EQ(frame->at(x, 399 - 20), shade.at(x, WIDE - 1 - 20)) << x;
  }
}

TEST_F(DrawingTest, BadFilesAreEachReportedOnceAndTheFrameIsStillDrawn) {
  files_.write("text.png", "not a picture");
  files_.write("cut.png", readFile(files_.path() / "quarters.png")->substr(0, 40));
  const LogCapture log;
  for (const char* path : {"absent.png", "absent.png", "text.png", "cut.png"}) scene().add<Sprite>(path);
  scene().add<TileMap>("absent.tmx");
  scene().add<ParticleEmitter>("absent.json");
  director().step(0.1);
  EXPECT_EQ(seenAt({{2, 2}}), ".");
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("absent.png"), HasSubstr("text.png"), HasSubstr("absent.tmx"),
                                        HasSubstr("absent.json"), HasSubstr("cut.png")));
}

TEST_F(DrawingTest, TextAddedAfterTheAtlasWasUploadedIsDrawnAndStaysAsThePageGrowsOrIsPurged) {
  auto& label = scene().add<Label>(
      ".", TextStyle{.font = std::string(FONT_BLACK), .size = 80, .outline = 6, .outline_color = RED});
  label.setPosition(50, 50);
  EXPECT_EQ(seenAt({{50, 50}}), ".");
  label.setText("I");
  EXPECT_EQ(seenAt({{50, 50}, {59, 50}, {70, 50}}), "WR.");

  // So many large glyphs that the page grows, while the earlier text stays where it was.
  auto& crowd = scene().add<Label>("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                                   TextStyle{.font = std::string(FONT_BLACK), .size = 150});
  crowd.setPosition(50, 50);
  ASSERT_TRUE(captureFrame());
  crowd.removeFromParent();
  director().step(0);
  EXPECT_EQ(seenAt({{50, 50}, {59, 50}, {70, 50}}), "WR.");
  // Once the crowd's glyphs are given back, the text still shown renders its own again.
  pictures().purgeUnused();
  EXPECT_EQ(seenAt({{50, 50}, {59, 50}, {70, 50}}), "WR.");
}

}  // namespace
}  // namespace tarvo::test
