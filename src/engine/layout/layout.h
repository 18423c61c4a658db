// Builds node trees from layout files; docs/layouts.md describes the format.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/layout/timeline.h"
#include "engine/node.h"

namespace tarvo {

class Element;
class Theme;

// Paths are relative to the resource roots or to UI_csd0/, and "X.csb" names the file X.xml. Each file is read once.
class Layouts {
 public:
  // Makes the node for an element from the attributes of its kind. Name, place, looks and children are then added.
  using Factory = std::function<NodePtr(const Element&)>;

  Layouts();
  ~Layouts();

  // With a size, a <Layer> root takes that size. Never null: a missing or malformed file is logged and gives an
  // empty node.
  NodePtr load(std::string_view path, std::optional<Size> size = std::nullopt);
  // The layout's animations, to play on a node that has the nodes they name.
  Timeline& attachTimeline(Node& node, std::string_view path);

  bool exists(std::string_view path) const;
  void preload(std::string_view path) { blueprint(path); }
  // Forgets a file, to read it again when next asked for; what was made from it keeps its own.
  void release(std::string_view path);
  void clearCache();

  void registerElement(std::string kind, Factory factory);

 private:
  struct Blueprint;

  std::shared_ptr<const Blueprint> blueprint(std::string_view path);
  std::shared_ptr<const Blueprint> compile(const std::string& file);
  NodePtr build(const Element& element, Size room, bool in_flow);
  NodePtr create(const Element& element);
  void addChildren(Node& node, const Element& element);
  NodePtr include(const Element& element);

  std::unique_ptr<Theme> theme_;
  std::map<std::string, Factory, std::less<>> factories_;
  std::map<std::string, std::shared_ptr<const Blueprint>, std::less<>> cache_;
  int include_depth_ = 0;
};

Layouts& layouts();

inline NodePtr loadLayout(std::string_view path, std::optional<Size> size = std::nullopt) {
  return layouts().load(path, size);
}

// The timeline of a layout's root node, or of an <Include>. Any other node gets one without animations.
Timeline& timelineOf(Node& root);

}  // namespace tarvo
