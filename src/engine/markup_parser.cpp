/*
 * Turns markup text into a flat list of rich elements in a single pass from left to right.
 * parseMarkup decodes the text and hands it to a Parser, which cuts it at tags, newlines and tabs.
 * Style tags only change the running style, and a touch tag the running link; both are stamped on
 * the words that follow until a later tag changes them. A tag that is neither style, picture nor
 * link goes to the caller's reader or, without one, to the animated words.
 */
#include "engine/markup_parser.h"

#include "base/markup.h"
#include "base/resources.h"
#include "base/strings.h"
#include "engine/label.h"
#include "engine/sprite.h"

namespace tarvo {
namespace {

// Markup may come from anywhere, so its numbers are held to what can be drawn.
constexpr double MAX_FONT_SIZE = 200;
constexpr double MAX_OUTLINE = 16;
constexpr double MAX_PICTURE_SIDE = 2048;

// What follows a keyword and its separator. An underscore, unlike a blank, stays part of it.
std::optional<std::string_view> valueOf(std::string_view tag, std::string_view keyword) {
  if (!tag.starts_with(keyword)) return std::nullopt;
  const std::string_view rest = tag.substr(keyword.size());
  // The separator check keeps a keyword from matching a longer one: "outLineColor" is not taken as
  // "outLine" with the value "Color".
  if (!rest.starts_with(' ') && !rest.starts_with('_')) return std::nullopt;
  return trim(rest);
}

// Three or six hexadecimal digits.
std::optional<Color> hexColor(std::string_view digits) {
  if (digits.starts_with('#')) return std::nullopt;
  if (digits.size() == 6) return parseColor(digits);
  if (digits.size() != 3) return std::nullopt;
  // Each digit is doubled, so "f80" is read as "ff8800".
  return parseColor(std::string{digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]});
}

// At size 20, "+4" gives 24, "*1.5" gives 30 and "/0" leaves 20. A bare number such as "30" is an
// absolute size, while "-5" subtracts. Null means the tag is no size at all. The tag must not be
// empty.
std::optional<double> resized(double size, std::string_view tag) {
  const std::optional<double> operand = parseNumber<double>(tag.substr(1));
  switch (operand ? tag.front() : '\0') {
    case '+':
      return size + *operand;
    case '-':
      return size - *operand;
    case '*':
      return size * *operand;
    case '/':
      return *operand == 0 ? size : size / *operand;
    default:
      return parseNumber<double>(tag);
  }
}

std::optional<std::string_view> fontNamed(std::string_view name) {
  if (name == "characters/main.TTF") return FONT_BOLD;
  if (name == "characters/main_bold.TTF") return FONT_BLACK;
  if (name.starts_with("fonts/") && name.ends_with(".ttf") && resources().exists(name)) return name;
  return std::nullopt;
}

// "name", or "_width*height name".
NodePtr makePicture(std::string_view description) {
  std::string_view name = description;
  Size size;
  // "_40*30 icon.png" gives the name "icon.png" and the sides 40 and 30. Without a blank, a
  // leading underscore belongs to the file name.
  if (const size_t blank = description.find(' '); description.starts_with('_') && blank != description.npos) {
    name = trim(description.substr(blank));
    const std::vector<std::string> sides = split(description.substr(1, blank - 1), '*');
    if (sides.size() == 2)
      size = {parseNumber<double>(sides[0]).value_or(0), parseNumber<double>(sides[1]).value_or(0)};
  }
  if (!(name.ends_with(".png") || name.ends_with(".jpg")) || !pictures().has(name)) return nullptr;
  const auto sprite = makeNode<Sprite>(name);
  // One missing, unreadable or zero side voids both, and the sprite keeps the size it was made
  // with.
  if (size.width > 0 && size.height > 0) {
    sprite->setSize({std::min(size.width, MAX_PICTURE_SIDE), std::min(size.height, MAX_PICTURE_SIDE)});
  }
  return sprite;
}

// In the default face at the size and colour of its place, whatever else the markup set.
NodePtr makeAnimatedWord(std::string_view tag, const TextStyle& style) {
  using namespace action;
  const auto animated = [&](std::string_view keyword, const Action& cycle) -> NodePtr {
    if (!tag.starts_with(keyword)) return nullptr;
    const TextStyle plain{.size = style.size, .color = style.color.withAlpha(Node::OPAQUE)};
    const auto word = makeNode<Label>(literalText(htmlDecode(tag.substr(keyword.size()))), plain);
    word->runAction(repeatForever(cycle));
    return word;
  };
  if (NodePtr word = animated("blink ", blink(10, 10))) return word;
  if (NodePtr word = animated("rotate ", rotateBy(0.1, 5))) return word;
  return animated("scale ", sequence({scaleTo(1, 0.1), scaleTo(1, 1)}));
}

class Parser {
 public:
  // Both arguments are kept by reference, so they must outlive the parser.
  Parser(const TextStyle& defaults, const TagReader& reader) : defaults_(defaults), reader_(reader) {}

