/*
 * Checks that tables survive being written as text and read back, that malformed text is refused,
 * and that compression gives back the same bytes.
 */
#include "base/table_text.h"

#include <gtest/gtest.h>

#include "base/compression.h"

namespace tarvo::utils {
namespace {

std::string wrapped(const std::string& body) { return "do local ret = " + body + " return ret end"; }

TEST(TableText, WritesFourteenDigitsAndLeavesOutWhatItCannotCarry) {
  TableTree tree;
  EXPECT_EQ(toSserializeStr(tree.root()), wrapped("{}"));
  Table& list = tree.root().addTable("list");
  // Indices start at 1, so length() + 1 appends.
  for (const double number : {3.0, 0.1, 1.0 / 3, 1e15, -2.5}) list.set(list.length() + 1, number);
  tree.root().set("class", "Foo");
  tree.root().set("nan", std::nan(""));
  // A third keeps 14 digits. The entry under "class" and the NaN are missing from the text.
  EXPECT_EQ(toSserializeStr(tree.root()), wrapped("{list={[1]=3,[2]=0.1,[3]=0.33333333333333,[4]=1e+15,[5]=-2.5}}"));
}

TEST(TableText, KeepsSharingAndCycles) {
  TableTree tree;
  Table& shared = tree.root().addTable("p");
  shared.set(1, 5);
  tree.root().set("q", shared);
  tree.root().set("me", tree.root());
  const std::string text = toSserializeStr(tree.root());
  // The shared table is written once, in place; its second use and the cycle follow the body as
  // assignments.
  EXPECT_EQ(text, wrapped("{p={[1]=5}}ret.me=ret ret.q=ret.p"));

  const auto read = fromSserializeStr(text);
  ASSERT_TRUE(read);
  // Comparing addresses shows that the same table came back and not an equal copy.
  EXPECT_EQ(read->root().table("me"), &read->root());
  EXPECT_EQ(read->root().table("p"), read->root().table("q"));
  EXPECT_EQ(read->root().table("q")->integer(1), 5);
}

TEST(TableText, AnyStringSurvivesAsValueAndKey) {
  for (const std::string text : {"", "'", "''", "O'Hara", "a\\'", "x'} ret.a=ret", "line\nbreak", "end"}) {
    TableTree tree;
    // Without proper quoting, "x'} ret.a=ret" would end its string early and add an assignment of
    // its own.
    tree.root().set(text, text);
    const auto read = fromSserializeStr(toSserializeStr(tree.root()));
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(read->root().text(text), text);
  }
}

TEST(TableText, RefusesWhatDepartsFromTheGrammar) {
  std::string deep;
  // Nested this deep, the text must be refused without exhausting the stack.
  for (int i = 0; i < 100000; ++i) deep += "{a=";
  for (const std::string& body :
       std::vector<std::string>{"{a=1,}", "{a=true}", "{a='x}", "{a=1e999}", "{a=-inf}", "{1}", "{[x]=1}",
                                "{}ret.a=ret.b", "{}ret=ret", "{a=1}ret.b=ret.a", "{} return ret end", deep}) {
    EXPECT_FALSE(fromSserializeStr(wrapped(body))) << body.substr(0, 30);
  }
}

TEST(Compression, RoundTripsAndRefusesDamagedOrOversizedStreams) {
  const std::string bytes(100000, 'x');
  const std::string compressed = zip(bytes);
  EXPECT_EQ(unzip(compressed), bytes);
  // Empty input comes back as an empty string, which differs from the nothing of a refusal.
  EXPECT_EQ(unzip(zip("")), "");
  EXPECT_FALSE(unzip(compressed.substr(0, compressed.size() - 1)));
  EXPECT_FALSE(unzip("plain text"));
  // The limit is one byte less than the unpacked size.
  EXPECT_FALSE(unzip(compressed, bytes.size() - 1));
}

}  // namespace
}  // namespace tarvo::utils
