#include "engine/page_turn.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/renderer.h"

namespace tarvo {
namespace {

enum Side { FRONT, BACK };

constexpr int STRIPS = 32;
constexpr double CURL = 0.6;          // how far the outer edge runs ahead of the hinge, in half turns
constexpr double PERSPECTIVE = 0.12;  // how much taller the page looks a page's width above the book

}  // namespace

PageTurn::PageTurn(Size page, NodePtr front, NodePtr back) {
  setSize(page);
  adoptPart(std::move(front));
  adoptPart(std::move(back));
}

NodePtr PageTurn::copy() const { return std::make_shared<PageTurn>(*this); }

// The leaf is drawn as upright strips from the hinge outward, each squeezed by its slant. That is also their order
// from the book towards the eye.
void PageTurn::drawTree(Renderer& renderer) {
  const double strip = width() / STRIPS;
  double x = 0, lift = 0;
  for (int index = 0; index < STRIPS; ++index) {
    const double behind = 1 - (index + 0.5) / STRIPS;
    const double angle = std::numbers::pi * std::clamp(progress_ * (1 + CURL) - CURL * behind, 0.0, 1.0);
    const double slant = std::cos(angle);
    const double grown = 1 + PERSPECTIVE * lift;
    const Side side = slant >= 0 ? FRONT : BACK;

    const double on_page = side == FRONT ? index * strip : width() - (index + 1) * strip;
    const double left = std::min(x, x + strip * slant);
    const Affine onto_leaf{std::abs(slant), 0, 0, grown, left - on_page * std::abs(slant), height() * (1 - grown) / 2};
    renderer.transformed(onto_leaf, [&] {
      renderer.clipped({on_page, 0, strip, height()}, [&] { renderer.drawPart(part(side)); });
    });
    x += strip * slant;
    lift += std::sin(angle) / STRIPS;
  }
}

}  // namespace tarvo
