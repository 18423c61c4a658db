/*
 * Turns XML text into a tree of elements and reads their attributes as numbers, colors, flags and
 * lists. Parsing goes from the root down and gives each element its file and line, so that a later
 * error can name the place. Attributes stay strings; a typed reader converts one on demand,
 * through a single lookup that marks it as read. The report of unread attributes therefore makes
 * sense only after the readers of an element have run.
 */
#include "engine/layout/element.h"

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>

#include "base/log.h"
#include "base/strings.h"

namespace tarvo {
namespace {

constexpr int MAX_DEPTH = 64;

// Indentation and line breaks of the file collapse to one space; the two characters \n are a line break.
std::string flowText(std::string_view raw) {
  std::string text;
  for (const char c : trim(raw)) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!text.ends_with(' ')) text += ' ';
    } else if (c == 'n' && text.ends_with('\\')) {
      // The backslash is already in the text when its n arrives, so it is overwritten: the four
      // characters a\nb end as three.
      text.back() = '\n';
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace

class XmlReader {
 public:
  XmlReader(std::string_view xml, const std::string& file) : xml_(xml), file_(std::make_shared<std::string>(file)) {}

  // Offsets must be asked for in rising order.
  int lineAt(std::ptrdiff_t offset) {
    // Counting resumes where the last call stopped, so a whole file costs one pass. An offset
    // before that point is clamped to it and gets the current line.
    const size_t end = std::clamp<std::ptrdiff_t>(offset, counted_, xml_.size());
    line_ += static_cast<int>(std::count(xml_.begin() + counted_, xml_.begin() + end, '\n'));
    counted_ = end;
    return line_;
  }

  Element read(pugi::xml_node node, int depth) {
    Element element;
    element.file_ = file_;
    element.line_ = lineAt(node.offset_debug());
    element.kind = node.name();
    element.text = flowText(node.child_value());
    // Goes through set(), so a name written twice keeps its last value.
    for (const pugi::xml_attribute attribute : node.attributes()) element.set(attribute.name(), attribute.value());
    // The root has depth 0. An element at depth 64 keeps its text and attributes but loses its
    // children, which bounds the recursion.
    if (depth == MAX_DEPTH) {
      element.reportError("is nested too deeply");
      return element;
    }
    for (const pugi::xml_node child : node.children()) {
      if (child.type() == pugi::node_element) element.children.push_back(read(child, depth + 1));
    }
    return element;
  }

 private:
  std::string_view xml_;
  std::shared_ptr<const std::string> file_;
  size_t counted_ = 0;
  int line_ = 1;
};

Result<Element> Element::parse(std::string_view xml, const std::string& file) {
  XmlReader reader(xml, file);
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
  if (!parsed) return Failure{fmt::format("{}:{}: {}", file, reader.lineAt(parsed.offset), parsed.description())};
  return reader.read(document.document_element(), 0);
}

// The mark is set on a const element as well, and has() sets it too. The pointer holds until the
// attributes are next changed.
const std::string* Element::find(std::string_view name) const {
  for (const Attribute& attribute : attributes) {
    if (attribute.name != name) continue;
    attribute.read = true;
    return &attribute.value;
  }
  return nullptr;
}

std::string Element::string(std::string_view name, std::string_view fallback) const {
  const std::string* value = find(name);
  return value ? *value : std::string(fallback);
}

std::optional<double> Element::number(std::string_view name) const {
  const std::string* value = find(name);
  if (!value) return std::nullopt;
  const std::optional<double> number = parseNumber<double>(*value);
  if (!number) reportBadValue(name);
  return number;
}

std::optional<int> Element::integer(std::string_view name) const {
  const std::optional<double> value = number(name);
  if (!value) return std::nullopt;
  // Clamped first, because converting a double outside the range of int is undefined. The fraction
  // is cut off: 2.7 gives 2 and -2.7 gives -2.
  return static_cast<int>(std::clamp(*value, -1e9, 1e9));
}

std::optional<bool> Element::flag(std::string_view name) const {
  return choice<bool>(name, {{"true", true}, {"false", false}});
}

std::optional<Color> Element::color(std::string_view name) const {
  const std::string* value = find(name);
  if (!value) return std::nullopt;
  const std::optional<Color> color = parseColor(*value);
  if (!color) reportBadValue(name);
  return color;
}

std::vector<double> Element::numbers(std::string_view name) const {
  std::vector<double> numbers;
  const std::string* value = find(name);
  if (!value) return numbers;
  for (const std::string_view word : splitWords(*value, ',')) {
    const std::optional<double> number = parseNumber<double>(word);
    if (!number) {
      reportBadValue(name);
      // One bad word discards the whole list: "4,x,6" gives nothing, not 4 and 6.
      return {};
    }
    numbers.push_back(*number);
  }
  return numbers;
}

std::optional<Vec2> Element::pair(std::string_view name) const {
  const std::vector<double> values = numbers(name);
  if (values.empty()) return std::nullopt;
  if (values.size() > 2) reportBadValue(name);
  // With a single number the front is also the back, so "5" gives {5, 5}.
  return Vec2{values.front(), values.back()};
}

void Element::set(std::string_view name, std::string value) {
  // Taking out the old value first keeps names unique. The new one starts as unread.
  take(name);
  attributes.push_back({std::string(name), std::move(value)});
}

std::optional<std::string> Element::take(std::string_view name) {
  const auto found = std::ranges::find(attributes, name, &Attribute::name);
  if (found == attributes.end()) return std::nullopt;
  std::string value = std::move(found->value);
  attributes.erase(found);
  return value;
}

// File, line and read marks go along, so errors of the copy point at the same place.
Element Element::shell() const {
  Element copy;
  copy.kind = kind;
  copy.text = text;
  copy.attributes = attributes;
  copy.file_ = file_;
  copy.line_ = line_;
  return copy;
}

void Element::reportError(std::string_view message) const {
  logError("{}:{}: <{}> {}", file_ ? *file_ : "", line_, kind, message);
}

void Element::reportBadValue(std::string_view name) const {
  reportError(fmt::format("has a bad value in {}=\"{}\"", name, string(name)));
}

void Element::reportUnreadAttributes() const {
  for (const Attribute& attribute : attributes) {
    // Marked once reported, so building from the same element again does not repeat the message.
    if (!std::exchange(attribute.read, true)) reportError(fmt::format("has no attribute \"{}\"", attribute.name));
  }
}

std::vector<std::string_view> splitWords(std::string_view text, char separator) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    // Without a further separator the piece runs to the end. The words are views into `text`,
    // which must outlive them.
    const size_t end = std::min(text.find(separator), text.size());
    if (const std::string_view word = trim(text.substr(0, end)); !word.empty()) words.push_back(word);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return words;
}

}  // namespace tarvo