  std::vector<RichElement> parse(std::string_view text) {
    while (!text.empty()) {
      const size_t special = text.find_first_of("<\n\t");
      if (special > 0) elements_.push_back({literalText(text.substr(0, special)), nullptr, style_, link_});
      if (special == text.npos) break;
      const size_t end = text[special] == '<' ? text.find('>', special) : special;
      // An unclosed tag ends the parse: "a<b" yields "a" and drops the rest.
      if (end == text.npos) break;
      if (text[special] == '<') readTag(trim(text.substr(special + 1, end - special - 1)));
      if (text[special] == '\n') elements_.push_back({.style = style_});
      if (text[special] == '\t') addTab();
      text.remove_prefix(end + 1);
    }
    // The list is moved out, so a parser serves for one parse.
    return std::move(elements_);
  }

 private:
  void addNode(NodePtr node, std::string link = {}) {
    if (node) elements_.push_back({{}, std::move(node), style_, std::move(link)});
  }

  void addTab() {
    const NodePtr gap = makeNode();
    gap->setSize({2 * style_.size, 1});
    addNode(gap);
  }

  void readTag(std::string_view tag) {
    if (tag.empty() || readStyle(tag)) return;
    // Pictures get no link, even inside a touch tag's range; a null node from an unknown picture
    // is dropped in addNode.
    if (const auto picture = valueOf(tag, "img")) return addNode(makePicture(*picture));
    if (const auto link = valueOf(tag, "touch")) {
      link_ = *link;
      return;
    }
    addNode(reader_ ? reader_(tag, style_) : makeAnimatedWord(tag, style_), link_);
  }

  // False for a tag that is about something else.
  bool readStyle(std::string_view tag) {
    // A malformed colour is not consumed here; it falls through the other tests and may reach the
    // reader.
    if (const auto color = tag.front() == '#' ? hexColor(tag.substr(1)) : std::nullopt) {
      style_.color = *color;
      style_.bottom_color.reset();
    } else if (tag == "!") {
      style_ = defaults_;
      link_.clear();
    } else if (const auto size = resized(style_.size, tag)) {
      style_.size = std::clamp(*size, 1.0, MAX_FONT_SIZE);
    } else if (const auto font = valueOf(tag, "font")) {
      // An unknown font keeps the current one.
      style_.font = std::string(fontNamed(*font).value_or(style_.font));
    } else if (const auto width = valueOf(tag, "outLine")) {
      style_.outline = std::clamp(parseNumber<double>(*width).value_or(style_.outline), 0.0, MAX_OUTLINE);
    } else if (const auto ink = valueOf(tag, "outLineColor")) {
      // Drops the character before the digits, a '#' or the underscore that valueOf leaves: both
      // "outLineColor #f00" and "outLineColor_f00" give "f00".
      style_.outline_color = hexColor(ink->substr(1)).value_or(style_.outline_color);
    } else if (const auto underline = valueOf(tag, "underLine")) {
      style_.underline = *underline == "true";
    } else {
      return false;
    }
    return true;
  }

  const TextStyle& defaults_;
  const TagReader& reader_;
  // Copied from defaults_, which must therefore stay declared before it.
  TextStyle style_ = defaults_;
  std::string link_;
  std::vector<RichElement> elements_;
};

}  // namespace

std::vector<RichElement> parseMarkup(std::string_view markup, const TextStyle& defaults, const TagReader& reader) {
  // Decoding comes first, so a '<' written as an entity also opens a tag.
  return Parser(defaults, reader).parse(htmlDecode(markup));
}

}  // namespace tarvo
