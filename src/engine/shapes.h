// Nodes whose geometry is made in code: polygons, lines and trails.
#pragma once

#include <array>
#include <deque>
#include <span>

#include "engine/node.h"
#include "engine/picture.h"

namespace tarvo {

// Keeps the shapes drawn on it, in its own space, until it is cleared. It makes a good stencil too.
class DrawNode : public Node {
 public:
  static constexpr int CIRCLE_SEGMENTS = 48;

  // The polygon may be concave, but must not cross itself.
  void fillPolygon(std::span<const Vec2> points, Color color);
  void fillCircle(Vec2 center, double radius, Color color, int segments = CIRCLE_SEGMENTS);

  void strokeLine(Vec2 from, Vec2 to, double width, Color color);
  void strokePolygon(std::span<const Vec2> points, double width, Color color);
  void strokeCircle(Vec2 center, double radius, double width, Color color, int segments = CIRCLE_SEGMENTS);

  void clear() { patches_.clear(); }
  bool empty() const { return patches_.empty(); }

 protected:
  NodePtr copy() const override;
  void draw(Renderer& renderer) override;

 private:
  // Four corners, of which the first two have one colour and the last two another.
  struct Patch {
    std::array<Vec2, 4> corners;
    Color first;
    Color last;
  };

  void stroke(std::span<const Vec2> points, bool closed, double width, Color color);

  std::vector<Patch> patches_;
};

struct StreakStyle {
  std::string picture = {};  // runs along the ribbon, its top at the head; empty for a plain one
  double width = 10;
  double fade_time = 0.5;
  double min_segment = 10;
};

// A fading ribbon along the way that this node has moved in its parent.
class MotionStreak : public Node {
 public:
  explicit MotionStreak(StreakStyle style);

  // Forgets the way so far: for a jump that should leave no trail.
  void reset() { trail_.clear(); }

 protected:
  NodePtr copy() const override;
  void update(double dt) override;
  void draw(Renderer& renderer) override;

 private:
  struct Mark {
    Vec2 position;
    double age = 0;
  };

  StreakStyle style_;
  Picture picture_;
  std::deque<Mark> trail_;  // oldest first
};

}  // namespace tarvo
