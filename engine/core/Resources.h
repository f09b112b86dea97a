#pragma once
// Shipped text resources ("Definitions/Levels"), looked up under the resource folders: the one
// next to the build's binaries, then the source tree's. A missing resource is not an error
// here; callers decide what it means.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
 public:
  /// The text of `path` (tried as given, then with ".txt" and ".tsv"), or nullopt.
  static std::optional<std::string> LoadText(std::string_view path);
  /// The file of `path` in the first resource folder that has it, or nullopt.
  static std::optional<std::filesystem::path> Find(std::string_view path);
  /// Puts `dir` in front of the search list (tests use a fixture folder).
  static void AddSearchRoot(const std::filesystem::path& dir);
  static std::vector<std::filesystem::path> SearchRoots();
};

}  // namespace engine
