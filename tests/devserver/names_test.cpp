#include <gmock/gmock.h>

#include <set>

#include "devserver/possessions.h"

namespace tarvo::devserver {
namespace {

TEST(FreshNames, AreRealNamesThatDifferAndPassOverTakenOnes) {
  const auto free = [](const std::string&) { return false; };
  std::set<std::string> seen;
  for (std::int64_t number = 1; number <= 400; ++number) seen.insert(freshName(number, free));
  EXPECT_EQ(seen.size(), 400u);
  EXPECT_EQ(freshName(1, free), "Brenna Elderbrook");
  EXPECT_THAT(freshName(1, free), testing::MatchesRegex("[A-Z][a-z]+ [A-Z][a-z]+"));

  const std::set<std::string> taken{freshName(1, free), freshName(2, free)};
  const std::string given = freshName(1, [&taken](const std::string& name) { return taken.contains(name); });
  EXPECT_FALSE(taken.contains(given));

  // Once every pairing is taken, a number tells them apart.
  const auto all_taken = [](const std::string& name) {
    return name.find(' ', name.find(' ') + 1) == std::string::npos;
  };
  EXPECT_THAT(freshName(5, all_taken), testing::MatchesRegex("[A-Z][a-z]+ [A-Z][a-z]+ 2"));
}

}  // namespace
}  // namespace tarvo::devserver
