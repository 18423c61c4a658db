#include <gmock/gmock.h>

#include <set>

#include "devserver/possessions.h"

namespace tarvo::devserver {
namespace {

const auto free = [](const std::string&) { return false; };

TEST(FreshNames, AreRealNamesThatDifferAndPassOverTakenOnes) {
  std::set<std::string> seen;
  for (std::int64_t number = 1; number <= 400; ++number) seen.insert(freshName(number, Look::ANY, free));
  EXPECT_EQ(seen.size(), 400u);
  EXPECT_THAT(freshName(1, Look::ANY, free), testing::MatchesRegex("[A-Z][a-z]+ [A-Z][a-z]+"));
  EXPECT_NE(freshName(1, Look::ANY, free), freshName(2, Look::ANY, free));
  EXPECT_THAT(freshName(-7, Look::ANY, free), testing::MatchesRegex("[A-Z][a-z]+ [A-Z][a-z]+"));

  const std::set<std::string> taken{freshName(1, Look::ANY, free), freshName(2, Look::ANY, free)};
  const std::string given = freshName(1, Look::ANY, [&taken](const std::string& name) { return taken.contains(name); });
  EXPECT_FALSE(taken.contains(given));

  // Once every pairing is taken, a number tells them apart.
  const auto all_taken = [](const std::string& name) {
    return name.find(' ', name.find(' ') + 1) == std::string::npos;
  };
  EXPECT_THAT(freshName(5, Look::MALE, all_taken), testing::MatchesRegex("[A-Z][a-z]+ [A-Z][a-z]+ 2"));
}

}  // namespace
}  // namespace tarvo::devserver
