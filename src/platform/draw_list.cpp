#include "platform/draw_list.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <ranges>
#include <span>

namespace tarvo {
namespace {

// Filtering reaches a pixel beyond a quad's edge.
constexpr double BLUR_MARGIN = 2;
// What a pass over the calls costs, in pixels drawn.
constexpr double PASS_PIXELS = 2048;

// Out to whole pixels, with the margin.
Rect widened(const Rect& area) {
  const double left = std::floor(area.x - BLUR_MARGIN);
  const double bottom = std::floor(area.y - BLUR_MARGIN);
  return {left, bottom, std::ceil(area.right() + BLUR_MARGIN) - left, std::ceil(area.top() + BLUR_MARGIN) - bottom};
}

std::span<const Vertex> quadsOf(const DrawList& list, const DrawCall& call) {
  return std::span(list.vertices).subspan(call.first_vertex, call.quads * 4);
}

using QuadChange = std::function<void(bool was, size_t index)>;

// How many quads the walk through a call that gained or lost quads looks ahead for the one across.
constexpr size_t LOOK_AHEAD = 8;

// Walks the quads of a call that gained or lost some, from `first` on each side up to the ends, side by side: where
// two differ, a quad gone or new is found by looking a few quads ahead on either side for the one across, so that a
// quad that moves near the start and one that goes near the end change only themselves, not all those that stayed
// between them. The quads that stay keep their order, so a pixel that no changed quad reaches is drawn by the same
// quads in the same order.
void walkApart(std::span<const Vertex> was, std::span<const Vertex> is, size_t first, size_t was_end, size_t is_end,
               const QuadChange& changed) {
  const auto same = [&](size_t then, size_t now) {
    return std::ranges::equal(was.subspan(then * 4, 4), is.subspan(now * 4, 4));
  };
  const auto pass = [&](bool then, size_t& index, size_t count) {
    for (const size_t end = index + count; index < end; ++index) changed(then, index);
  };
  size_t then = first, now = first;
  while (then < was_end && now < is_end) {
    if (same(then, now)) {
      ++then, ++now;
      continue;
    }
    const auto gone = [&](size_t skip) { return then + skip < was_end && same(then + skip, now); };
    const auto added = [&](size_t skip) { return now + skip < is_end && same(then, now + skip); };
    size_t skip = 1;
    while (skip <= LOOK_AHEAD && !gone(skip) && !added(skip)) ++skip;
    if (skip > LOOK_AHEAD) {
      changed(true, then++);
      changed(false, now++);
    } else {
      gone(skip) ? pass(true, then, skip) : pass(false, now, skip);
    }
  }
  pass(true, then, was_end - then);
  pass(false, now, is_end - now);
}

// Quads that are the same at the start and at the end of a call stayed. Where the count is the same, the others are
// compared quad by quad, and otherwise walked apart. `changed` has whether the quad was, and its index.
void forEachChange(std::span<const Vertex> was, std::span<const Vertex> is, const QuadChange& changed) {
  const auto same = [&](size_t then, size_t now) {
    return std::ranges::equal(was.subspan(then * 4, 4), is.subspan(now * 4, 4));
  };
  const size_t before = was.size() / 4, after = is.size() / 4;
  if (before == after) {
    for (size_t index = 0; index < after; ++index) {
      if (same(index, index)) continue;
      changed(true, index);
      changed(false, index);
    }
    return;
  }
  size_t head = 0, tail = 0;
  while (head < std::min(before, after) && same(head, head)) ++head;
  while (head + tail < std::min(before, after) && same(before - 1 - tail, after - 1 - tail)) ++tail;
  walkApart(was, is, head, before - tail, after - tail, changed);
}

// The rows of a texture painted after its first `paints`, if any.
std::optional<Texture::Rows> paintedSince(const Texture& texture, size_t paints) {
  const auto since = std::span(texture.painted()).subspan(std::min(paints, texture.painted().size()));
  if (since.empty()) return std::nullopt;
  return Texture::Rows{std::ranges::min(since, {}, &Texture::Rows::first).first,
                       std::ranges::max(since, {}, &Texture::Rows::end).end};
}

// Whether a quad reads any of those rows, or their neighbours, which filtering blends in.
bool showsRows(std::span<const Vertex> quad, double height, Texture::Rows rows) {
  const auto [top, bottom] = std::ranges::minmax(quad | std::views::transform(&Vertex::v));
  return top * height - 1 < rows.end && bottom * height + 1 > rows.first;
}

// The texture in a slot of a call, if the call has one there: an untextured quad names none.
std::shared_ptr<const Texture> textureOf(const DrawList& list, size_t call, size_t slot) {
  const auto& textures = list.calls[call].textures;
  return slot < textures.size() ? textures[slot] : nullptr;
}

// A quad's corners where they are a parallelogram both in the frame and in its texture, whose texels it then draws by
// one affine map.
class QuadMap {
 public:
  static std::optional<QuadMap> of(std::span<const Vertex> quad, Size texture) {
    const auto place = [&](size_t corner) { return Vec2{quad[corner].x, quad[corner].y}; };
    const auto texel = [&](size_t corner) {
      return Vec2{quad[corner].u * texture.width, quad[corner].v * texture.height};
    };
    QuadMap map{place(0), place(1) - place(0), place(3) - place(0), texel(0), texel(1) - texel(0), texel(3) - texel(0)};
    const bool parallel = (place(2) - place(1) - map.up_).lengthSquared() < SLACK * SLACK &&
                          (texel(2) - texel(1) - map.texel_up_).lengthSquared() < SLACK * SLACK;
    if (!parallel || std::abs(map.across_.cross(map.up_)) < SLACK || std::abs(map.texelArea()) < SLACK) {
      return std::nullopt;
    }
    return map;
  }

