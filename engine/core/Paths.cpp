/*
 * Picks the data and cache folders, from the override if set, otherwise from the environment, and
 * creates them on each request.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace engine {
namespace {

std::optional<std::filesystem::path>& Override() {
  static std::optional<std::filesystem::path> dir;
  return dir;
}

std::filesystem::path FromEnvironment(const char* xdgVariable, const char* homeSuffix) {
  // A variable that is set but empty counts as unset; without HOME too, the system's temporary
  // folder is used.
  if (const char* xdg = std::getenv(xdgVariable); xdg && *xdg) return std::filesystem::path(xdg) / "gapdrive";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / homeSuffix / "gapdrive";
  return std::filesystem::temp_directory_path() / "gapdrive";
}

std::filesystem::path Ensure(std::filesystem::path dir) {
  std::error_code ignored;
  // Errors are dropped, so the path comes back even when the folder could not be created.
  std::filesystem::create_directories(dir, ignored);
  return dir;
}

}  // namespace

std::filesystem::path Paths::DataDir() {
  return Ensure(Override() ? *Override() : FromEnvironment("XDG_DATA_HOME", ".local/share"));
}

std::filesystem::path Paths::TemporaryCacheDir() {
  return Ensure(Override() ? *Override() / "cache" : FromEnvironment("XDG_CACHE_HOME", ".cache"));
}

void Paths::SetDataDir(const std::filesystem::path& dir) { Override() = dir; }

}  // namespace engine
