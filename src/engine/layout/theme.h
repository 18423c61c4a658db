// Named colours, styles and templates, and the expansion of a written layout into plain elements.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/layout/element.h"

namespace tarvo {

class Resources;

class Theme {
 public:
  // A layout's own theme lies over `parent`, the shared one, which must outlive it.
  explicit Theme(const Resources& resources, const Theme* parent = nullptr) : resources_(resources), parent_(parent) {}

  // Takes in the definitions of a theme file.
  void import(const std::string& path);

  // Takes in the definitions among the root's children, then answers the layout with its templates and repeats
  // unrolled, its styles merged into attributes and its colour names replaced.
  Element expand(Element root);

 private:
  using Definitions = std::map<std::string, Element, std::less<>>;
  struct Scope;

  bool define(const Element& element);
  const Element* lookUp(Definitions Theme::*table, std::string_view name) const;

  void unroll(const Element& source, const Scope& scope, std::vector<Element>& out) const;
  std::vector<Element> unrollChildren(const Element& source, const Scope& scope) const;
  void unrollRepeat(const Element& repeat, const Element& source, const Scope& scope, std::vector<Element>& out) const;
  void unrollTemplate(const Element& definition, Element use, const Scope& scope, std::vector<Element>& out) const;

  void dress(Element& element, std::string text_style) const;
  void mergeStyles(Element& element, std::string_view names, int depth) const;

  const Resources& resources_;
  const Theme* parent_;
  Definitions colors_;
  Definitions styles_;
  Definitions templates_;
  std::set<std::string> imported_;
};

// Reads and parses an XML resource.
Result<Element> readElement(const Resources& resources, const std::string& path);

// `path` below the layout folder, unless it names a file that exists as it stands.
std::string resolveLayoutPath(const Resources& resources, std::string_view path);

}  // namespace tarvo
