/*
 * Checks resource lookup, file writing and JSON parsing, the first two on real files in temporary
 * folders. Much of it concerns what happens when things go wrong: names that lead out of the
 * roots, corrupt files, folders that cannot be read and text that does not parse. The tests on
 * rights read the permission bits back from the file system.
 */
#include <gmock/gmock.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>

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
  // The file really exists just above both roots, so the two refusals below come from the name and
  // not from a missing file.
  const Path secret = folder.write("secret.txt", "");
  const Resources found({folder.path() / "patch", folder.path() / "shipped"});

  EXPECT_EQ(found.read("texts/a.txt"), "patched");
  // The roots are merged into one list, where a name found in both appears once.
  EXPECT_THAT(found.list("texts"), testing::ElementsAre("texts/a.txt", "texts/b.txt"));
  EXPECT_FALSE(found.exists("../secret.txt"));
  EXPECT_FALSE(found.exists(secret.string()));
}

TEST(Files, ReportAFailedWriteAndKeepEveryCorruptCopy) {
  const test::TempFolder folder;
  const Path file = folder.write("data.json", "first");
  // data.json is a file, so no folder can be made in its place and the write has to fail.
  EXPECT_FALSE(writeFileAtomic(file / "below a file", "x"));

  LogCapture log;
  // Setting aside moves the file away under a new name. The second corrupt copy gets a number, so
  // it does not overwrite the first.
  setAside(file);
  setAside(folder.write("data.json", "second"));
  EXPECT_FALSE(readFile(file));
  EXPECT_EQ(readFile(folder.path() / "data.json.corrupt"), "first");
  EXPECT_EQ(readFile(folder.path() / "data.json.corrupt2"), "second");
}

using std::filesystem::perms;

perms rightsOf(const Path& path) { return std::filesystem::status(path).permissions() & perms::all; }

// The player may keep files of their own where the game keeps its: those keep their rights, and what the game makes or
// writes there is the owner's alone.
TEST(Files, OnlyWhatTheGameMakesIsKeptToItsOwner) {
  const test::TempFolder folder;
  const Path theirs = folder.write("data/notes/src/a.txt", "the player's");
  // These are the rights 0644, and 0755 for the folders below.
  constexpr perms OPEN_FILE = perms::owner_read | perms::owner_write | perms::group_read | perms::others_read;
  constexpr perms OPEN_FOLDER =
      perms::owner_all | perms::group_read | perms::group_exec | perms::others_read | perms::others_exec;
  // Set outright, so that the checks do not depend on the umask under which the tests run.
  std::filesystem::permissions(theirs, OPEN_FILE);
  for (const Path& each : {folder.path() / "data", folder.path() / "data/notes"})
    std::filesystem::permissions(each, OPEN_FOLDER);
  Resources data(std::vector<Path>{});
  data.setWritablePath(folder.path() / "data");
  data.writablePath();
  EXPECT_EQ(rightsOf(folder.path() / "data"), OPEN_FOLDER);
  EXPECT_EQ(rightsOf(theirs), OPEN_FILE);

  // Neither level exists yet, so both are made by the game and both must end up closed to others.
  data.setWritablePath(folder.path() / "made" / "deeper");
  data.writablePath();
  EXPECT_EQ(rightsOf(folder.path() / "made"), perms::owner_all);
  EXPECT_EQ(rightsOf(folder.path() / "made" / "deeper"), perms::owner_all);

  const Path file = folder.path() / "data" / "records" / "new.json";
  ASSERT_TRUE(writeFileAtomic(file, "{\"key\": \"hunter2\"}"));
  EXPECT_EQ(rightsOf(file.parent_path()), perms::owner_all);
  EXPECT_EQ(rightsOf(file), perms::owner_read | perms::owner_write);
  // Opened again, so that keepToOwner has something to take away; the same is done below before
  // setAside.
  std::filesystem::permissions(file, OPEN_FILE);
  keepToOwner(file);
  EXPECT_EQ(rightsOf(file), perms::owner_read | perms::owner_write);
  std::filesystem::permissions(file, OPEN_FILE);
  LogCapture log;
  setAside(file);
  EXPECT_EQ(rightsOf(folder.path() / "data" / "records" / "new.json.corrupt"), perms::owner_read | perms::owner_write);
}

// Without the superuser's right to read any folder, so that a folder can be closed to us.
void readAsAnyone() {
  // The pid 0 means the calling thread. This version of the interface spreads the rights over two
  // 32-bit halves, hence the array of two; both rights dropped here lie in the first half.
  __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
  std::array<__user_cap_data_struct, 2> rights{};
  // If the rights cannot be read, they are left as they are.
  if (::syscall(SYS_capget, &header, rights.data()) != 0) return;
  rights[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
  ::syscall(SYS_capset, &header, rights.data());
}

TEST(Files, NoWalkStopsAtAFolderItCannotRead) {
  const test::TempFolder folder;
  folder.write("data/notes/a.txt", "");
  folder.write("data/locked/b.txt", "");
  std::filesystem::permissions(folder.path() / "data/locked", perms::none);
  // The fast style forks at this point and goes straight on with the block, in the folder prepared
  // above.
  GTEST_FLAG_SET(death_test_style, "fast");
  // The block runs in a child process, so the rights it gives up are not lost to the other tests.
  // A failed expectation there would not reach this process, so the result travels as the exit
  // code: 0 only if the readable file alone was listed and the log mentions the folder.
  EXPECT_EXIT(
      {
        readAsAnyone();
        const LogCapture log;
        const Resources roots({folder.path()});
        const bool listed = roots.list("data") == std::vector<std::string>{"data/notes/a.txt"};
        Resources data(std::vector<Path>{});
        data.setWritablePath(folder.path() / "data");
        data.writablePath();
        std::_Exit(listed && log.contains("cannot be read") ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  // Opened again, so that what is inside can be reached and removed.
  std::filesystem::permissions(folder.path() / "data/locked", perms::owner_all);
}

TEST(Json, BadTextGivesNothingAndRepeatsNoneOfIt) {
  // The brackets match, so it is the depth of 100000 that is refused, and without running out of
  // stack.
  EXPECT_FALSE(parseJson(std::string(100000, '[') + std::string(100000, ']')));
  EXPECT_THAT(parseJson(R"({"key": "hunter2)").error(), testing::Not(testing::HasSubstr("hunter2")));
  // Brackets and an escaped quote inside a string must not be taken for structure.
  const auto value = parseJson(R"({"count": "three", "name": "[\"["})");
  ASSERT_TRUE(value);
  EXPECT_EQ(jsonMember<int>(*value, "count"), std::nullopt);
  EXPECT_EQ(jsonMember<std::string>(*value, "name"), "[\"[");
  // A number too large for the type asked gives nothing, not an undefined conversion.
  const auto numbers = parseJson(R"({"huge": 4.1e25, "low": -1e300, "part": 12.75})");
  ASSERT_TRUE(numbers);
  // 4.1e25 is far above the largest 64-bit integer, about 9.2e18. A fraction that fits is cut off
  // instead: 12.75 gives 12.
  EXPECT_EQ(jsonMember<std::int64_t>(*numbers, "huge"), std::nullopt);
  EXPECT_EQ(jsonMember<int>(*numbers, "low"), std::nullopt);
  EXPECT_EQ(jsonMember<int>(*numbers, "part"), 12);
  EXPECT_EQ(jsonMember<unsigned>(*numbers, "part"), 12U);
}

}  // namespace
}  // namespace tarvo
