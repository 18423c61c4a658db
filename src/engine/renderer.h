// Turns the scene graph into a draw list. Nodes call it from `draw`, in their own space; it applies their transform,
// colour, shader and clips, and batches across textures.
#pragma once

#include <array>
#include <functional>

#include "engine/node.h"
#include "engine/picture.h"
#include "platform/draw_list.h"

namespace tarvo {

// A corner of a shape. `texel` is in texture pixels from the top left.
struct Corner {
  Vec2 position;
  Vec2 texel = {};
  Color color = colors::WHITE;
};
using Quad = std::array<Corner, 4>;  // in order round the edge

class Renderer {
 public:
  // `viewport` is the part of the frame, in pixels, that world space is mapped onto.
  const DrawList& render(Node& root, Size frame, const Rect& viewport, double pixels_per_point);

  // A box with a negative width or height is mirrored. A null texture is plain white.
  void drawPicture(const Picture& picture, const Rect& box, Color color = colors::WHITE);
  void drawNineSlice(const Picture& picture, const Rect& box, const Insets& insets);
  // Fills the box with copies, starting at its top left with the picture's point `offset`.
  void drawRepeated(const Picture& picture, const Rect& box, Vec2 offset = {});
  void drawRect(const Rect& box, Color top, Color bottom);
  void drawQuad(const Texture* texture, const Quad& quad);
  void drawTriangle(const Texture* texture, const Corner& a, const Corner& b, const Corner& c);
  // Draws a node and its subtree as a child of the node being drawn.
  void drawNode(Node& node);
  // The same for a part, which takes on that node's look whether it cascades or not.
  void drawPart(Node& part);

  // Each of these holds for what `content` draws.
  using Drawing = std::function<void()>;
  void transformed(const Affine& transform, const Drawing& content);
  void clipped(const Rect& box, const Drawing& content);
  void stenciled(const Drawing& stencil, double alpha_threshold, bool inverted, const Drawing& content);

  // From the current space to frame pixels.
  const Affine& toPixels() const { return to_pixels_; }
  double pixelsPerPoint() const { return pixels_per_point_; }
  // Whether any of a box can be seen.
  bool isInView(const Rect& box) const;
  // The part of the current space that can be seen.
  Rect viewInLocalSpace() const;

 private:
  struct Look {
    Color color = colors::WHITE;  // with the opacity as alpha
    Recolor recolor;
    double ripple = 0;
  };

  void applyLookOf(const Node& node);
  void drawRippled(const Picture& picture, const Rect& box, Color color);
  void drawTexels(const Texture* texture, const Rect& texels, const Rect& box, Color color);
  void fillView(DrawMode mode, int stencil_depth);
  std::uint8_t batch(const Texture* texture, double area);

  DrawList list_;
  DrawState state_;
  Affine to_pixels_;
  Look look_;       // of the node being drawn
  Look inherited_;  // what it passes down to its children
  double pixels_per_point_ = 1;
  double call_area_ = 0;  // in pixels, of all quads in the last call
};

}  // namespace tarvo
