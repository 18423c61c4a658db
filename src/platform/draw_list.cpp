#include "platform/draw_list.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <span>

namespace tarvo {
namespace {

// Filtering reaches a pixel beyond a quad's edge.
constexpr double BLUR_MARGIN = 2;

Rect boundsOf(std::span<const Vertex> quad) {
  const auto [left, right] = std::ranges::minmax(quad | std::views::transform(&Vertex::x));
  const auto [bottom, top] = std::ranges::minmax(quad | std::views::transform(&Vertex::y));
  return {left, bottom, right - left, top - bottom};
}

// Out to whole pixels, with the margin.
Rect widened(const Rect& area) {
  const double left = std::floor(area.x - BLUR_MARGIN);
  const double bottom = std::floor(area.y - BLUR_MARGIN);
  return {left, bottom, std::ceil(area.right() + BLUR_MARGIN) - left, std::ceil(area.top() + BLUR_MARGIN) - bottom};
}

}  // namespace

std::vector<size_t> ShownFrame::paintsOf(const DrawList& list) {
  std::vector<size_t> paints;
  for (const DrawCall& call : list.calls) {
    for (const auto& texture : call.textures) paints.push_back(texture ? texture->painted().size() : 0);
  }
  return paints;
}

std::vector<Rect> ShownFrame::changedAreas(const DrawList& list) const {
  const Rect whole{0, 0, list.frame.width, list.frame.height};
  if (!list_ || list_->frame != list.frame || list_->calls.size() != list.calls.size() || paints_ != paintsOf(list)) {
    return {whole};
  }
  std::vector<Rect> areas;
  for (size_t index = 0; index < list.calls.size(); ++index) {
    const DrawCall& before = list_->calls[index];
    const DrawCall& after = list.calls[index];
    if (before.state != after.state || !sameTextures(index, after) || before.quads != after.quads) return {whole};
    const auto old_quads = std::span(list_->vertices).subspan(before.first_vertex, before.quads * 4);
    const auto new_quads = std::span(list.vertices).subspan(after.first_vertex, after.quads * 4);
    for (size_t corner = 0; corner < new_quads.size(); corner += 4) {
      const auto was = old_quads.subspan(corner, 4);
      const auto is = new_quads.subspan(corner, 4);
      if (std::ranges::equal(was, is)) continue;
      addArea(areas, widened(boundsOf(was)).intersection(whole));
      addArea(areas, widened(boundsOf(is)).intersection(whole));
    }
  }
  std::erase_if(areas, &Rect::empty);
  return areas;
}

// A box joins one that it overlaps; beyond the most, the two whose union grows least are joined.
void ShownFrame::addArea(std::vector<Rect>& areas, const Rect& box) {
  if (box.empty()) return;
  Rect joined = box;
  for (auto overlapping = std::ranges::find_if(areas, [&](const Rect& area) { return area.intersects(joined); });
       overlapping != areas.end();
       overlapping = std::ranges::find_if(areas, [&](const Rect& area) { return area.intersects(joined); })) {
    joined = joined.united(*overlapping);
    areas.erase(overlapping);
  }
  areas.push_back(joined);
  if (areas.size() <= MOST_AREAS) return;
  const auto growth = [](const Rect& a, const Rect& b) {
    const Rect both = a.united(b);
    return both.width * both.height - a.width * a.height - b.width * b.height;
  };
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
  const auto& held = textures_[call];
  return std::ranges::equal(held, now.textures,
                            [](const std::weak_ptr<const Texture>& was, const auto& is) { return was.lock() == is; });
}

void ShownFrame::remember(const DrawList& list) {
  list_ = DrawList{.frame = list.frame, .vertices = list.vertices};
  textures_.clear();
  for (const DrawCall& call : list.calls) {
    textures_.emplace_back(call.textures.begin(), call.textures.end());
    list_->calls.push_back({.state = call.state, .first_vertex = call.first_vertex, .quads = call.quads});
  }
  paints_ = paintsOf(list);
}

}  // namespace tarvo
