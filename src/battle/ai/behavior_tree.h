// Behaviour trees as constant values. A node is anything with `bool Proc(Unit&) const`; nodes keep no state of their
// own, so one tree serves every unit and costs no more than the calls of its leaves.
#pragma once

#include <functional>
#include <tuple>

namespace tarvo::bt {

// Runs its children in order until one fails.
template <typename... Children>
class SequenceNode {
 public:
  constexpr explicit SequenceNode(Children... children) : children_(children...) {}

  template <typename Unit>
  bool Proc(Unit& unit) const {
    return std::apply([&unit](const Children&... child) { return (child.Proc(unit) && ...); }, children_);
  }

 private:
  std::tuple<Children...> children_;
};

// Runs its children in order until one succeeds.
template <typename... Children>
class SelectorNode {
 public:
  constexpr explicit SelectorNode(Children... children) : children_(children...) {}

  template <typename Unit>
  bool Proc(Unit& unit) const {
    return std::apply([&unit](const Children&... child) { return (child.Proc(unit) || ...); }, children_);
  }

 private:
  std::tuple<Children...> children_;
};

// A leaf that answers what a function of the unit, or a member function, answers.
template <auto TEST>
struct ConditionNode {
  template <typename Unit>
  bool Proc(Unit& unit) const {
    return std::invoke(TEST, unit);
  }
};

// A leaf that calls a function of the unit, or a member function, and succeeds.
template <auto ACT>
struct ActionNode {
  template <typename Unit>
  bool Proc(Unit& unit) const {
    std::invoke(ACT, unit);
    return true;
  }
};

}  // namespace tarvo::bt
