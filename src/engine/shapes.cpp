/*
 * Builds polygons, strokes and ribbons out of quads. DrawNode cuts a shape into four-cornered
 * patches when it is added and only replays them when drawn, in the order they were added.
 * MotionStreak instead keeps a trail of past positions, which update ages and extends, and builds
 * its ribbon anew on each draw.
 */
#include "engine/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/renderer.h"

namespace tarvo {
namespace {

constexpr double FEATHER = 1;  // the soft edge of a stroke, in points
constexpr double LONGEST_MITER = 3;

std::vector<Vec2> circlePoints(Vec2 center, double radius, int segments) {
  std::vector<Vec2> points;
  for (int index = 0; index < segments; ++index) {
    const double angle = 2 * std::numbers::pi * index / segments;
    points.push_back(center + Vec2{std::cos(angle), std::sin(angle)} * radius);
  }
  return points;
}

// Sums the cross products round the polygon, with the last point joined to the first; the sign of
// the sum gives the direction.
bool isClockwise(std::span<const Vec2> points) {
  double area = 0;
  for (size_t index = 0; index < points.size(); ++index)
    area += points[index].cross(points[(index + 1) % points.size()]);
  return area < 0;
}

// Whether the corner at `tip` of an anticlockwise polygon can be cut off.
bool isEar(Vec2 before, Vec2 tip, Vec2 after, std::span<const Vec2> polygon) {
  const auto leftOf = [](Vec2 from, Vec2 to, Vec2 point) { return (to - from).cross(point - from) >= 0; };
  // A straight corner counts as an ear too. Points are compared by position, so a duplicate of one
  // of the three corners does not block the cut, while another point on an edge of the triangle
  // does.
  return leftOf(before, tip, after) && std::ranges::none_of(polygon, [&](Vec2 point) {
           return point != before && point != tip && point != after && leftOf(before, tip, point) &&
                  leftOf(tip, after, point) && leftOf(after, before, point);
         });
}

// From a point of a line to its left edge, for a half-width of 1.
Vec2 miter(Vec2 before, Vec2 point, Vec2 after) {
  const Vec2 in = (point - before).normalized(), out = (after - point).normalized();
  const Vec2 along = (in + out).normalized();
  // The sharper the corner, the longer the miter: a right angle gives 1 / 0.707, or about 1.41.
  // The last term caps it at 3, where a near reversal would otherwise shoot far out.
  return along.perpendicular() / std::max({along.dot(in), along.dot(out), 1 / LONGEST_MITER});
}

}  // namespace

void DrawNode::fillPolygon(std::span<const Vec2> points, Color color) {
  std::vector<Vec2> rest(points.begin(), points.end());
  if (isClockwise(rest)) std::ranges::reverse(rest);
  // Cuts off one ear at a time until two points are left, so a square gives two patches. After a
  // cut, tip stays where it is and the misses start again, since the neighbours have changed. A
  // full round without an ear ends the loop, which keeps a polygon that crosses itself from
  // looping forever.
  for (size_t tip = 0, misses = 0; rest.size() >= 3 && misses < rest.size();) {
    tip %= rest.size();
    const Vec2 before = rest[(tip + rest.size() - 1) % rest.size()], after = rest[(tip + 1) % rest.size()];
    if (isEar(before, rest[tip], after, rest)) {
      patches_.push_back({{before, rest[tip], after, after}, color, color});
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(tip));
      misses = 0;
    } else {
      ++tip;
      ++misses;
    }
  }
}

void DrawNode::fillCircle(Vec2 center, double radius, Color color, int segments) {
  const std::vector<Vec2> rim = circlePoints(center, radius, segments);
  for (size_t index = 0; index < rim.size(); ++index) {
    patches_.push_back({{rim[index], rim[(index + 1) % rim.size()], center, center}, color, color});
  }
}

void DrawNode::strokeLine(Vec2 from, Vec2 to, double width, Color color) {
  stroke(std::array{from, to}, false, width, color);
}

void DrawNode::strokePolygon(std::span<const Vec2> points, double width, Color color) {
  stroke(points, true, width, color);
}

