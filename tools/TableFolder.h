#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// The ten table files of one folder, named exactly like the tables ("LevelsCONTROL").
class TableFolder {
 public:
  explicit TableFolder(std::filesystem::path folder) : folder(std::move(folder)) {}

  /// The shipped tables of this source tree.
  static std::filesystem::path Shipped();

  /// True when the folder exists.
  bool Exists() const;
  /// The text of table `name`, or no value when the file is missing or unreadable.
  std::optional<std::string> Read(std::string_view name) const;
  /// The path of table `name`.
  std::filesystem::path PathOf(std::string_view name) const { return folder / std::string(name); }
  const std::filesystem::path& Path() const { return folder; }

 private:
  std::filesystem::path folder;
};
