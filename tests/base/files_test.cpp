#include <gmock/gmock.h>

#include "base/json.h"
#include "base/log.h"
#include "base/resources.h"
#include "tests/support/base/temp_folder.h"

namespace tarvo {
namespace {

TEST(Resources, TheFirstRootWinsAndNoNameLeavesTheRoots) {
  const test::TempFolder folder;
  folder.write("patch/texts/a.txt", "patched");
  folder.write("shipped/texts/a.txt", "shipped");
  folder.write("shipped/texts/b.txt", "only shipped");
  const Path secret = folder.write("secret.txt", "");
  const Resources found({folder.path() / "patch", folder.path() / "shipped"});

  EXPECT_EQ(found.read("texts/a.txt"), "patched");
  EXPECT_THAT(found.list("texts"), testing::ElementsAre("texts/a.txt", "texts/b.txt"));
  EXPECT_FALSE(found.exists("../secret.txt"));
  EXPECT_FALSE(found.exists(secret.string()));
}

TEST(Files, ReportAFailedWriteAndKeepEveryCorruptCopy) {
  const test::TempFolder folder;
  const Path file = folder.write("data.json", "first");
  EXPECT_FALSE(writeFileAtomic(file / "below a file", "x"));

  LogCapture log;
  setAside(file);
  setAside(folder.write("data.json", "second"));
  EXPECT_FALSE(readFile(file));
  EXPECT_EQ(readFile(folder.path() / "data.json.corrupt"), "first");
  EXPECT_EQ(readFile(folder.path() / "data.json.corrupt2"), "second");
}

TEST(Json, BadTextGivesNothingAndRepeatsNoneOfIt) {
  EXPECT_FALSE(parseJson(std::string(100000, '[') + std::string(100000, ']')));
  EXPECT_THAT(parseJson(R"({"key": "hunter2)").error(), testing::Not(testing::HasSubstr("hunter2")));
  const auto value = parseJson(R"({"count": "three", "name": "[\"["})");
  ASSERT_TRUE(value);
  EXPECT_EQ(jsonMember<int>(*value, "count"), std::nullopt);
  EXPECT_EQ(jsonMember<std::string>(*value, "name"), "[\"[");
}

}  // namespace
}  // namespace tarvo