void DrawNode::strokeCircle(Vec2 center, double radius, double width, Color color, int segments) {
  stroke(circlePoints(center, radius, segments), true, width, color);
}

void DrawNode::stroke(std::span<const Vec2> points, bool closed, double width, Color color) {
  const int count = static_cast<int>(points.size());
  if (count < 2) return;
  // A closed line wraps round, also for index -1; an open one repeats its end points.
  const auto at = [&](int index) { return points[closed ? (index + count) % count : std::clamp(index, 0, count - 1)]; };
  // A width of 5 is solid to 2 on each side of the line and fades out at 3, so it is half gone at
  // 2.5. At a width of 1 or less only the two soft edges remain.
  const double core = std::max(0.0, width - FEATHER) / 2;
  for (int index = 0; index < (closed ? count : count - 1); ++index) {
    const Vec2 from = at(index), from_side = miter(at(index - 1), from, at(index + 1));
    const Vec2 to = at(index + 1), to_side = miter(from, to, at(index + 2));
    const auto band = [&](double inner, double outer, Color outer_color) {
      patches_.push_back(
          {{from + from_side * inner, to + to_side * inner, to + to_side * outer, from + from_side * outer},
           color,
           outer_color});
    };
    band(-core, core, color);
    band(core, core + FEATHER, color.withAlpha(0));
    band(-core, -core - FEATHER, color.withAlpha(0));
  }
}

NodePtr DrawNode::copy() const { return std::make_shared<DrawNode>(*this); }

void DrawNode::draw(Renderer& renderer) {
  for (const auto& [at, first, last] : patches_) {
    renderer.drawQuad(nullptr, {{{at[0], {}, first}, {at[1], {}, first}, {at[2], {}, last}, {at[3], {}, last}}});
  }
}

// Reads the name from style_, because the argument has already been moved from. This relies on
// style_ being declared before picture_.
MotionStreak::MotionStreak(StreakStyle style) : style_(std::move(style)), picture_(pictures().get(style_.picture)) {
  setUpdating(true);
}

NodePtr MotionStreak::copy() const { return std::make_shared<MotionStreak>(*this); }

void MotionStreak::update(double dt) {
  for (Mark& mark : trail_) mark.age += dt;
  while (!trail_.empty() && trail_.front().age >= style_.fade_time) trail_.pop_front();
  // Marks are added at the back and all age alike, so the oldest is in front. A resting node adds
  // no marks until its trail has run out.
  if (trail_.empty() || distance(trail_.back().position, position()) >= style_.min_segment)
    trail_.push_back({position()});
}

void MotionStreak::draw(Renderer& renderer) {
  if (trail_.empty() || style_.fade_time <= 0) return;
  std::vector<Mark> marks(trail_.begin(), trail_.end());
  // Joins the ribbon to the node, which may have moved less than min_segment since the last mark.
  if (marks.back().position != position()) marks.push_back({position()});

  // With a single mark this is 0, and the loop below does not run, so edgesAt never divides by it.
  const size_t last = marks.size() - 1;
  const Rect& texels = picture_.pixels;
  const auto edgesAt = [&](size_t index) {
    const Vec2 point = marks[index].position;
    const Vec2 along = marks[std::min(index + 1, last)].position - marks[index > 0 ? index - 1 : 0].position;
    const Vec2 side = along.normalized().perpendicular() * (style_.width / 2);
    const double v = texels.top() - texels.height * static_cast<double>(index) / static_cast<double>(last);
    const Color color = lerp(colors::WHITE, colors::WHITE.withAlpha(0), marks[index].age / style_.fade_time);
    return std::pair<Corner, Corner>{{point + side, {texels.x, v}, color}, {point - side, {texels.right(), v}, color}};
  };
  // Marks are in the parent's space, so the node's own transform has to be cancelled.
  renderer.transformed(transform().inverse(), [&] {
    for (size_t index = 0; index < last; ++index) {
      const auto [left, right] = edgesAt(index);
      const auto [next_left, next_right] = edgesAt(index + 1);
      renderer.drawQuad(picture_.texture.get(), {left, right, next_right, next_left});
    }
  });
}

}  // namespace tarvo
