// The title's picture at any window size: the turning rays behind its land are cut off only where the land hides them,
// and the land is drawn only where it shows.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/layout/layout.h"
#include "engine/picture.h"
#include "platform/bitmap.h"
#include "platform/draw_list.h"
#include "platform/window.h"
#include "ui/view_registry.h"
#include "views/login/login_views.h"

namespace tarvo {
namespace {

class TitlePicture : public testing::TestWithParam<Size> {
 protected:
  TitlePicture() {
    director().setDesignResolution(DESIGN_RESOLUTION, fitPolicyFor);  // as the game fits its design
    director().setFrameSize(GetParam());
    director().runScene(makeNode());
    login::registerTitlePicture(viewRegistry());
    scene_ = loadLayout("login/LoginScene.csb", director().visibleSize());
    login::playTitleAnim(*scene_->find("Panel_sky"));
    runningScene().addChild(scene_);
  }

  // The scissor of the call that draws a picture.
  static std::optional<Rect> scissorOf(std::string_view picture) {
    const auto texture = pictures().get(picture).texture;
    for (const DrawCall& call : director().draw().calls) {
      if (std::ranges::find(call.textures, texture) != call.textures.end()) return call.state.scissor;
    }
    return std::nullopt;
  }
  static std::optional<Rect> raysScissor() { return scissorOf("art_res/ui/rays.png"); }

  NodePtr scene_;
};

// The land covers the part of the frame that shows the design, centred, as a backdrop does (a window that shows all of
// the design has bars beside it, where nothing is drawn). Whether its row that a frame's row from the top shows is
// opaque wherever the frame shows it; a bar's row hides everything.
class ShownLand {
 public:
  explicit ShownLand(Size frame) {
    const Picture land = pictures().get("UI_res0/login/title_land.png");
    const Result<Bitmap> sheet = loadImage(land.texture->file());
    EXPECT_TRUE(sheet);
    if (sheet) sheet_ = *sheet;
    pixels_ = land.pixels;
    const Size visible = director().visibleSize();
    shown_ = visible * std::min(frame.width / visible.width, frame.height / visible.height);
    bar_ = (frame.height - shown_.height) / 2;
    scale_ = std::max(shown_.width / pixels_.width, shown_.height / pixels_.height);
  }

  // The frame's row, from its foot, at which the shown part ends above.
  double shownTop() const { return bar_ + shown_.height; }

  bool opaqueAt(double frame_row) const {
    if (frame_row < bar_ || frame_row >= bar_ + shown_.height) return true;
    return std::ranges::all_of(shownColumns(), [&](double column) { return alphaAt(column, rowAt(frame_row)) == 255; });
  }

  // Whether nothing of the land shows at the frame's row, nor in the picture's rows beside it that filtering reads.
  bool clearAt(double frame_row) const {
    if (frame_row < bar_ || frame_row >= bar_ + shown_.height) return true;
    const double row = rowAt(frame_row);
    for (double near = std::floor(row - 2); near <= std::ceil(row + 2); ++near) {
      if (!std::ranges::all_of(shownColumns(), [&](double column) { return alphaAt(column, near) == 0; })) return false;
    }
    return true;
  }

 private:
  double rowAt(double frame_row) const {
    return (frame_row - bar_ - (shown_.height - pixels_.height * scale_) / 2) / scale_;
  }
  std::vector<double> shownColumns() const {
    const double first_column = (pixels_.width - shown_.width / scale_) / 2;
    std::vector<double> columns;
    for (double column = first_column; column < pixels_.width - first_column; ++column) columns.push_back(column);
    return columns;
  }
  std::uint8_t alphaAt(double column, double row) const {
    return row < 0 ? 0 : sheet_.at(int(pixels_.x + column), int(pixels_.y + row)).a;
  }

