/*
 * Locates fixtures in a "fixtures" folder beside the test vectors folder and reads them through
 * ReadFile.
 */
#include "tests/support/Fixtures.h"

#include "tests/support/TempDir.h"

namespace testing_support {

std::filesystem::path FixturePath(const std::string& name) {
  return std::filesystem::path(GAPDRIVE_TEST_VECTORS).parent_path() / "fixtures" / name;
}

std::string ReadFixture(const std::string& name) { return ReadFile(FixturePath(name)); }

}  // namespace testing_support
