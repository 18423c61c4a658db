/*
 * Makes a uniquely named folder under the system's temporary path, writes files into it for tests,
 * and deletes it with its contents on destruction.
 */
#include "tests/support/base/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tarvo::test {

TempFolder::TempFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "tarvo-test-XXXXXX";
  // mkdtemp replaces the X's in place, so the pattern holds the real name only after this call.
  EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // With an error code the removal does not throw, which in a destructor would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

Path TempFolder::write(std::string_view name, std::string_view bytes) const {
  const Path file = path_ / name;
  const auto written = writeFileAtomic(file, bytes);
  EXPECT_TRUE(written) << written.error();
  return file;
}

}  // namespace tarvo::test
