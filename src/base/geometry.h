#pragma once

#include <algorithm>
#include <cmath>

// Plane geometry, y up. Only operations that give the same bits on every CPU are here, so the battle can use them all.
namespace tarvo {

struct Vec2 {
  double x = 0;
  double y = 0;

  constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
  constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(double factor) const { return {x * factor, y * factor}; }
  constexpr Vec2 operator/(double divisor) const { return {x / divisor, y / divisor}; }
  constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
  constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
  constexpr Vec2& operator*=(double factor) { return *this = *this * factor; }
  constexpr bool operator==(const Vec2&) const = default;

  constexpr double dot(Vec2 other) const { return x * other.x + y * other.y; }
  constexpr double cross(Vec2 other) const { return x * other.y - y * other.x; }
  constexpr double lengthSquared() const { return x * x + y * y; }
  double length() const { return std::sqrt(lengthSquared()); }
  // A quarter turn anticlockwise.
  constexpr Vec2 perpendicular() const { return {-y, x}; }
  // The zero vector stays zero.
  Vec2 normalized() const {
    const double size = length();
    return size > 0 ? *this / size : Vec2{};
  }
};

constexpr Vec2 operator*(double factor, Vec2 vector) { return vector * factor; }
constexpr double distanceSquared(Vec2 a, Vec2 b) { return (a - b).lengthSquared(); }
inline double distance(Vec2 a, Vec2 b) { return (a - b).length(); }
constexpr Vec2 lerp(Vec2 from, Vec2 to, double t) { return from + (to - from) * t; }

struct Size {
  double width = 0;
  double height = 0;

  constexpr Size operator*(double factor) const { return {width * factor, height * factor}; }
  constexpr bool operator==(const Size&) const = default;
  constexpr Vec2 center() const { return {width / 2, height / 2}; }
};

// (x, y) is the corner with the lowest coordinates.
struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  constexpr bool operator==(const Rect&) const = default;

  constexpr double right() const { return x + width; }
  constexpr double top() const { return y + height; }
  constexpr Vec2 origin() const { return {x, y}; }
  constexpr Size size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool empty() const { return width <= 0 || height <= 0; }

  // Edges count as inside.
  constexpr bool contains(Vec2 point) const {
    return point.x >= x && point.x <= right() && point.y >= y && point.y <= top();
  }
  constexpr bool intersects(const Rect& other) const {
    return x <= other.right() && other.x <= right() && y <= other.top() && other.y <= top();
  }
  constexpr Rect intersection(const Rect& other) const {
    const Vec2 low{std::max(x, other.x), std::max(y, other.y)};
    const Vec2 high{std::min(right(), other.right()), std::min(top(), other.top())};
    return {low.x, low.y, std::max(0.0, high.x - low.x), std::max(0.0, high.y - low.y)};
  }
  constexpr Rect united(const Rect& other) const {
    const Vec2 low{std::min(x, other.x), std::min(y, other.y)};
    return {low.x, low.y, std::max(right(), other.right()) - low.x, std::max(top(), other.top()) - low.y};
  }
};

// The shortest way between two boxes, 0 where they meet.
inline double distance(const Rect& a, const Rect& b) {
  const double across = std::max({0.0, a.x - b.right(), b.x - a.right()});
  const double up = std::max({0.0, a.y - b.top(), b.y - a.top()});
  return std::sqrt(across * across + up * up);
}

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr Affine translation(Vec2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }
  static constexpr Affine scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }

  constexpr bool operator==(const Affine&) const = default;
  constexpr Vec2 apply(Vec2 point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
  constexpr double determinant() const { return a * d - b * c; }

  // The upright rectangle round the transformed one.
  constexpr Rect bounds(const Rect& rect) const {
    const Vec2 first = apply(rect.origin());
    Rect box{first.x, first.y, 0, 0};
    for (const Vec2 corner : {Vec2{rect.right(), rect.y}, Vec2{rect.x, rect.top()}, Vec2{rect.right(), rect.top()}}) {
      const Vec2 point = apply(corner);
      box = box.united({point.x, point.y, 0, 0});
    }
    return box;
  }

  // `inner` is applied first.
  constexpr Affine operator*(const Affine& inner) const {
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }

  // A transform that flattens the plane has no inverse: this then sends every point far off, where it hits nothing.
  constexpr Affine inverse() const {
    const double det = determinant();
    if (det == 0) return {0, 0, 0, 0, 1e9, 1e9};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
  }
};

}  // namespace tarvo
