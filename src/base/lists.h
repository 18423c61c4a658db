// Operations on lists that the standard library lacks.
#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <span>
#include <vector>

namespace tarvo::utils {

// The first element of each key, in the order of the list. The key is a function or a member.
template <class T, class Key = std::identity>
std::vector<T> tableRemoveValueForRepeat(const std::vector<T>& list, Key key = {}) {
  std::set<std::remove_cvref_t<std::invoke_result_t<Key, const T&>>> seen;
  std::vector<T> firsts;
  for (const T& element : list) {
    if (seen.insert(std::invoke(key, element)).second) firsts.push_back(element);
  }
  return firsts;
}

// Where `std::ranges::lower_bound` would find the first element whose key is not below `value`, by halving steps that
// choose without a branch: for short lists searched at scattered values, where every branch of a search is a guess.
template <class T, class Value, class Key = std::identity>
std::size_t lowerBoundWithoutBranches(std::span<const T> list, const Value& value, Key key = {}) {
  if (list.empty()) return 0;
  const T* base = list.data();
  for (std::size_t length = list.size(); length > 1;) {
    const std::size_t half = length / 2;
    base = std::invoke(key, base[half]) < value ? base + half : base;
    length -= half;
  }
  return static_cast<std::size_t>(base - list.data()) + (std::invoke(key, *base) < value ? 1 : 0);
}

}  // namespace tarvo::utils
