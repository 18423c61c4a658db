// One XML element of a layout, with typed access to its attributes.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"
#include "base/result.h"

namespace tarvo {

// The typed readers answer nothing for an absent attribute; a malformed one also logs an error with its file and line.
class Element {
 public:
  struct Attribute {
    std::string name;
    std::string value;
    mutable bool read = false;
  };

  // `file` only labels error messages.
  static Result<Element> parse(std::string_view xml, const std::string& file);

  std::string kind;
  std::string text;
  std::vector<Attribute> attributes;
  std::vector<Element> children;

  bool has(std::string_view name) const { return find(name) != nullptr; }
  const std::string* find(std::string_view name) const;
  std::string string(std::string_view name, std::string_view fallback = {}) const;
  std::optional<double> number(std::string_view name) const;
  std::optional<int> integer(std::string_view name) const;
  std::optional<bool> flag(std::string_view name) const;
  std::optional<Color> color(std::string_view name) const;
  // A comma-separated list; empty when absent.
  std::vector<double> numbers(std::string_view name) const;
  // "x,y", or one number for both.
  std::optional<Vec2> pair(std::string_view name) const;

  template <class T>
  std::optional<T> choice(std::string_view name, std::initializer_list<std::pair<std::string_view, T>> options) const {
    const std::string* value = find(name);
    if (!value) return std::nullopt;
    for (const auto& [word, option] : options) {
      if (word == *value) return option;
    }
    reportBadValue(name);
    return std::nullopt;
  }

  void set(std::string_view name, std::string value);
  std::optional<std::string> take(std::string_view name);
  // A copy without the children.
  Element shell() const;

  void reportError(std::string_view message) const;
  void reportBadValue(std::string_view name) const;
  // Reports the attributes that nothing has asked for: they are misspelt, or belong on another element.
  void reportUnreadAttributes() const;

 private:
  friend class XmlReader;

  std::shared_ptr<const std::string> file_;
  int line_ = 0;
};

// Splits at `separator`, trims each piece and drops the empty ones.
std::vector<std::string_view> splitWords(std::string_view text, char separator);

}  // namespace tarvo
