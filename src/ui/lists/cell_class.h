// What typed lists need to know of a cell class: the entry that its setData takes, and how to make one.
#pragma once

#include <type_traits>

#include "ui/view_base.h"

namespace tarvo {
namespace detail {

template <class Cell, class Result, class Entry, class... Defaulted>
std::remove_cvref_t<Entry> entryOf(Result (Cell::*)(Entry, Defaulted...));

}  // namespace detail

// A class whose setData is overloaded names its entry type to the list instead.
template <class Cell>
using EntryOf = decltype(detail::entryOf(&Cell::setData));

// Keeps a widget of type T on a node of the layout; T::on(node) makes it.
template <class T>
class BoundTo final : ViewBase::Binding {
 public:
  BoundTo(ViewBase* view, std::string name) : Binding(view), name_(std::move(name)) {}

  T& operator*() const { return *widget_; }
  T* operator->() const { return widget_; }

 private:
  void bind() override { widget_ = &T::on(view_.get(name_)); }

  std::string name_;
  T* widget_ = nullptr;  // lives with its node, which the view keeps
};

}  // namespace tarvo