  // The box round the texels it draws from.
  Rect texels() const { return boxOf(texel_origin_, texel_across_, texel_up_); }
  // The frame box round the points that draw from a box of texels.
  Rect pixelsOf(const Rect& texels) const {
    const Vec2 corner = pixelAt({texels.x, texels.y});
    return boxOf(corner, pixelAt({texels.right(), texels.y}) - corner, pixelAt({texels.x, texels.top()}) - corner);
  }
  // The most texels that a step of one pixel along a row or a column crosses, by which a sampler picks a mipmap.
  double texelsPerPixel() const {
    const double pixels = across_.cross(up_);
    const Vec2 along_row = (texel_across_ * up_.y - texel_up_ * across_.y) / pixels;
    const Vec2 along_column = (texel_up_ * across_.x - texel_across_ * up_.x) / pixels;
    return std::max(along_row.length(), along_column.length());
  }
  // Whether its edges, in the frame and in the texture, run along the axes, so that a box of texels is drawn as a box.
  bool isUpright() const {
    const auto upright = [](Vec2 across, Vec2 up) {
      return (std::abs(across.y) < SLACK && std::abs(up.x) < SLACK) ||
             (std::abs(across.x) < SLACK && std::abs(up.y) < SLACK);
    };
    return upright(across_, up_) && upright(texel_across_, texel_up_);
  }

 private:
  static constexpr double SLACK = 1e-3;

  QuadMap(Vec2 origin, Vec2 across, Vec2 up, Vec2 texel_origin, Vec2 texel_across, Vec2 texel_up)
      : origin_(origin),
        across_(across),
        up_(up),
        texel_origin_(texel_origin),
        texel_across_(texel_across),
        texel_up_(texel_up) {}

  // The box round a parallelogram.
  static Rect boxOf(Vec2 corner, Vec2 across, Vec2 up) {
    const Vec2 far = corner + across + up;
    const auto [left, right] = std::minmax({corner.x, corner.x + across.x, corner.x + up.x, far.x});
    const auto [bottom, top] = std::minmax({corner.y, corner.y + across.y, corner.y + up.y, far.y});
    return {left, bottom, right - left, top - bottom};
  }
  double texelArea() const { return texel_across_.cross(texel_up_); }
  Vec2 pixelAt(Vec2 texel) const {
    const Vec2 from = texel - texel_origin_;
    return origin_ + across_ * (from.cross(texel_up_) / texelArea()) + up_ * (texel_across_.cross(from) / texelArea());
  }

