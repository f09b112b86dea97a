#pragma once
// Files under tests/fixtures.

#include <filesystem>
#include <string>

namespace testing_support {

/// The path of `name` under tests/fixtures.
std::filesystem::path FixturePath(const std::string& name);
/// The text of `name` under tests/fixtures (empty when it cannot be read).
std::string ReadFixture(const std::string& name);

}  // namespace testing_support
