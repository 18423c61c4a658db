// The red dots of the town's landmarks stand on the pictures that they mark, not in the air above them.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/layout/layout.h"
#include "engine/picture.h"
#include "engine/widgets/image.h"
#include "platform/bitmap.h"
#include "platform/draw_list.h"
#include "ui/view_base.h"

namespace tarvo {
namespace {

// The world height of the highest drawn texel of a picture within a world span of columns; none if all are clear.
std::optional<double> drawnTop(const Image& image, double left, double right) {
  const Picture& picture = image.picture();
  const Result<Bitmap> sheet = loadImage(picture.texture->file());
  if (!sheet) return std::nullopt;
  const Rect box = image.worldBox();
  const double per_texel = box.width / picture.pixels.width;
  const int first = std::max(0, int(std::floor((left - box.x) / per_texel)));
  const int last = std::min(int(picture.pixels.width), int(std::ceil((right - box.x) / per_texel)));
  for (int row = 0; row < int(picture.pixels.height); ++row) {
    for (int column = first; column < last; ++column) {
      if (sheet->at(int(picture.pixels.x) + column, int(picture.pixels.y) + row).a > 0) {
        return box.top() - row * per_texel;
      }
    }
  }
  return std::nullopt;
}

TEST(LandmarkDots, EachDotTouchesWhatItsLandmarkDraws) {
  director().setDesignResolution({1200, 720}, fitPolicyFor);
  director().setFrameSize({1200, 720});
  const NodePtr town = loadLayout("newhome/HomeScene.csb", director().visibleSize());
  const std::pair<std::string_view, std::string_view> dots[] = {
      {"FileNode_portal", "spr_glory_red"},        {"FileNode_magic_house", "Sprite_mh_red"},
      {"FileNode_herobattle", "Sprite_hb_red"},    {"FileNode_union", "Spr_Union_red"},
      {"FileNode_Horoscope", "Spr_horoscope_red"}, {"FileNode_transfer_portal", "spr_portal_red"},
  };
  for (const auto& [landmark, name] : dots) {
    const Node* node = town->find(landmark);
    ASSERT_NE(node, nullptr) << landmark;
    const auto* picture = node->find<Image>(fmt::format("Sprite_{}", landmark));
    ASSERT_NE(picture, nullptr) << landmark;
    const Rect dot = node->find(name)->worldBox();
    const std::optional<double> top = drawnTop(*picture, dot.x, dot.right());
    ASSERT_TRUE(top) << landmark << " draws something below its dot";
    EXPECT_LE(dot.y, *top) << name << " stands " << dot.y - *top << " above what " << landmark << " draws";
  }
}

}  // namespace
}  // namespace tarvo