  Vec2 origin_, across_, up_;
  Vec2 texel_origin_, texel_across_, texel_up_;
};

// How far from its texels a sampler reads, in texels of the full picture: about a texel of the mipmap that it reads,
// one of 2^level texels a side.
double samplerReach(const QuadMap& map) {
  const double texels = map.texelsPerPixel();
  return texels <= 1.01 ? 1 : std::exp2(std::ceil(std::log2(texels * 1.05)));
}

Rect toRect(const TexelBox& box) {
  return {double(box.left), double(box.top), double(box.right - box.left), double(box.bottom - box.top)};
}
Rect grown(const Rect& box, double by) { return {box.x - by, box.y - by, box.width + 2 * by, box.height + 2 * by}; }

// What a quad may draw: the box round it, or, where what its picture holds is known, round the texels it reaches that
// are not clear: a clear texel draws nothing, whatever the quad's colour and program.
Rect shownBounds(std::span<const Vertex> quad, const Texture* texture) {
  const Rect bounds = boundsOf(quad);
  if (!texture || !texture->alpha()) return bounds;
  const std::optional<QuadMap> map = QuadMap::of(quad, texture->size());
  if (!map) return bounds;
  const double reach = samplerReach(*map) * 2;
  const Rect read = grown(map->texels(), reach);
  const TexelBox inked = texture->alpha()->inked(
      {int(std::floor(read.x)), int(std::floor(read.y)), int(std::ceil(read.right())), int(std::ceil(read.top()))});
  if (inked.empty()) return {};
  return map->pixelsOf(grown(toRect(inked), reach)).intersection(bounds);
}

// Opaque quads smaller than this cover too little to pay for the cuts.
constexpr double LEAST_COVER = 32;
// Up to so many texels a pixel, a sampler reads the full picture, whose opaque texels draw at full alpha; a mipmap of a
// picture whose size is not a power of two does not keep to its blocks.
constexpr double FULL_PICTURE_UP_TO = 1.4;

// The pixels whose centres lie within a box, taken a little inside it, so that a quad whose edges run along it is
// sure to draw them.
Rect pixelsWithin(const Rect& box) {
  constexpr double INSIDE = 1e-2;
  const double left = std::ceil(box.x + INSIDE - 0.5), bottom = std::ceil(box.y + INSIDE - 0.5);
  const double right = std::floor(box.right() - INSIDE - 0.5) + 1, top = std::floor(box.top() - INSIDE - 0.5) + 1;
  return {left, bottom, std::max(0.0, right - left), std::max(0.0, top - bottom)};
}

// The pixels of which a quad leaves only its own colour, whatever lay there, where they are many: it draws its colour
// at full alpha, with no stencil to hold it back, and reads there only opaque texels, or none.
std::optional<Rect> coverOf(std::span<const Vertex> quad, const DrawCall& call, const Texture* texture,
                            const Rect& whole) {
  if (call.state.mode != DrawMode::COLOR || call.state.stencil_depth != 0) return std::nullopt;
  if (!std::ranges::all_of(
          quad, [](const Vertex& corner) { return corner.color.a == 255 && corner.recolor.additive == 0; })) {
    return std::nullopt;
  }
  Rect box;
  if (quad[0].texture == Vertex::UNTEXTURED) {
    const Rect bounds = boundsOf(quad);
    const auto onEdge = [&](const Vertex& corner) {
      return (corner.x == bounds.x || corner.x == bounds.right()) && (corner.y == bounds.y || corner.y == bounds.top());
    };
    if (!std::ranges::all_of(quad, onEdge)) return std::nullopt;
    box = bounds;
  } else {
    if (!texture || !texture->alpha()) return std::nullopt;
    const std::optional<QuadMap> map = QuadMap::of(quad, texture->size());
    if (!map || !map->isUpright() || map->texelsPerPixel() > FULL_PICTURE_UP_TO) return std::nullopt;
    const Rect read = map->texels();
    const TexelBox opaque = texture->alpha()->opaque(
        {int(std::ceil(read.x)), int(std::ceil(read.y)), int(std::floor(read.right())), int(std::floor(read.top()))});
    const Rect inside = grown(toRect(opaque), -1);  // where filtering reads none of the texels round them
    if (opaque.empty() || inside.empty()) return std::nullopt;
    box = map->pixelsOf(inside).intersection(boundsOf(quad));
  }
  const Rect pixels = pixelsWithin(box).intersection(call.state.scissor).intersection(whole);
  if (pixels.width < LEAST_COVER || pixels.height < LEAST_COVER) return std::nullopt;
  return pixels;
}

// A box less another that it overlaps: up to four boxes round it.
void cutAround(const Rect& box, const Rect& hole, std::vector<Rect>& pieces) {
  const Rect common = box.intersection(hole);
  const auto add = [&](const Rect& piece) {
    if (!piece.empty()) pieces.push_back(piece);
  };
  add({box.x, box.y, box.width, common.y - box.y});
  add({box.x, common.top(), box.width, box.top() - common.top()});
  add({box.x, common.y, common.x - box.x, common.height});
  add({common.right(), common.y, box.right() - common.right(), common.height});
}

}  // namespace

Rect boundsOf(std::span<const Vertex> quad) {
  const auto [left, right] = std::ranges::minmax(quad | std::views::transform(&Vertex::x));
  const auto [bottom, top] = std::ranges::minmax(quad | std::views::transform(&Vertex::y));
  return {left, bottom, right - left, top - bottom};
}

std::vector<Rect> ShownFrame::changedAreas(const DrawList& list,
                                           std::span<const std::shared_ptr<const Texture>> restyled) const {
  const Rect whole{0, 0, list.frame.width, list.frame.height};
  if (!list_ || list_->frame != list.frame) return {whole};
  const auto now = [&list](size_t call, size_t slot) { return textureOf(list, call, slot); };
  const auto then = [this](size_t call, size_t slot) {
    const auto& held = calls_[call].textures;
    return slot < held.size() ? held[slot].lock() : nullptr;
  };
  std::optional<std::vector<Cover>> covers;  // found only once something changed
  const auto now_covers = [&]() -> std::span<const Cover> {
    if (!covers) covers = coversOf(list, now);
    return *covers;
  };
  const Side was{*list_, then, [this] { return std::span<const Cover>(covers_); }}, is{list, now, now_covers};
  std::vector<Rect> areas;
  const auto everyQuad = [&](const Side& side, size_t call) {
    for (size_t quad = 0; quad < side.list.calls[call].quads; ++quad) addQuad(areas, side, call, quad);
  };

  const size_t before = list_->calls.size(), after = list.calls.size(), fewer = std::min(before, after);
  const auto same = [&](size_t was, size_t is) {
    return list_->calls[was].state == list.calls[is].state && sameTextures(was, list.calls[is]);
  };
  size_t head = 0, tail = 0;
  while (head < fewer && same(head, head)) ++head;
  while (head + tail < fewer && same(before - 1 - tail, after - 1 - tail)) ++tail;
  for (size_t index = 0; index < head; ++index) compareCall(was, is, index, index, areas);
  for (size_t index = 0; index < tail; ++index) compareCall(was, is, before - 1 - index, after - 1 - index, areas);
  for (size_t index = head; index < before - tail; ++index) everyQuad(was, index);
  for (size_t index = head; index < after - tail; ++index) everyQuad(is, index);
  if (!restyled.empty()) addRestyled(areas, is, restyled);
  return areas;
}

void ShownFrame::addRestyled(std::vector<Rect>& areas, const Side& side,
                             std::span<const std::shared_ptr<const Texture>> restyled) {
  for (size_t index = 0; index < side.list.calls.size(); ++index) {
    const DrawCall& call = side.list.calls[index];
    const auto quads = quadsOf(side.list, call);
    for (size_t quad = 0; quad < call.quads; ++quad) {
      const size_t slot = quads[quad * 4].texture;
      if (slot < call.textures.size() && std::ranges::find(restyled, call.textures[slot]) != restyled.end())
        addQuad(areas, side, index, quad);
    }
  }
}

// Two calls of the same state and textures: the quads that differ, and those that show rows painted since.
void ShownFrame::compareCall(const Side& was, const Side& is, size_t was_index, size_t is_index,
                             std::vector<Rect>& areas) const {
  const DrawCall& call = is.list.calls[is_index];
  const auto add = [&](bool then, size_t quad) { addQuad(areas, then ? was : is, then ? was_index : is_index, quad); };
  const auto was_quads = quadsOf(was.list, was.list.calls[was_index]);
  const auto is_quads = quadsOf(is.list, call);
  forEachChange(was_quads, is_quads, add);
  for (size_t slot = 0; slot < call.textures.size(); ++slot) {
    const std::optional<Texture::Rows> rows = paintedSince(*call.textures[slot], calls_[was_index].paints[slot]);
    if (!rows) continue;
    const double height = call.textures[slot]->size().height;
    for (const bool then : {true, false}) {
      const auto quads = then ? was_quads : is_quads;
      for (size_t quad = 0; quad < quads.size() / 4; ++quad) {
        const auto corners = quads.subspan(quad * 4, 4);
        if (corners[0].texture == slot && showsRows(corners, height, *rows)) add(then, quad);
      }
    }
  }
}

// What a call draws lies within its scissor, and within what its pictures show; where an opaque quad is drawn after it,
// that quad's pixels stay as it leaves them, whatever happened below.
void ShownFrame::addQuad(std::vector<Rect>& areas, const Side& side, size_t call_index, size_t quad_index) {
  const DrawCall& call = side.list.calls[call_index];
  const auto quad = quadsOf(side.list, call).subspan(quad_index * 4, 4);
  const Rect whole{0, 0, side.list.frame.width, side.list.frame.height};
  const Rect shown = shownBounds(quad, side.texture(call_index, quad[0].texture).get());
  if (shown.empty()) return;
  const Rect box = widened(shown).intersection(call.state.scissor).intersection(whole);
  if (box.empty()) return;

  // A quad that writes the stencil changes what is drawn after any cover.
  if (call.state.mode != DrawMode::COLOR) return addArea(areas, box);
  constexpr size_t MOST_PIECES = 16;
  const size_t order = call.first_vertex / 4 + quad_index;
  std::vector<Rect> pieces{box}, cut;
  const std::span<const Cover> covers = side.covers();
  const auto later = std::ranges::upper_bound(covers, order, {}, &Cover::quad);
  for (auto cover = later; cover != covers.end() && pieces.size() <= MOST_PIECES; ++cover) {
    cut.clear();
    for (const Rect& piece : pieces) {
      piece.intersection(cover->pixels).empty() ? cut.push_back(piece) : cutAround(piece, cover->pixels, cut);
    }
    pieces.swap(cut);
  }
  for (const Rect& piece : pieces) addArea(areas, piece);
}

std::vector<ShownFrame::Cover> ShownFrame::coversOf(
    const DrawList& list, const std::function<std::shared_ptr<const Texture>(size_t, size_t)>& texture) {
  const Rect whole{0, 0, list.frame.width, list.frame.height};
  std::vector<Cover> covers;
  for (size_t index = 0; index < list.calls.size(); ++index) {
    const DrawCall& call = list.calls[index];
    if (call.state.mode != DrawMode::COLOR || call.state.stencil_depth != 0) continue;
    const auto quads = quadsOf(list, call);
    for (size_t quad = 0; quad < call.quads; ++quad) {
      const auto corners = quads.subspan(quad * 4, 4);
      if (const auto pixels = coverOf(corners, call, texture(index, corners[0].texture).get(), whole))
        covers.push_back({call.first_vertex / 4 + quad, *pixels});
    }
  }
  return covers;
}

// A box joins an area where their union costs less to draw than the two apart: where it covers fewer pixels beyond
// theirs than a pass over the calls costs. Two areas that overlap draw their common part twice, so a box inside an area
// joins it, while two strips that cross, whose union would draw much that neither holds, stay apart. Beyond the most,
// the two whose union grows least are joined.
void ShownFrame::addArea(std::vector<Rect>& areas, const Rect& box) {
  if (box.empty()) return;
  const auto size = [](const Rect& area) { return area.width * area.height; };
  const auto growth = [&](const Rect& a, const Rect& b) { return size(a.united(b)) - size(a) - size(b); };
  Rect joined = box;
  const auto joins = [&](const Rect& area) { return growth(area, joined) < PASS_PIXELS; };
  for (auto near = std::ranges::find_if(areas, joins); near != areas.end(); near = std::ranges::find_if(areas, joins)) {
    joined = joined.united(*near);
    areas.erase(near);
  }
  areas.push_back(joined);
  if (areas.size() <= MOST_AREAS) return;
  size_t best_a = 0, best_b = 1;
  for (size_t a = 0; a < areas.size(); ++a) {
    for (size_t b = a + 1; b < areas.size(); ++b) {
      if (growth(areas[a], areas[b]) < growth(areas[best_a], areas[best_b])) best_a = a, best_b = b;
    }
  }
  const Rect merged = areas[best_a].united(areas[best_b]);
  areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(best_b));
  areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(best_a));
  addArea(areas, merged);
}

bool ShownFrame::sameTextures(size_t call, const DrawCall& now) const {
  const auto& held = calls_[call].textures;
  return std::ranges::equal(held, now.textures,
                            [](const std::weak_ptr<const Texture>& was, const auto& is) { return was.lock() == is; });
}

void ShownFrame::remember(const DrawList& list) {
  covers_ = coversOf(list, [&list](size_t call, size_t slot) { return textureOf(list, call, slot); });
  list_ = DrawList{.frame = list.frame, .vertices = list.vertices};
  calls_.clear();
  for (const DrawCall& call : list.calls) {
    ShownCall& shown = calls_.emplace_back();
    for (const auto& texture : call.textures) {
      shown.textures.push_back(texture);
      shown.paints.push_back(texture->painted().size());
    }
    list_->calls.push_back({.state = call.state, .first_vertex = call.first_vertex, .quads = call.quads});
  }
}

}  // namespace tarvo
