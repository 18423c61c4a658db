// A list row that writes two players' names: each name stands at its label's full size and ends before what stands
// to its right, however long the name.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/node.h"
#include "engine/widgets/text.h"

namespace tarvo::test {

inline void expectNamesWholeBefore(const Node& row,
                                   std::initializer_list<std::pair<std::string_view, std::string_view>> names) {
  for (const auto& [label, next] : names) {
    const auto* name = row.find<Text>(label);
    ASSERT_NE(name, nullptr) << label;
    EXPECT_DOUBLE_EQ(name->shownFontSize(), name->style().size) << name->text();
    EXPECT_LT(name->worldBox().right(), row.find(next)->worldBox().x) << name->text();
  }
}

}  // namespace tarvo::test
