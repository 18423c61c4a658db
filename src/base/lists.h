// Operations on lists that the standard library lacks.
#pragma once

#include <functional>
#include <set>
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

}  // namespace tarvo::utils
