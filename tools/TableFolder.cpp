#include "tools/TableFolder.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Resources.h"

std::filesystem::path TableFolder::Shipped() {
  // The same search the game makes for its shipped copies, so the tool checks what the game loads.
  if (auto cities = engine::Resources::Find("Definitions/Cities")) return cities->parent_path();
  return std::filesystem::path(GAPDRIVE_RESOURCE_DIR) / "Definitions";
}

bool TableFolder::Exists() const {
  std::error_code error;
  return std::filesystem::is_directory(folder, error);
}

std::optional<std::string> TableFolder::Read(std::string_view name) const {
  std::error_code error;
  const auto path = PathOf(name);
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return text.str();
}
