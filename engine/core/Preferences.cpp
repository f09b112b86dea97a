#include "engine/core/Preferences.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.json";

struct Store {
  bool loaded = false;
  nlohmann::json values = nlohmann::json::object();
};

Store& TheStore() {
  static Store store;
  return store;
}

std::filesystem::path FilePath() { return Paths::DataDir() / kFileName; }

void KeepAside(const std::filesystem::path& path, const std::string& why) {
  std::filesystem::path backup = path;
  backup += ".bak";
  std::error_code ec;
  std::filesystem::rename(path, backup, ec);
  Log::Error("Preferences file " + path.string() + " could not be read (" + why + "); kept as " + backup.string() +
             " and starting empty");
}

nlohmann::json& Values() {
  Store& store = TheStore();
  if (store.loaded) return store.values;
  store.loaded = true;
  store.values = nlohmann::json::object();
  std::filesystem::path path = FilePath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return store.values;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    KeepAside(path, parsed.is_discarded() ? "not valid JSON" : "not an object");
    return store.values;
  }
  // Only strings and integers are ours; anything else is dropped rather than misread later.
  for (auto it = parsed.begin(); it != parsed.end(); ++it) {
    if (it.value().is_string() || it.value().is_number_integer()) store.values[it.key()] = it.value();
  }
  return store.values;
}

}  // namespace

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  auto& v = Values();
  auto it = v.find(std::string(key));
  if (it == v.end() || !it->is_string()) return std::string(defaultValue);
  return it->get<std::string>();
}

void Preferences::SetString(std::string_view key, std::string_view value) { Values()[std::string(key)] = std::string(value); }

int Preferences::GetInt(std::string_view key, int defaultValue) {
  auto& v = Values();
  auto it = v.find(std::string(key));
  if (it == v.end() || !it->is_number_integer()) return defaultValue;
  return it->get<int>();
}

void Preferences::SetInt(std::string_view key, int value) { Values()[std::string(key)] = value; }

bool Preferences::HasKey(std::string_view key) { return Values().contains(std::string(key)); }

void Preferences::DeleteKey(std::string_view key) { Values().erase(std::string(key)); }

void Preferences::DeleteAll() { Values() = nlohmann::json::object(); }

bool Preferences::Save() {
  std::filesystem::path path = FilePath();
  std::filesystem::path temp = path;
  temp += ".tmp";
  std::string text = Values().dump(1, '\t');
  FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) {
    Log::Error("Preferences could not be written to " + temp.string());
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  ok = (std::fflush(file) == 0) && ok;
  ok = (std::fclose(file) == 0) && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    Log::Error("Preferences could not be saved to " + path.string());
    return false;
  }
  return true;
}

void Preferences::Reload() {
  TheStore().loaded = false;
  TheStore().values = nlohmann::json::object();
}

}  // namespace engine
