/*
 * Checks that freshName gives a two-word name for a number, passes over names its caller reports
 * as taken, and falls back on a numeral. The predicate passed in is how a test decides what is
 * taken.
 */
#include <gmock/gmock.h>

#include <set>

#include "devserver/possessions.h"

namespace tarvo::devserver {
namespace {

// Refuses nothing, so freshName can settle on its first choice.
const auto free = [](const std::string&) { return false; };

TEST(FreshNames, AreRealNamesThatDifferAndPassOverTakenOnes) {
  std::set<std::string> seen;
  for (std::int64_t number = 1; number <= 400; ++number) seen.insert(freshName(number, free));
  EXPECT_EQ(seen.size(), 400u);
  EXPECT_THAT(freshName(1, free), testing::MatchesRegex("[A-Z][a-z]+ [A-Z][a-z]+"));
  EXPECT_NE(freshName(1, free), freshName(2, free));
  EXPECT_THAT(freshName(-7, free), testing::MatchesRegex("[A-Z][a-z]+ [A-Z][a-z]+"));

  const std::set<std::string> taken{freshName(1, free), freshName(2, free)};
  // The names for 1 and 2 are both refused, so the answer must be a third one.
  const std::string given = freshName(1, [&taken](const std::string& name) { return taken.contains(name); });
  EXPECT_FALSE(taken.contains(given));

  // Once every pairing is taken, a number tells them apart.
  const auto all_taken = [](const std::string& name) {
    // A name without a second space counts as taken: two words are refused, while the same two
    // followed by " 2" pass.
    return name.find(' ', name.find(' ') + 1) == std::string::npos;
  };
  EXPECT_THAT(freshName(5, all_taken), testing::MatchesRegex("[A-Z][a-z]+ [A-Z][a-z]+ 2"));
}

TEST(FreshNames, GoWithALordOfEitherLook) {
  // The title shows the name before the lord is chosen, so no given name may be one of a look.
  const std::set<std::string> either_look{
      "Alder",  "Avery", "Blair", "Briar", "Carey",  "Dale",    "Drew",    "Ellis",  "Emery",  "Fen",   "Gray",
      "Hollis", "Jules", "Kit",   "Lark",  "Linden", "Marlowe", "Merritt", "Morgan", "Oakley", "Perry", "Quinn",
      "Reed",   "Robin", "Rowan", "Sage",  "Shay",   "Sparrow", "Tarran",  "Teagan", "Wynn",   "Ember"};
  for (std::int64_t number = 1; number <= 600; ++number) {
    const std::string name = freshName(number, free);
    // The part before the first space is the given name.
    EXPECT_TRUE(either_look.contains(name.substr(0, name.find(' ')))) << name;
  }
}

}  // namespace
}  // namespace tarvo::devserver