  Size shown_;
  double bar_ = 0;
  Bitmap sheet_;
  Rect pixels_;
  double scale_ = 1;
};

TEST_P(TitlePicture, TheRaysAreCutOffJustBelowWhereTheLandBecomesOpaque) {
  const Size frame = GetParam();
  const std::optional<Rect> scissor = raysScissor();
  ASSERT_TRUE(scissor) << "the rays are drawn";
  const ShownLand land(frame);
  EXPECT_EQ(scissor->top(), land.shownTop()) << "up to the top of what the frame shows";
  const double first_hidden_row = frame.height - scissor->y;
  for (double row = first_hidden_row; row < frame.height; ++row) {
    ASSERT_TRUE(land.opaqueAt(row)) << "the land hides the rays at row " << row << " from the top";
  }
  EXPECT_FALSE(land.opaqueAt(first_hidden_row - std::ceil(0.03 * frame.height)))
      << "the rays are drawn down to near where the land hides them";
}

// Above its ridge the land is clear, and drawing it there would only cost: it is cut off above the first of its rows
// that shows, so that what changes the sky above does not draw it again.
TEST_P(TitlePicture, TheLandIsCutOffJustAboveWhereItShows) {
  const Size frame = GetParam();
  const std::optional<Rect> scissor = scissorOf("UI_res0/login/title_land.png");
  ASSERT_TRUE(scissor) << "the land is drawn";
  const ShownLand land(frame);
  const double first_drawn_row = frame.height - scissor->top();
  for (double row = 0; row < first_drawn_row; ++row) {
    ASSERT_TRUE(land.clearAt(row)) << "the land shows at row " << row << " from the top";
  }
  EXPECT_FALSE(land.clearAt(first_drawn_row + std::ceil(0.03 * frame.height)))
      << "the land is drawn up to near where it shows";
}

// The title's loops are slow and stepped, its embers move on the beat: a window shows a new frame only on the beat, and
// between beats nothing is drawn again. (Once signed in, the Play button pulses on every frame, as its loop asks.)
TEST_P(TitlePicture, AStillTitleIsDrawnAgainOnlyOnTheBeat) {
  scene_->find("Panel_Logined")->setVisible(false);
  const auto window = Window::open({.size = GetParam(), .offscreen = true});
  ASSERT_TRUE(window);
  ASSERT_TRUE((*window)->present(director().draw()));
  int presented = 0, off_beat = 0;
  for (int frame = 0; frame < 120; ++frame) {
    director().step(1.0 / 60);
    if (!(*window)->present(director().draw())) continue;
    ++presented;
    off_beat += !director().isOnBeat();
  }
  EXPECT_EQ(off_beat, 0) << "of " << presented << " frames presented";
  EXPECT_GT(presented, 0) << "the rays turn";
}

// How many pixels differ, and where the first is; empty where none does.
std::string differences(const Bitmap& drawn, const Bitmap& expected) {
  if (drawn.width != expected.width || drawn.height != expected.height) return "another size";
  int count = 0;
  std::string first;
  for (int y = 0; y < drawn.height; ++y) {
    for (int x = 0; x < drawn.width; ++x) {
      if (drawn.at(x, y) == expected.at(x, y)) continue;
      if (count++ == 0) first = fmt::format("{},{} from the top left", x, y);
    }
  }
  return count == 0 ? "" : fmt::format("{} pixels, the first at {}", count, first);
}

// Drawn again only where it changed, cut to what its pictures show and to what the opaque pictures over them leave
// seen, the title shows at every frame what a window drawing all of it shows, signed in (the Play button pulses) and
// signed out (the account page's panel stands over the land and the rays). Both windows see every frame from the first,
// so that each has its textures at the depth that they have been drawn at: a picture that goes to four bits a channel
// once it is drawn smaller is drawn again wherever it stood.
TEST_P(TitlePicture, DrawnInPartItShowsWhatAWholeFrameShows) {
  for (const bool signed_in : {true, false}) {
    SCOPED_TRACE(signed_in ? "signed in" : "signed out");
    scene_->find("Panel_Logined")->setVisible(signed_in);
    NodePtr pages;
    if (!signed_in) {
      login::registerLoginLayer(viewRegistry());
      pages = loadLayout("login/LoginLayer.csb", director().visibleSize());
      for (const char* page : {"Login2Page", "RegisterPage", "RegisterCompletePage", "BindingPage"})
        pages->find(page)->setVisible(false);
      runningScene().addChild(pages);
    }
    const auto in_part = Window::open({.size = GetParam(), .offscreen = true});
    const auto whole = Window::open({.size = GetParam(), .offscreen = true});
    ASSERT_TRUE(in_part && whole);
    int compared = 0;
    for (int frame = 0; frame < 24 && !HasFailure(); ++frame) {
      director().step(1.0 / 60);
      (*whole)->forgetShown();
      (*whole)->present(director().draw());
      if (!(*in_part)->present(director().draw())) continue;
      const Result<Bitmap> drawn = (*in_part)->capture(director().draw());
      const Result<Bitmap> expected = (*whole)->capture(director().draw());
      ASSERT_TRUE(drawn && expected);
      ASSERT_EQ(differences(*drawn, *expected), "") << "at frame " << frame;
      ++compared;
    }
    EXPECT_GT(compared, 5);
    if (pages) pages->removeFromParent();
  }
}

// Signed in, the Play button pulses smoothly, on every frame, as its loop asks; between the beats only the button is
// drawn again, within the box that it reaches at its largest.
TEST_P(TitlePicture, BetweenBeatsOnlyThePulsingPlayButtonIsDrawnAgain) {
  const Node& play = *scene_->find("Button_Login");
  const Rect at_rest = play.worldBox();
  // Its box in frame pixels grown by the pulse, out to whole pixels with its shadow, the blur margin and what filtering
  // reaches.
  const double grown = 0.04 / 2, pixels = director().pixelsPerPoint(), margin = 4 * pixels + 2;
  const Vec2 foot = director().pixelToWorld({0, director().frameSize().height}) * -pixels;
  const double left = std::floor(foot.x + (at_rest.x - at_rest.width * grown) * pixels - margin);
  const double bottom = std::floor(foot.y + (at_rest.y - at_rest.height * grown) * pixels - margin);
  const double right = std::ceil(foot.x + (at_rest.right() + at_rest.width * grown) * pixels + margin);
  const double top = std::ceil(foot.y + (at_rest.top() + at_rest.height * grown) * pixels + margin);
  const Rect reach{left, bottom, right - left, top - bottom};
  const auto window = Window::open({.size = GetParam(), .offscreen = true});
  ASSERT_TRUE(window);
  ASSERT_TRUE((*window)->present(director().draw()));
  ShownFrame shown;
  shown.remember(director().draw());
  int between_beats = 0;
  for (int frame = 0; frame < 90; ++frame) {
    director().step(1.0 / 60);
    const std::vector<Rect> areas = shown.changedAreas(director().draw());
    shown.remember(director().draw());
    if (director().isOnBeat() || areas.empty() || frame < 30) continue;  // once its texts are all written
    ++between_beats;
    for (const Rect& area : areas) EXPECT_EQ(area.united(reach), reach) << "at frame " << frame;
  }
  EXPECT_GT(between_beats, 20) << "the button pulses between the beats too";
}

// The sky deepens from night blue through a clear violet to the sunset's rose, in the look's clean, saturated colours:
// at a quarter of its height, below the night and above the haze, the violet is strong, not a greyed mauve.
TEST(TitleSky, ItsVioletIsClearAndStrong) {
  const Picture sky = pictures().get("UI_res0/login/title_sky.png");
  const Result<Bitmap> sheet = loadImage(sky.texture->file());
  ASSERT_TRUE(sheet);
  const int row = int(sky.pixels.y + sky.pixels.height / 4);
  double red = 0, green = 0, blue = 0;
  for (int column = int(sky.pixels.x); column < int(sky.pixels.right()); ++column) {
    const Color colour = sheet->at(column, row);
    red += colour.r, green += colour.g, blue += colour.b;
  }
  const double count = std::floor(sky.pixels.width);
  red /= count, green /= count, blue /= count;
  EXPECT_GT(blue, red) << "violet, towards blue";
  EXPECT_GE(std::max({red, green, blue}) - std::min({red, green, blue}), 90)
      << "strength of colour: " << red << "," << green << "," << blue;
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, TitlePicture,
                         testing::Values(Size{1200, 720}, Size{1350, 560}, Size{1920, 1080}, Size{960, 720}),
                         [](const testing::TestParamInfo<Size>& size) {
                           return fmt::format("{}x{}", size.param.width, size.param.height);
                         });

}  // namespace
}  // namespace tarvo
