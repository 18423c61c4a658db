#include "engine/widgets/placement.h"

#include <charconv>

#include "engine/widgets/widget.h"

namespace tarvo {
namespace {

struct EdgeWord {
  std::string_view word;
  double share;
};
constexpr EdgeWord EDGE_WORDS[] = {{"left", 0}, {"bottom", 0}, {"center", 0.5}, {"right", 1}, {"top", 1}};

// Adds the term at the front of `text` to `length` and drops it; false if there is none.
bool takeTerm(std::string_view& text, Length& length) {
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || !std::isfinite(value)) return false;
  text.remove_prefix(end - text.data());
  if (text.starts_with('%')) {
    text.remove_prefix(1);
    length.share += value / 100;
  } else {
    length.offset += value;
  }
  return true;
}

std::optional<double> resolve(const std::optional<Length>& length, double extent) {
  if (!length) return std::nullopt;
  return std::max(0.0, length->of(extent));
}

bool isRelative(const std::optional<Length>& length) { return length && length->share != 0; }

void resize(Node& node, std::optional<double> width, std::optional<double> height) {
  if (!width && !height) return;
  if (auto* widget = dynamic_cast<Widget*>(&node)) {
    widget->setFixedSize(width ? width : widget->fixedWidth(), height ? height : widget->fixedHeight());
  } else {
    node.setSize({width.value_or(node.width()), height.value_or(node.height())});
  }
}

}  // namespace

std::optional<Length> Length::parse(std::string_view text) {
  if (text.empty()) return std::nullopt;
  Length length;
  for (const auto& [word, share] : EDGE_WORDS) {
    if (!text.starts_with(word)) continue;
    text.remove_prefix(word.size());
    length = {share, 0, share};
    break;
  }
  while (!text.empty()) {
    if (!takeTerm(text, length)) return std::nullopt;
  }
  return length;
}

void Placement::apply(Node& node, Size parent) const {
  resize(node, resolve(width, parent.width), resolve(height, parent.height));
  if (x && y) node.setPosition(x->of(parent.width), y->of(parent.height));
}

void Placement::follow(Node& node, Size parent) const {
  resize(node, isRelative(width) ? resolve(width, parent.width) : std::nullopt,
         isRelative(height) ? resolve(height, parent.height) : std::nullopt);
  if (isRelative(x)) node.setPositionX(x->of(parent.width));
  if (isRelative(y)) node.setPositionY(y->of(parent.height));
}

}  // namespace tarvo
