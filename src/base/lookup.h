// Reading a map without adding to it.
#pragma once

namespace tarvo {

// Null when the key is absent.
template <typename Map>
auto* lookup(Map& map, const typename Map::key_type& key) {
  const auto entry = map.find(key);
  return entry == map.end() ? nullptr : &entry->second;
}

template <typename Map>
typename Map::mapped_type lookupOr(const Map& map, const typename Map::key_type& key,
                                   typename Map::mapped_type fallback) {
  const auto* value = lookup(map, key);
  return value ? *value : fallback;
}

}  // namespace tarvo
