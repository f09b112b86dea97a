#pragma once
// Where the game keeps its files: the data folder (preferences, publisher SDK log) and the
// temporary-cache folder (downloaded tables). `--data-dir DIR` puts both under DIR so tests and
// demos never touch the player's files.

#include <filesystem>

namespace engine {

class Paths {
 public:
  /// Persistent data folder; created on first use. Default: $XDG_DATA_HOME/gapdrive or
  /// ~/.local/share/gapdrive.
  static std::filesystem::path DataDir();
  /// Temporary-cache folder; created on first use. Default: $XDG_CACHE_HOME/gapdrive or
  /// ~/.cache/gapdrive; with an overridden data folder, its "cache" subfolder.
  static std::filesystem::path TemporaryCacheDir();
  /// Overrides both folders (the cache becomes DIR/cache).
  static void SetDataDir(const std::filesystem::path& dir);
};

}  // namespace engine
