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

TEST(Files, OnlyTheirOwnerCanReadThem) {
  using std::filesystem::perms;
  const auto rights = [](const Path& path) { return std::filesystem::status(path).permissions() & perms::all; };
  const test::TempFolder folder;
  const Path old = folder.write("old/settings.json", "{}");
  std::filesystem::permissions(old, perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
  Resources data(std::vector<Path>{});
  data.setWritablePath(folder.path() / "old");
  data.writablePath();
  EXPECT_EQ(rights(folder.path() / "old"), perms::owner_all);
  EXPECT_EQ(rights(old), perms::owner_read | perms::owner_write);

  const Path file = folder.path() / "new.json";
  ASSERT_TRUE(writeFileAtomic(file, "{\"key\": \"hunter2\"}"));
  EXPECT_EQ(rights(file), perms::owner_read | perms::owner_write);
  std::filesystem::permissions(file, perms::owner_read | perms::owner_write | perms::others_read);
  LogCapture log;
  setAside(file);
  EXPECT_EQ(rights(folder.path() / "new.json.corrupt"), perms::owner_read | perms::owner_write);
}

TEST(Json, BadTextGivesNothingAndRepeatsNoneOfIt) {
  EXPECT_FALSE(parseJson(std::string(100000, '[') + std::string(100000, ']')));
  EXPECT_THAT(parseJson(R"({"key": "hunter2)").error(), testing::Not(testing::HasSubstr("hunter2")));
  const auto value = parseJson(R"({"count": "three", "name": "[\"["})");
  ASSERT_TRUE(value);
  EXPECT_EQ(jsonMember<int>(*value, "count"), std::nullopt);
  EXPECT_EQ(jsonMember<std::string>(*value, "name"), "[\"[");
  // A number too large for the type asked gives nothing, not an undefined conversion.
  const auto numbers = parseJson(R"({"huge": 4.1e25, "low": -1e300, "part": 12.75})");
  ASSERT_TRUE(numbers);
  EXPECT_EQ(jsonMember<std::int64_t>(*numbers, "huge"), std::nullopt);
  EXPECT_EQ(jsonMember<int>(*numbers, "low"), std::nullopt);
  EXPECT_EQ(jsonMember<int>(*numbers, "part"), 12);
  EXPECT_EQ(jsonMember<unsigned>(*numbers, "part"), 12U);
}

}  // namespace
}  // namespace tarvo
