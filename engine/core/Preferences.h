#pragma once
// The key-value preference store: string and integer values under string keys, kept in
// "prefs.json" in the data folder. Save() writes atomically (temporary file, flush, rename) so a
// crash never leaves half a file. A file that cannot be read is moved aside as "prefs.json.bak",
// logged, and the store starts empty.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
 public:
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// Writes the store to disk; returns false (and logs) when it could not be written.
  static bool Save();
  /// Drops the in-memory state so the next access reads the file again (after a data-folder
  /// change, or in tests).
  static void Reload();
};

}  // namespace engine
