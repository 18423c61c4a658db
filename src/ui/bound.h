// Members of a view that stand for nodes of its layout. A node that the layout lacks is an error when the layout loads.
#pragma once

#include <fmt/format.h>

#include <array>

#include "ui/view_base.h"

namespace tarvo {

//   Bound<Text> name_{this, "Text_name"};
template <class T = Node>
class Bound final : ViewBase::Binding {
 public:
  Bound(ViewBase* view, std::string name) : Binding(view), name_(std::move(name)) {}

  T& operator*() const { return node_ ? *node_ : view_.get<T>(name_); }
  T* operator->() const { return &**this; }

 private:
  void bind() override { node_ = &view_.get<T>(name_); }

  std::string name_;
  T* node_ = nullptr;  // the view keeps it alive
};

// Numbered nodes; the names count from `first`, the indices from 0.
//   BoundArray<Image, 3> stars_{this, "Sprite_star{}"};
template <class T, size_t COUNT>
class BoundArray final : ViewBase::Binding {
 public:
  BoundArray(ViewBase* view, std::string pattern, int first = 1)
      : Binding(view), pattern_(std::move(pattern)), first_(first) {}

  T& operator[](size_t index) const {
    return index < COUNT && nodes_[index] ? *nodes_[index] : view_.get<T>(nameOf(index));
  }
  static constexpr size_t size() { return COUNT; }
  auto begin() const { return nodes_.begin(); }
  auto end() const { return nodes_.end(); }

 private:
  std::string nameOf(size_t index) const { return fmt::format(fmt::runtime(pattern_), first_ + index); }
  void bind() override {
    for (size_t index = 0; index < COUNT; ++index) nodes_[index] = &view_.get<T>(nameOf(index));
  }

  std::string pattern_;
  int first_;
  std::array<T*, COUNT> nodes_{};
};

// A view that takes over a node of this layout, with that node's children, in place of loading its own. The node's
// parent must be named "customer...". To place a view that loads its own layout, register it as an element instead.
template <class V>
class Nested final : ViewBase::Binding {
 public:
  Nested(ViewBase* view, std::string name) : Binding(view), name_(std::move(name)) {}

  V& operator*() const { return *nested_; }
  V* operator->() const { return nested_.get(); }

 private:
  void bind() override {
    nested_ = makeView<V>({.parent_view = &view_, .layout_node = view_.get(name_).shared_from_this()});
    if constexpr (requires { typename V::Args; }) nested_->startWith({});
  }

  std::string name_;
  std::shared_ptr<V> nested_;
};

}  // namespace tarvo
