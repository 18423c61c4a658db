#include "engine/widgets/rich_text.h"

#include "base/utf8.h"
#include "engine/label.h"

namespace tarvo {
namespace {

constexpr double VERTICAL_SPACE = -2;
constexpr double UNLIMITED = std::numeric_limits<double>::infinity();

double share(auto alignment) { return static_cast<int>(alignment) / 2.0; }

int lengthOf(const std::string& words) { return words.empty() ? 1 : utils::utfStrLen(words); }

}  // namespace

RichText::RichText(std::string markup, TextStyle style) : markup_(std::move(markup)), style_(std::move(style)) {
  setAnchor({0.5, 0.5});
  addPart();
  parse();
}

void RichText::onCloned(const Node& original) {
  Widget::onCloned(original);
  for (RichElement& added : added_) added.node = added.node->clone();
  parse();
}

void RichText::setText(std::string markup) {
  markup_ = std::move(markup);
  added_.clear();
  revealed_ = EVERYTHING;
  parse();
}

RichText& RichText::setMultiLineMode(bool on) {
  multi_line_ = on;
  if (!on) setFixedSize(std::nullopt, std::nullopt);
  updateSize();
  return *this;
}

Node* RichText::addCustomNode(NodePtr node, std::string link) {
  if (!node) return nullptr;
  node->removeFromParent();
  added_.push_back({.node = node, .style = style_, .link = std::move(link)});
  live_.elements.push_back(added_.back());
  live_.room.reset();
  updateSize();
  return node.get();
}

void RichText::setStyle(TextStyle style) {
  style_ = std::move(style);
  parse();
}

void RichText::setAlignment(HAlign horizontal, VAlign vertical) {
  h_align_ = horizontal;
  v_align_ = vertical;
  arrange();
}

std::string RichText::plainText() const {
  std::string words;
  for (const RichElement& element : live_.elements)
    words += element.words.empty() && !element.node ? "\n" : element.words;
  return words;
}

void RichText::parse() {
  content().removeAllChildren();
  live_.lines.clear();
  live_.room.reset();
  live_.elements = parseMarkup(markup_, style_, live_.reader_owner.alive() ? live_.reader : TagReader());
  live_.elements.insert(live_.elements.end(), added_.begin(), added_.end());
  updateSize();
}

// Layout

Size RichText::measure() {
  const double room = multi_line_ && fixedWidth().value_or(0) > 0 ? *fixedWidth() : UNLIMITED;
  if (live_.room != room) breakIntoLines(room);
  return text_size_;
}

void RichText::breakIntoLines(double room) {
  for (const Line& line : live_.lines) {
    for (const Piece& piece : line.pieces) {
      if (!piece.words.empty()) piece.node->removeFromParent();
    }
  }
  live_.room = room;
  live_.lines.assign(1, {});
  text_size_ = {};
  for (size_t index = 0; index < live_.elements.size(); ++index) {
    const RichElement& element = live_.elements[index];
    if (element.node) {
      const Size size = element.node->boundingBox().size();
      const double used = live_.lines.back().size.width;
      if (used > 0 && used + size.width > room) closeLine(element.style);
      append({index, {}, element.node, {0, 0, size.width, size.height}});
    } else if (element.words.empty()) {
      closeLine(element.style);
    } else {
      flowWords(index, room);
    }
  }
  closeLine(style_);
  live_.lines.pop_back();
  applyReveal();
}

void RichText::flowWords(size_t index, double room) {
  const TextStyle& style = live_.elements[index].style;
  const double glued = gluedWidth(index);
  for (std::string_view rest = live_.elements[index].words; !rest.empty();) {
    const double used = live_.lines.back().size.width;
    LineBreak fit = breakLine(rest, style, room - used, used == 0);
    if (fit.next == rest.size() && used + fit.width + glued > room) {
      const LineBreak earlier = breakLine(rest, style, room - used - glued, false);
      if (used > 0 || earlier.next > 0) fit = earlier;
    }
    if (fit.length > 0) {
      const std::string words(rest.substr(0, fit.length));
      append({index, words, makeNode<Label>(words, style), {0, 0, fit.width, lineHeight(style)}});
    }
    rest.remove_prefix(fit.next);
    if (!rest.empty()) closeLine(style);
  }
}

// The width of the punctuation that follows a run at once, and so has to stay on its last line.
double RichText::gluedWidth(size_t index) const {
  if (index + 1 == live_.elements.size()) return 0;
  const RichElement& next = live_.elements[index + 1];
  const std::string_view marks = std::string_view(next.words).substr(0, next.words.find_first_not_of(".,;:!?%)"));
  return marks.empty() ? 0 : measureText(marks, next.style).width;
}

void RichText::append(Piece piece) {
  Line& line = live_.lines.back();
  piece.box.x = line.size.width;
  line.size.width += piece.box.width;
  if (piece.node->parent() != &content()) content().addChild(piece.node);
  line.pieces.push_back(std::move(piece));
}

// Words share a baseline, and the nodes among them are centred on their height.
void RichText::closeLine(const TextStyle& style) {
  Line& line = live_.lines.back();
  double below = 0, above = 0;
  for (const Piece& piece : line.pieces) {
    line.size.height = std::max(line.size.height, piece.box.height);
    if (piece.words.empty()) continue;
    const double baseline = baselineHeight(live_.elements[piece.element].style);
    below = std::max(below, baseline);
    above = std::max(above, piece.box.height - baseline);
  }
  line.size.height = std::max(line.size.height, line.pieces.empty() ? lineHeight(style) : below + above);
  for (Piece& piece : line.pieces) {
    piece.box.y = piece.words.empty()
                      ? (line.size.height - piece.box.height) / 2
                      : (line.size.height - above + below) / 2 - baselineHeight(live_.elements[piece.element].style);
  }
  text_size_.width = std::max(text_size_.width, line.size.width);
  text_size_.height += line.size.height + (live_.lines.size() > 1 ? style_.line_spacing + VERTICAL_SPACE : 0);
  live_.lines.emplace_back();
}

void RichText::arrange() {
  double top = height() - (height() - text_size_.height) * share(v_align_);
  for (Line& line : live_.lines) {
    line.origin = {(width() - line.size.width) * share(h_align_), top - line.size.height};
    top = line.origin.y - style_.line_spacing - VERTICAL_SPACE;
    for (const Piece& piece : line.pieces) {
      if (!piece.words.empty()) piece.node->setAnchor({0, 0});
      const Vec2 anchor = piece.node->anchor();
      piece.node->setPosition(line.origin + piece.box.origin() +
                              Vec2{piece.box.width * anchor.x, piece.box.height * anchor.y});
    }
  }
}

// Typing

int RichText::length() const {
  int total = 0;
  for (const Line& line : live_.lines) {
    for (const Piece& piece : line.pieces) total += lengthOf(piece.words);
  }
  return total;
}

void RichText::reveal(int count) {
  revealed_ = count;
  applyReveal();
}

void RichText::applyReveal() {
  int left = revealed_;
  for (const Line& line : live_.lines) {
    for (const Piece& piece : line.pieces) {
      const int length = lengthOf(piece.words);
      piece.node->setVisible(left > 0);
      if (left > 0 && !piece.words.empty()) {
        static_cast<Label&>(*piece.node).setText(left >= length ? piece.words : utils::utf8str(piece.words, 1, left));
      }
      left -= length;
    }
  }
}

// Tags and links

RichText& RichText::onTag(const Owner& owner, TagReader reader) {
  live_.reader_owner = owner;
  live_.reader = std::move(reader);
  if (!markup_.empty()) parse();
  return *this;
}

RichText& RichText::onLinkTouch(const Owner& owner, LinkHandler handler) {
  live_.link_handler = {owner, std::move(handler)};
  if (!std::exchange(live_.listening, true)) listen();
  return *this;
}

RichText& RichText::onLink(const Owner& owner, std::function<void(const std::string&)> handler) {
  return onLinkTouch(owner, [handler = std::move(handler)](const std::string& link, const Touch&, TouchPhase phase) {
    if (phase == TouchPhase::ENDED) handler(link);
  });
}

std::string RichText::linkAt(Vec2 world) const {
  const Vec2 point = toLocal(world);
  for (const Line& line : live_.lines) {
    for (const Piece& piece : line.pieces) {
      const std::string& link = live_.elements[piece.element].link;
      if (!link.empty() && piece.node->isVisible() && piece.box.contains(point - line.origin)) return link;
    }
  }
  return {};
}

void RichText::listen() {
  const auto tell = [this](const Touch& touch, TouchPhase phase) {
    live_.link_handler(std::string(live_.touched_link), touch, phase);
  };
  const auto began = [this, tell](const Touch& touch) {
    std::string link = linkAt(touch.location);
    if (link.empty() || !live_.link_handler) return false;
    live_.touched_link = std::move(link);
    live_.is_click = true;
    tell(touch, TouchPhase::BEGAN);
    return true;
  };
  const auto moved = [this, tell](const Touch& touch) {
    if (isDrag(touch)) live_.is_click = false;
    tell(touch, TouchPhase::MOVED);
  };
  const auto ended = [this, tell](const Touch& touch) {
    tell(touch, live_.is_click ? TouchPhase::ENDED : TouchPhase::CANCELLED);
  };
  const auto cancelled = [tell](const Touch& touch) { tell(touch, TouchPhase::CANCELLED); };
  addTouchListener(*this, {.began = began, .moved = moved, .ended = ended, .cancelled = cancelled, .swallow = false});
}

}  // namespace tarvo
