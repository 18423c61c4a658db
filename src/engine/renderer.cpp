/*
 * Turns a tree of nodes into quads of four vertices in frame pixels, grouped into draw calls. Each
 * shape ends in drawQuad, which applies the current transform and look, drops what the scissor
 * hides and lets batch choose the call. Transform, look and draw state are members that render
 * resets, so a method that changes them for some content puts the old values back afterwards.
 * Texel rows count downward while boxes count upward, so the top of a box is paired with the
 * smallest texel row.
 */
#include "engine/renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvo {
namespace {

// A call with several textures costs more for each pixel. That is a good trade for small things, but not for those
// that cover more than this share of the frame.
constexpr double LARGE_SHARE = 0.1;
constexpr int RIPPLE_STRIPS = 24;
constexpr double MAX_REPEATS = 65536;

std::uint8_t multiply(int a, int b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

Color multiply(Color a, Color b) {
  if (b == colors::WHITE) return a;
  return {multiply(a.r, b.r), multiply(a.g, b.g), multiply(a.b, b.b), multiply(a.a, b.a)};
}

Recolor recolorOf(Shader shader) {
  // clang-format off
  switch (shader) {
    case Shader::PLAIN:  return {};
    case Shader::GRAY:   return {{255, 255, 255, 255}, 0};
    case Shader::WHITE:  return {{255, 255, 255, 165}, 255};
    case Shader::RED:    return {{255, 40, 30, 150}, 200};
    case Shader::STONE:  return {{205, 195, 180, 255}, 40};
    case Shader::ICE:    return {{140, 215, 255, 215}, 100};
    case Shader::POISON: return {{110, 255, 80, 160}, 50};
    case Shader::GOLD:   return {{255, 205, 70, 220}, 80};
    case Shader::BANISH: return {{150, 255, 215, 230}, 60, 130};
  }
  // clang-format on
  return {};
}

// Rounds the edges and not the size, so boxes that share an edge still share it: x 0.4 and width
// 1.2 end at 1.6, which gives x 0 and width 2, and a neighbour starts at 2.
Rect roundedToPixels(const Rect& box) {
  const double x = std::round(box.x), y = std::round(box.y);
  return {x, y, std::round(box.right()) - x, std::round(box.top()) - y};
}

// The four cuts along one side of a nine-slice. Borders that do not fit shrink together.
std::array<double, 4> sliceCuts(double start, double extent, double first, double last) {
  // A negative extent makes the cuts run backward: start 100, extent -100 and borders 10 and 20
  // give 100, 90, 20, 0. Borders of 20 and 20 in an extent of 30 are scaled by 0.75 and meet at
  // 15.
  const double borders = first + last;
  const double scale = std::copysign(borders > std::abs(extent) ? std::abs(extent) / borders : 1, extent);
  return {start, start + first * scale, start + extent - last * scale, start + extent};
}

}  // namespace

const DrawList& Renderer::render(Node& root, Size frame, const Rect& viewport, double pixels_per_point) {
  list_.frame = frame;
  list_.vertices.clear();
  list_.calls.clear();
  state_ = {.scissor = viewport};
  to_pixels_ = Affine::translation(viewport.origin()) * Affine::scaling(pixels_per_point, pixels_per_point);
  look_ = inherited_ = {};
  pixels_per_point_ = pixels_per_point;
  drawNode(root);
  return list_;
}

// Nodes

void Renderer::drawNode(Node& node) {
  // Zero opacity hides the whole subtree only if it cascades; otherwise the children may still
  // show and have to be walked.
  if (!node.isVisible() || (node.opacity() == 0 && node.state_.cascade_opacity)) return;
  const Affine outer_transform = to_pixels_;
  const Look outer_look = look_, outer_inherited = inherited_;
  to_pixels_ = to_pixels_ * node.transform();
  applyLookOf(node);
  if (node.clipsChildren()) {
    clipped({0, 0, node.width(), node.height()}, [&] { node.drawTree(*this); });
  } else {
    node.drawTree(*this);
  }
  to_pixels_ = outer_transform;
  look_ = outer_look;
  inherited_ = outer_inherited;
}

// Puts the current node's full look in place of what it passes down, so drawNode starts the part
// from it, then restores the old value for ordinary children.
void Renderer::drawPart(Node& part) {
  const Look for_children = std::exchange(inherited_, look_);
  drawNode(part);
  inherited_ = for_children;
}

// Derives two looks from what came down: look_ for this node, inherited_ for its children. With an
// inherited alpha of 128 and an opacity of 128 the node draws at 64, but its children start from
// 128 again unless opacity cascades. A PLAIN shader leaves a look from above in force.
void Renderer::applyLookOf(const Node& node) {
  const Node::State& state = node.state_;
  look_ = inherited_;
  look_.color = multiply(look_.color, state.color.withAlpha(static_cast<std::uint8_t>(state.opacity)));
  if (state.cascade_color) inherited_.color = look_.color.withAlpha(inherited_.color.a);
  if (state.cascade_opacity) inherited_.color.a = look_.color.a;

  if (state.shader != Shader::PLAIN) {
    look_.recolor = recolorOf(state.shader);
    look_.recolor.additive = std::max(look_.recolor.additive, inherited_.recolor.additive);
    look_.ripple = state.shader == Shader::BANISH ? state.shader_amplitude : 0;
    if (state.cascade_shader) inherited_ = {inherited_.color, look_.recolor, look_.ripple};
  }
  if (state.blend == Blend::ADDITIVE) look_.recolor.additive = inherited_.recolor.additive = 255;
}

// Pictures

void Renderer::drawPicture(const Picture& picture, const Rect& box, Color color) {
  if (!picture) return;
  if (look_.ripple != 0) return drawRippled(picture, box, color);
  drawTexels(picture.texture.get(), picture.pixels, box, color);
}

void Renderer::drawRippled(const Picture& picture, const Rect& box, Color color) {
  const Rect& texels = picture.pixels;
  const double rows = texels.height / RIPPLE_STRIPS, height = box.height / RIPPLE_STRIPS;
  for (int strip = 0; strip < RIPPLE_STRIPS; ++strip) {
    // The sine makes three full waves over the 24 strips. Strip 2 is at a peak, so a ripple of 0.1
    // on a box 200 wide moves it by 20.
    const double shift = std::sin(strip * 6 * std::numbers::pi / RIPPLE_STRIPS) * look_.ripple * box.width;
    drawTexels(picture.texture.get(), {texels.x, texels.y + strip * rows, texels.width, rows},
               {box.x + shift, box.top() - (strip + 1) * height, box.width, height}, color);
  }
}

void Renderer::drawNineSlice(const Picture& picture, const Rect& box, const Insets& insets) {
  if (!picture || picture.size.width <= 0) return;
  const Rect& texels = picture.pixels;
  // Texels per point: 100 texels for a width of 50 give 2, so an inset of 10 covers 20 texels.
  const double density = texels.width / picture.size.width;
  // Rows count from the top, like texels.
  const auto us = sliceCuts(texels.x, texels.width, insets.left * density, insets.right * density);
  const auto vs = sliceCuts(texels.y, texels.height, insets.top * density, insets.bottom * density);
  const auto xs = sliceCuts(box.x, box.width, insets.left, insets.right);
  const auto ys = sliceCuts(box.top(), -box.height, insets.top, insets.bottom);
  for (size_t row = 0; row < 3; ++row) {
    for (size_t column = 0; column < 3; ++column) {
      drawQuad(picture.texture.get(), {{{{xs[column], ys[row + 1]}, {us[column], vs[row + 1]}},
                                        {{xs[column + 1], ys[row + 1]}, {us[column + 1], vs[row + 1]}},
                                        {{xs[column + 1], ys[row]}, {us[column + 1], vs[row]}},
                                        {{xs[column], ys[row]}, {us[column], vs[row]}}}});
    }
  }
}

void Renderer::drawRepeated(const Picture& picture, const Rect& box, Vec2 offset) {
  const Size tile = picture.size;
  if (!picture || tile.width <= 0 || tile.height <= 0) return;
  if (box.width < 0 || box.height < 0) {
    const Affine mirror{std::copysign(1, box.width), 0, 0, std::copysign(1, box.height), box.x, box.y};
    return transformed(mirror, [&] {
      drawRepeated(picture, {0, 0, std::abs(box.width), std::abs(box.height)}, offset);
    });
  }

  // In the pattern's own space, whose y grows downward.
  const Rect seen = box.intersection(viewInLocalSpace());
  const Rect area{offset.x + seen.x - box.x, offset.y + box.top() - seen.top(), seen.width, seen.height};
  // An area of too many tiles draws nothing. The negated comparison also returns for NaN, which
  // fails every comparison.
  if (!(area.width / tile.width * area.height / tile.height < MAX_REPEATS)) return;
  // Starts at the tile boundary at or before the area, also for negative offsets. With tiles 10
  // wide and an area from 23, the first tile is at 20 and its piece starts 3 into the picture.
  for (double y = std::floor(area.y / tile.height) * tile.height; y < area.top(); y += tile.height) {
    for (double x = std::floor(area.x / tile.width) * tile.width; x < area.right(); x += tile.width) {
      const Rect piece = area.intersection({x, y, tile.width, tile.height});
      drawTexels(picture.texture.get(), picture.cropped({piece.x - x, piece.y - y, piece.width, piece.height}).pixels,
                 {box.x + piece.x - offset.x, box.top() - piece.top() + offset.y, piece.width, piece.height},
                 colors::WHITE);
    }
  }
}

// Shapes

void Renderer::drawTexels(const Texture* texture, const Rect& texels, const Rect& box, Color color) {
  drawQuad(texture, {{{{box.x, box.y}, {texels.x, texels.top()}, color},
                      {{box.right(), box.y}, {texels.right(), texels.top()}, color},
                      {{box.right(), box.top()}, {texels.right(), texels.y}, color},
                      {{box.x, box.top()}, {texels.x, texels.y}, color}}});
}

void Renderer::drawRect(const Rect& box, Color top, Color bottom) {
  if (top.a == 0 && bottom.a == 0) return;
  drawQuad(nullptr, {{{{box.x, box.y}, {}, bottom},
                      {{box.right(), box.y}, {}, bottom},
                      {{box.right(), box.top()}, {}, top},
                      {{box.x, box.top()}, {}, top}}});
}

void Renderer::drawTriangle(const Texture* texture, const Corner& a, const Corner& b, const Corner& c) {
  // The repeated corner leaves half of the quad without area, so triangles batch like quads.
  drawQuad(texture, {a, b, c, c});
}

void Renderer::drawQuad(const Texture* texture, const Quad& quad) {
  const Vec2 points[] = {to_pixels_.apply(quad[0].position), to_pixels_.apply(quad[1].position),
                         to_pixels_.apply(quad[2].position), to_pixels_.apply(quad[3].position)};
  Vec2 low = points[0], high = points[0];
  for (const Vec2& point : points) {
    low = {std::min(low.x, point.x), std::min(low.y, point.y)};
    high = {std::max(high.x, point.x), std::max(high.y, point.y)};
  }
  const Rect seen = state_.scissor.intersection({low.x, low.y, high.x - low.x, high.y - low.y});
  if (seen.empty() || look_.color.a == 0) return;

  // Has to come before the vertices are added, because a new call records the current vertex count
  // as its first vertex.
  const std::uint8_t slot = batch(texture, seen.width * seen.height);
  const Vec2 per_texel = texture ? Vec2{1 / texture->size().width, 1 / texture->size().height} : Vec2{};
  for (size_t index = 0; index < quad.size(); ++index) {
    const Corner& corner = quad[index];
    list_.vertices.push_back({static_cast<float>(points[index].x), static_cast<float>(points[index].y),
                              static_cast<float>(corner.texel.x * per_texel.x),
                              static_cast<float>(corner.texel.y * per_texel.y), multiply(look_.color, corner.color),
                              look_.recolor, slot});
  }
}

// Counts one more quad in the last call, or in a new one, and answers the texture's slot there.
std::uint8_t Renderer::batch(const Texture* texture, double area) {
  const auto slotIn = [texture](const DrawCall& call) {
    return static_cast<size_t>(std::ranges::find(call.textures, texture, &std::shared_ptr<const Texture>::get) -
                               call.textures.begin());
  };
  // A call takes quads only while the draw state stays the same. With at most one texture, size
  // does not matter. Beyond that, in a frame of 1000 by 500 pixels, a quad must cover less than
  // 50000, and a new texture gets in only while the call's quads add up to less than 200000.
  const auto fits = [&](const DrawCall& call) {
    if (call.quads == DrawCall::MAX_QUADS || call.state != state_) return false;
    const bool is_new = texture && slotIn(call) == call.textures.size();
    const size_t textures = call.textures.size() + is_new;
    const double large = list_.frame.width * list_.frame.height * LARGE_SHARE;
    if (textures <= 1) return true;
    return textures <= DrawCall::MAX_TEXTURES && area < large && (!is_new || call_area_ < 4 * large);
  };
  if (list_.calls.empty() || !fits(list_.calls.back())) {
    list_.calls.push_back({.state = state_, .first_vertex = list_.vertices.size()});
    call_area_ = 0;
  }

  DrawCall& call = list_.calls.back();
  ++call.quads;
  call_area_ += area;
  if (!texture) return Vertex::UNTEXTURED;
  const size_t slot = slotIn(call);
  // The call shares ownership, which keeps the texture alive for as long as the list refers to it.
  if (slot == call.textures.size()) call.textures.push_back(texture->shared_from_this());
  return static_cast<std::uint8_t>(slot);
}

// Transforms and clips

void Renderer::transformed(const Affine& transform, const Drawing& content) {
  const Affine outer = std::exchange(to_pixels_, to_pixels_ * transform);
  content();
  to_pixels_ = outer;
}

void Renderer::clipped(const Rect& box, const Drawing& content) {
  const Rect outer = state_.scissor;
  const Rect inner = outer.intersection(roundedToPixels(to_pixels_.bounds(box)));
  // With nothing left to see the content is not run at all, so it must not be needed for side
  // effects.
  if (inner.empty()) return;
  state_.scissor = inner;
  // Without rotation or skew the scissor is enough. Otherwise it only bounds the box, and a
  // stencil cuts the slanted edges.
  if (to_pixels_.b == 0 && to_pixels_.c == 0) {
    content();
  } else {
    stenciled([&] { drawRect(box, colors::WHITE, colors::WHITE); }, 0, false, content);
  }
  state_.scissor = outer;
}

void Renderer::stenciled(const Drawing& stencil, double alpha_threshold, bool inverted, const Drawing& content) {
  const DrawState outer = state_;
  if (outer.mode != DrawMode::COLOR) return content();  // a clip inside a stencil does not cut
  const int depth = outer.stencil_depth;

  // The content is drawn one level deeper than its surroundings. From depth 0, a plain stencil is
  // drawn in RAISE_STENCIL at 0; an inverted one first raises the whole view and is then drawn in
  // LOWER_STENCIL at 1. Either way the content follows at 1, and the last fill flattens the view
  // for depth 0.
  if (inverted) fillView(DrawMode::RAISE_STENCIL, depth);
  state_ = {inverted ? DrawMode::LOWER_STENCIL : DrawMode::RAISE_STENCIL, inverted ? depth + 1 : depth,
            static_cast<float>(alpha_threshold), outer.scissor};
  // The stencil starts from a default look, so the colour and opacity of the node being drawn do
  // not change its shape.
  const Look look = std::exchange(look_, {}), inherited = std::exchange(inherited_, {});
  stencil();
  look_ = look;
  inherited_ = inherited;

  state_ = {DrawMode::COLOR, depth + 1, 0, outer.scissor};
  content();
  fillView(DrawMode::FLATTEN_STENCIL, depth);
  state_ = outer;
}

// The scissor is already in frame pixels, so the current transform is set aside. This leaves
// state_ changed, and the caller has to set it again.
void Renderer::fillView(DrawMode mode, int stencil_depth) {
  state_ = {mode, stencil_depth, 0, state_.scissor};
  const Affine transform = std::exchange(to_pixels_, {});
  const Look look = std::exchange(look_, {});
  drawRect(state_.scissor, colors::WHITE, colors::WHITE);
  look_ = look;
  to_pixels_ = transform;
}

bool Renderer::isInView(const Rect& box) const { return to_pixels_.bounds(box).intersects(state_.scissor); }

Rect Renderer::viewInLocalSpace() const { return to_pixels_.inverse().bounds(state_.scissor); }

}  // namespace tarvo
