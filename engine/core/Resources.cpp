/*
 * Finds text resources by trying each folder of a shared, ordered list and reads the first match
 * whole. The list is built on first use and can grow at the front later, which affects subsequent
 * lookups only.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

std::vector<std::filesystem::path>& Roots() {
  static std::vector<std::filesystem::path> roots = [] {
    std::vector<std::filesystem::path> r;
    std::error_code ec;
    // Next to the executable first, so an installed copy finds its own resources.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Skipped when the link cannot be read, leaving the two compiled-in folders.
    if (!ec) r.push_back(exe.parent_path() / "resources");
    r.emplace_back(GAPDRIVE_BUILD_RESOURCE_DIR);
    r.emplace_back(GAPDRIVE_RESOURCE_DIR);
    return r;
  }();
  return roots;
}

bool Safe(std::string_view path) {
  // Resource paths come from tables too; never let one climb out of the resource folders.
  if (path.empty() || path.front() == '/') return false;
  // Rejects two adjacent dots anywhere, so a name like "a..b" is refused too.
  return path.find("..") == std::string_view::npos;
}

}  // namespace

std::optional<std::filesystem::path> Resources::Find(std::string_view path) {
  if (!Safe(path)) return std::nullopt;
  std::error_code ec;
  for (const auto& root : Roots()) {
    // Suffixes vary inside the folder loop, so "x.tsv" in an earlier folder wins over a plain "x"
    // in a later one.
    for (const char* suffix : {"", ".txt", ".tsv"}) {
      std::filesystem::path candidate = root / (std::string(path) + suffix);
      // With ec passed, a file system error counts as no match instead of throwing.
      if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = Find(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  // An empty file yields an empty string, not nullopt.
  return text.str();
}

void Resources::AddSearchRoot(const std::filesystem::path& dir) { Roots().insert(Roots().begin(), dir); }

std::vector<std::filesystem::path> Resources::SearchRoots() { return Roots(); }

}  // namespace engine
