// Tips that point at something, and texts that float by themselves. For a plain message there is floatMsg().
#pragma once

#include <optional>
#include <string>

#include "base/geometry.h"
#include "frame/route.h"

namespace tarvo {

class Node;
class TimelineNode;
class ViewRegistry;

// A box of text that hangs from a point of the screen until the next touch.
struct TipsBoxArgs {
  std::string info;
  Vec2 pos{};
};
inline constexpr Route<TipsBoxArgs> COMMON_TIPS_BOX{"app.views.common.CommonTipsBox"};

// A bubble above and right of a point of the screen, or on the side where there is room. The touch that closes it
// also reaches what lies below.
struct BubbleTipsArgs {
  std::string text;
  Vec2 pos{};
  std::optional<double> width{};
  Vec2 offset{};  // away from the point, on whichever side it is
  bool flipped_x = false;
  bool flipped_y = false;
  bool is_rich = false;
};
inline constexpr Route<BubbleTipsArgs> BUBBLE_TIPS_LAYER{"app.views.common.BubbleTipsLayer"};

// A word in a bubble whose tail ends at a point of the screen: above it, above and left of it, or below it. The touch
// that closes it also reaches what lies below.
struct BubbleTextArgs {
  std::string text;
  Vec2 pos{};
};
inline constexpr Route<BubbleTextArgs> BUBBLE_TEXT_LAYER{"app.views.common.BubbleTextLayer"};
inline constexpr Route<BubbleTextArgs> BUBBLE_TEXT_RIGHT{"app.views.common.BubbleTextRight"};
inline constexpr Route<BubbleTextArgs> BUBBLE_TEXT_UP{"app.views.common.BubbleTextUp"};

void registerTipViews(ViewRegistry& views);

namespace utils {

inline void showBubbleTips(BubbleTipsArgs args) { openView(BUBBLE_TIPS_LAYER, std::move(args)); }
// At the middle of a node.
void showBubbleTips(const Node& target, std::string text, bool rich = false);

// A banner that fades; by default high on the running scene.
TimelineNode& showTextTips(std::string text, Node* parent = nullptr, std::optional<Vec2> position = std::nullopt,
                           std::optional<int> z_order = std::nullopt);
// A gain that rises from a place.
TimelineNode& createPopTextTimelineNode(std::string text, Node& parent, Vec2 position, bool rich = false);

}  // namespace utils
}  // namespace tarvo
