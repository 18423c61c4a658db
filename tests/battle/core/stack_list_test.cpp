#include "battle/core/stack_list.h"

#include <gmock/gmock.h>

#include <numeric>
#include <span>
#include <vector>

namespace tarvo {
namespace {

// A list copied onto the stack keeps every value in order, whether it fits the room there, outgrows it while it is
// filled, or is copied from a list too long for it; a copy made after a long one has let its room go gets it again.
TEST(StackList, KeepsItsValuesOnTheStackAndBeyond) {
  for (const int count : {0, 1, 128, 129, 300}) {
    std::vector<int> values(static_cast<std::size_t>(count));
    std::iota(values.begin(), values.end(), 1);

    const StackList<int> copied{std::span<const int>(values)};
    EXPECT_EQ(std::vector<int>(copied.begin(), copied.end()), values) << count;

    StackList<int> grown;
    for (const int value : values) grown.items().push_back(value);
    grown.items().push_back(0);
    values.push_back(0);
    EXPECT_EQ(std::vector<int>(grown.begin(), grown.end()), values) << count;
    grown.items().clear();
    grown.items().shrink_to_fit();
    grown.items().reserve(4);
    grown.items().push_back(7);
    EXPECT_EQ(std::vector<int>(grown.begin(), grown.end()), std::vector<int>{7}) << count;
  }
}

}  // namespace
}  // namespace tarvo
