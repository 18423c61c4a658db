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

// Quads that are the same at the start and at the end of a call stayed; those between them, as they were and as
// they are, changed. Where the count is the same, quad by quad.
void forEachChange(std::span<const Vertex> was, std::span<const Vertex> is,
                   const std::function<void(std::span<const Vertex>)>& changed) {
  const auto quad = [](std::span<const Vertex> quads, size_t index) { return quads.subspan(index * 4, 4); };
  const size_t before = was.size() / 4, after = is.size() / 4;
  if (before == after) {
    for (size_t index = 0; index < after; ++index) {
      if (std::ranges::equal(quad(was, index), quad(is, index))) continue;
      changed(quad(was, index));
      changed(quad(is, index));
    }
    return;
  }
  size_t head = 0, tail = 0;
  while (head < std::min(before, after) && std::ranges::equal(quad(was, head), quad(is, head))) ++head;
  while (head + tail < std::min(before, after) &&
         std::ranges::equal(quad(was, before - 1 - tail), quad(is, after - 1 - tail))) {
    ++tail;
  }
  for (size_t index = head; index < before - tail; ++index) changed(quad(was, index));
  for (size_t index = head; index < after - tail; ++index) changed(quad(is, index));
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

}  // namespace

Rect boundsOf(std::span<const Vertex> quad) {
  const auto [left, right] = std::ranges::minmax(quad | std::views::transform(&Vertex::x));
  const auto [bottom, top] = std::ranges::minmax(quad | std::views::transform(&Vertex::y));
  return {left, bottom, right - left, top - bottom};
}

std::vector<Rect> ShownFrame::changedAreas(const DrawList& list) const {
  const Rect whole{0, 0, list.frame.width, list.frame.height};
  if (!list_ || list_->frame != list.frame) return {whole};
  std::vector<Rect> areas;
  const auto everyQuad = [&](const DrawList& drawn, const DrawCall& call) {
    const auto quads = quadsOf(drawn, call);
    for (size_t corner = 0; corner < quads.size(); corner += 4) addQuad(areas, quads.subspan(corner, 4), call, whole);
  };

  const size_t before = list_->calls.size(), after = list.calls.size(), fewer = std::min(before, after);
  const auto same = [&](size_t was, size_t is) {
    return list_->calls[was].state == list.calls[is].state && sameTextures(was, list.calls[is]);
  };
  size_t head = 0, tail = 0;
  while (head < fewer && same(head, head)) ++head;
  while (head + tail < fewer && same(before - 1 - tail, after - 1 - tail)) ++tail;
  for (size_t index = 0; index < head; ++index) compareCall(list, index, index, areas);
  for (size_t index = 0; index < tail; ++index) compareCall(list, before - 1 - index, after - 1 - index, areas);
  for (size_t index = head; index < before - tail; ++index) everyQuad(*list_, list_->calls[index]);
  for (size_t index = head; index < after - tail; ++index) everyQuad(list, list.calls[index]);
  return areas;
}

// Two calls of the same state and textures: the quads that differ, and those that show rows painted since.
void ShownFrame::compareCall(const DrawList& list, size_t was_index, size_t is_index, std::vector<Rect>& areas) const {
  const DrawCall& call = list.calls[is_index];
  const Rect whole{0, 0, list.frame.width, list.frame.height};
  const auto add = [&](std::span<const Vertex> quad) { addQuad(areas, quad, call, whole); };
  const auto was = quadsOf(*list_, list_->calls[was_index]);
  const auto is = quadsOf(list, call);
  forEachChange(was, is, add);
  for (size_t slot = 0; slot < call.textures.size(); ++slot) {
    const std::optional<Texture::Rows> rows = paintedSince(*call.textures[slot], calls_[was_index].paints[slot]);
    if (!rows) continue;
    const double height = call.textures[slot]->size().height;
    for (const auto quads : {was, is}) {
      for (size_t corner = 0; corner < quads.size(); corner += 4) {
        const auto quad = quads.subspan(corner, 4);
        if (quad[0].texture == slot && showsRows(quad, height, *rows)) add(quad);
      }
    }
  }
}

// What a call draws lies within its scissor.
void ShownFrame::addQuad(std::vector<Rect>& areas, std::span<const Vertex> quad, const DrawCall& call,
                         const Rect& whole) {
  addArea(areas, widened(boundsOf(quad)).intersection(call.state.scissor).intersection(whole));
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
