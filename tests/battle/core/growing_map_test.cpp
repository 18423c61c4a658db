#include "battle/core/growing_map.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tarvo {
namespace {

// Every key on the same few places of the table: the probing alone tells keys apart.
struct Crowded {
  std::uint64_t operator()(int key) const { return static_cast<std::uint64_t>(key % 3); }
};
struct Plain {
  std::uint64_t operator()(int key) const { return static_cast<std::uint64_t>(key); }
};

template <typename Hash>
void findsWhatItHoldsAndNothingElse() {
  GrowingMap<int, std::string, Hash> map;
  EXPECT_EQ(map.find(1), nullptr);
  std::vector<std::string*> values;
  for (int key = 0; key < 500; ++key) values.push_back(&map.tryEmplace(key * 7, std::to_string(key)));
  EXPECT_EQ(map.size(), 500u);
  for (int key = 0; key < 500; ++key) {
    // Growing the table has left every value where it was made.
    ASSERT_EQ(map.find(key * 7), values[static_cast<std::size_t>(key)]);
    EXPECT_EQ(*map.find(key * 7), std::to_string(key));
    EXPECT_EQ(map.find(key * 7 + 1), nullptr);
  }
}

TEST(GrowingMap, FindsWhatItHoldsAsItGrowsHoweverTheKeysHash) {
  findsWhatItHoldsAndNothingElse<Plain>();
  findsWhatItHoldsAndNothingElse<Crowded>();
}

TEST(GrowingMap, AKnownKeyKeepsItsValueAndTheWalkGoesInOrderOfArrival) {
  GrowingMap<int, int, Plain> map;
  for (const int key : {40, 3, 17, 3, 99, 40}) ++map[key];
  EXPECT_EQ(map.tryEmplace(17, 1000), 1);
  std::vector<std::pair<int, int>> walked;
  for (const auto& [key, count] : map) walked.emplace_back(key, count);
  EXPECT_THAT(walked, testing::ElementsAre(std::pair{40, 2}, std::pair{3, 2}, std::pair{17, 1}, std::pair{99, 1}));
}

}  // namespace
}  // namespace tarvo
