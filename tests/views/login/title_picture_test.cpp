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

INSTANTIATE_TEST_SUITE_P(WindowSizes, TitlePicture,
                         testing::Values(Size{1200, 720}, Size{1350, 560}, Size{1920, 1080}, Size{960, 720}),
                         [](const testing::TestParamInfo<Size>& size) {
                           return fmt::format("{}x{}", size.param.width, size.param.height);
                         });

}  // namespace
}  // namespace tarvo
